/*
 * Opens FreeType faces at one size and turns characters into metrics and 8-bit coverage images,
 * adding slant or weight where the face lacks the style asked for. FromBytes and FromFile both end
 * in Setup, which settles the character map, size and vertical metrics. Metrics and Render then
 * answer from caches held by the face, and Render calls Draw on a miss. Both load into the face's
 * single glyph slot, so calls on one face must not overlap.
 */
#include "platform/text/GlyphFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>

namespace ui {

namespace {

// tan(12 degrees) in 16.16: the slant of a synthesised italic.
constexpr FT_Fixed kItalicShear = 0x0366A;
// A face keeps the boxes and images of this many characters, and images of this many bytes
// (a few hundred glyphs of the largest size); text beyond that starts over.
constexpr std::size_t kMaxGlyphs = 512;
constexpr std::size_t kMaxImageBytes = std::size_t(4) << 20;

// FreeType's 26.6 values hold 64 units to the pixel. Masking rounds towards minus infinity, which
// plain division would not: -65 becomes -128 and then -2.
int Floor(FT_Pos v) {
    return int((v & -64) / 64);
}
// Adding 63 lifts any fraction to the next pixel: 65 gives 2, while an exact 64 stays 1.
int Ceil(FT_Pos v) {
    return Floor(v + 63);
}

// The Unicode character map, full repertoire first.
void SelectUnicode(FT_Face face) {
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if (map->platform_id == 3 && map->encoding_id == 10) {
            FT_Set_Charmap(face, map);
            return;
        }
    }
    // Without a full map, the first basic Windows, symbol, ISO or Unicode-platform map is taken.
    // If none fits, the face keeps the map it was opened with.
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if ((map->platform_id == 3 && (map->encoding_id == 1 || map->encoding_id == 0)) ||
            (map->platform_id == 2 && map->encoding_id == 1) || map->platform_id == 0) {
            FT_Set_Charmap(face, map);
            return;
        }
    }
}

// One row of a bitmap as 8-bit coverage. Embedded bitmaps may come with fewer grey levels.
void DecodeRow(const FT_Bitmap& src, const unsigned char* in, std::uint8_t* out) {
    const auto width = int(src.width);
    switch (src.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
        for (int x = 0; x < width; ++x) {
            // The highest bit of each byte is the leftmost pixel.
            out[x] = (in[x / 8] & (0x80 >> (x % 8))) != 0 ? 255 : 0;
        }
        break;
    case FT_PIXEL_MODE_GRAY2:
        for (int x = 0; x < width; ++x) {
            const unsigned c = unsigned(in[x / 4] << (2 * (x % 4))) & 0xFF;
            const unsigned level = (c & 0xA0) >> 6;
            out[x] = level != 0 ? std::uint8_t(256 * level / 3 - 1) : 0;
        }
        break;
    case FT_PIXEL_MODE_GRAY4:
        for (int x = 0; x < width; ++x) {
            const unsigned c = unsigned(in[x / 2] << (4 * (x % 2))) & 0xFF;
            const unsigned level = (c & 0xF0) >> 4;
            // Spreads levels 1 to 15 over 16 to 255; level 8 gives 2048 / 15 - 1 = 135. Zero is
            // handled apart because the subtraction would wrap it to 255.
            out[x] = level != 0 ? std::uint8_t(256 * level / 15 - 1) : 0;
        }
        break;
    case FT_PIXEL_MODE_BGRA:
        for (int x = 0; x < width; ++x) {
            // Colour glyphs keep only their alpha byte as coverage; the colours are dropped.
            out[x] = in[4 * x + 3];
        }
        break;
    default:
        std::copy(in, in + width, out);
        break;
    }
}

} // namespace

void FreeTypeCloser::operator()(FT_LibraryRec_* library) const {
    FT_Done_FreeType(library);
}

// Faces must go before their library, because FT_Done_FreeType also destroys the faces still open
// in it.
void FreeTypeCloser::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}

FreeTypeLibrary OpenFreeType() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return nullptr;
    }
    return FreeTypeLibrary(library);
}

// FreeType reads from these bytes without copying them, so they must outlive the face.
std::unique_ptr<GlyphFace> GlyphFace::FromBytes(FT_LibraryRec_* library,
                                                std::span<const std::uint8_t> bytes, int em,
                                                Synthesis synthesis, int index) {
    FT_Face face = nullptr;
    if (!library || bytes.empty() ||
        FT_New_Memory_Face(library, bytes.data(), FT_Long(bytes.size()), index, &face) != 0) {
        return nullptr;
    }
    return Setup(FacePtr(face), em, synthesis);
}

// Takes index before em, the reverse of FromBytes; both are ints, so swapped arguments still
// compile.
std::unique_ptr<GlyphFace> GlyphFace::FromFile(FT_LibraryRec_* library, const std::string& file,
                                               int index, int em, Synthesis synthesis) {
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, file.c_str(), index, &face) != 0) {
        return nullptr;
    }
    return Setup(FacePtr(face), em, synthesis);
}

GlyphFace::GlyphFace(FacePtr face, Synthesis synthesis)
    : face_(std::move(face)), synthesis_(synthesis) {}

// Owns the face from the start, so each early return closes it.
std::unique_ptr<GlyphFace> GlyphFace::Setup(FacePtr face, int em, Synthesis synthesis) {
    FT_Face f = face.get();
    SelectUnicode(f);
    if (FT_IS_SCALABLE(f)) {
        // The size is in 26.6 points, and a zero resolution means 72 dpi, which makes one point
        // one pixel: em 16 gives 16 pixels per em.
        if (FT_Set_Char_Size(f, 0, FT_F26Dot6(em) * 64, 0, 0) != 0) {
            return nullptr;
        }
    } else if (f->num_fixed_sizes <= 0 ||
               FT_Select_Size(f, std::clamp(em, 0, f->num_fixed_sizes - 1)) != 0) {
        // A bitmap face is chosen by the index of its strike, as the size always was.
        return nullptr;
    }
    // What the face is already needs no synthesis.
    synthesis.bold = synthesis.bold && (f->style_flags & FT_STYLE_FLAG_BOLD) == 0;
    synthesis.italic = synthesis.italic && (f->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
    auto out = std::make_unique<GlyphFace>(GlyphFace(std::move(face), synthesis));
    if (FT_IS_SCALABLE(f)) {
        // Scales font units to 26.6 pixels. The descender is normally negative, so subtracting it
        // adds the part below the baseline: with a scale of 0.5, 1854 and -434 give an ascent of
        // 15 and a height of 18.
        const FT_Fixed scale = f->size->metrics.y_scale;
        out->ascent_ = Ceil(FT_MulFix(f->ascender, scale));
        out->height_ = Ceil(FT_MulFix(f->ascender - f->descender, scale));
    } else {
        out->ascent_ = Ceil(f->size->metrics.ascender);
        out->height_ = Ceil(f->size->metrics.height);
    }
    // The number of extra columns for synthetic bold: 1 at 16 pixels per em, and 0 below 10, where
    // bold then changes nothing.
    out->overhang_ = f->size->metrics.y_ppem / 10;
    return out;
}

// Index 0 is the missing glyph. Metrics and Render do not test for it, so callers who want to fall
// back to another face must ask here first.
bool GlyphFace::Has(char32_t cp) const {
    return FT_Get_Char_Index(face_.get(), cp) != 0;
}

std::optional<GlyphMetrics> GlyphFace::Metrics(char32_t cp) {
    if (auto it = metrics_.find(cp); it != metrics_.end()) {
        return it->second;
    }
    FT_Face f = face_.get();
    if (FT_Load_Glyph(f, FT_Get_Char_Index(f, cp), FT_LOAD_DEFAULT) != 0) {
        return std::nullopt;
    }
    const FT_GlyphSlot slot = f->glyph;
    GlyphMetrics m{
        slot->bitmap_left,   slot->bitmap_top, int(slot->bitmap.width), int(slot->bitmap.rows), 0,
        int(slot->advance.x)};
    if (m.left == 0 && m.top == 0 && m.width == 0 && m.rows == 0) {
        // Glyphs whose bitmap box is not known before rendering: from the outline's metrics.
        const FT_Glyph_Metrics& gm = slot->metrics;
        const int maxy = Floor(gm.horiBearingY);
        m.left = Floor(gm.horiBearingX);
        m.top = maxy;
        // Right edge rounded up less left edge rounded down, so partly covered columns count: a
        // bearing of 40 and a width of 500 give 9 pixels.
        m.width = Ceil(gm.horiBearingX + gm.width) - m.left;
        m.rows = Ceil(gm.height);
    }
    FT_Pos advance = slot->metrics.horiAdvance;
    if (synthesis_.bold) {
        m.width += overhang_;
        advance += FT_Pos(overhang_) * 64;
    }
    if (synthesis_.italic && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Room for the slant over the full line height: 18 rows add 3 columns.
        m.width += int((kItalicShear * height_) >> 16);
    }
    m.advance = Ceil(advance);
    if (metrics_.size() >= kMaxGlyphs) {
        metrics_.clear();
    }
    metrics_.emplace(cp, m);
    return m;
}

std::optional<GlyphImage> GlyphFace::Render(char32_t cp) {
    if (auto it = images_.find(cp); it != images_.end()) {
        return it->second;
    }
    std::optional<GlyphImage> image = Draw(cp);
    const std::size_t bytes = image ? image->coverage.size() : 0;
    // Emptied before the new image is added, so one larger than the byte limit is still kept,
    // alone. Failed and blank characters are stored as well, which saves drawing them again.
    if (images_.size() >= kMaxGlyphs || imageBytes_ + bytes > kMaxImageBytes) {
        images_.clear();
        imageBytes_ = 0;
    }
    imageBytes_ += bytes;
    // Returned from the cache entry, as the local image has been moved from.
    return images_.emplace(cp, std::move(image)).first->second;
}

std::optional<GlyphImage> GlyphFace::Draw(char32_t cp) {
    FT_Face f = face_.get();
    if (FT_Load_Glyph(f, FT_Get_Char_Index(f, cp), FT_LOAD_DEFAULT | FT_LOAD_COLOR) != 0) {
        return std::nullopt;
    }
    const FT_GlyphSlot slot = f->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (synthesis_.italic) {
            FT_Matrix shear{1 << 16, kItalicShear, 0, 1 << 16};
            // Moves each point right in proportion to its height above the baseline, and must come
            // before rendering, while the glyph is still an outline.
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
            return std::nullopt;
        }
    } else if (slot->format != FT_GLYPH_FORMAT_BITMAP) {
        return std::nullopt;
    }
    const FT_Bitmap& src = slot->bitmap;
    // Blank glyphs such as a space have no image; their advance still comes from Metrics.
    if (src.width == 0 || src.rows == 0) {
        return std::nullopt;
    }
    GlyphImage image;
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
    image.width = int(src.width) + (synthesis_.bold ? overhang_ : 0);
    image.rows = int(src.rows);
    // Starts at zero because DecodeRow fills only the source width, and the bold passes read the
    // extra columns.
    image.coverage.assign(std::size_t(image.width) * std::size_t(image.rows), 0);
    for (int y = 0; y < image.rows; ++y) {
        std::uint8_t* row = image.coverage.data() + std::size_t(y) * std::size_t(image.width);
        DecodeRow(src, src.buffer + std::ptrdiff_t(y) * src.pitch, row);
        if (synthesis_.bold) {
            // Each pass adds every column's left neighbour to it, saturating.
            for (int pass = 0; pass < overhang_; ++pass) {
                // Runs right to left so that each column adds its neighbour's value from before
                // this pass: 200, 100, 0 becomes 200, 255, 100. The other direction would smear
                // one pixel along the whole row.
                for (int x = image.width - 1; x > 0; --x) {
                    row[x] = std::uint8_t(std::min(255, row[x] + row[x - 1]));
                }
            }
        }
    }
    return image;
}

} // namespace ui
