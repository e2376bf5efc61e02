#include "platform/pictures/TextRenderer.h"

#include "platform/pictures/TBitmap.h"
#include "platform/text/FontFaces.h"
#include "platform/text/GlyphFace.h"
#include "platform/text/SystemFonts.h"

#include <algorithm>
#include <fribidi.h>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <tuple>
#include <vector>

namespace ui {

namespace {

// Pixel sizes beyond this are clamped: nothing in the program comes near, and a wild
// height must not make the renderer allocate huge surfaces.
constexpr int kMaxEm = 400;
// A font height of 0 asks for the default size.
constexpr int kDefaultEm = 12;

struct FontKey {
    FontFamily family;
    int em;
    bool bold;
    bool italic;
    friend auto operator<=>(const FontKey&, const FontKey&) = default;
};

using FacePtr = std::unique_ptr<GlyphFace>;

// A line rendered as coverage (0..255) per pixel, its rows covering the font's cell.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

// One character as drawn, in visual order: its face, the code point drawn (an Arabic
// letter's joined form), and the UTF-16 units of the line it stands for.
struct Glyph {
    GlyphFace* font;
    char32_t cp;
    std::size_t unit;
    std::size_t units;
    bool rtl;
    bool invisible; // a format character: no ink, no width
};

// The faces opened so far, and the last lines rendered: labels repaint the same captions
// over and over, and rendering through the rasteriser is the expensive part.
class FontCache {
public:
    static FontCache& Get() {
        static FontCache cache;
        return cache;
    }

    // nullptr when the font library or the face cannot be opened. Text is laid out glyph
    // after glyph without kerning, as the game's metrics were.
    GlyphFace* Open(const FontKey& key) {
        auto it = fonts_.find(key);
        if (it != fonts_.end()) {
            return it->second.get();
        }
        const FaceFile face = FaceFor(key.family, key.bold, key.italic);
        FacePtr font =
            GlyphFace::FromBytes(library_.get(), face.bytes, key.em, {false, face.syntheticItalic});
        return fonts_.emplace(key, std::move(font)).first->second.get();
    }

    // An installed face at the size and style of `key`; nullptr when it cannot be opened.
    // They stay open like the embedded ones: laid-out glyphs point at them, and only the
    // few faces the names on screen need are ever opened.
    GlyphFace* OpenSystem(const SystemFace& face, const FontKey& key) {
        const auto id = std::tuple{face, key.em};
        auto it = systemFonts_.find(id);
        if (it != systemFonts_.end()) {
            return it->second.get();
        }
        const Synthesis synthesis{face.embolden, face.slant};
        const std::span<const std::uint8_t> bytes = SystemFaceBytes(face);
        FacePtr font =
            bytes.empty()
                ? GlyphFace::FromFile(library_.get(), face.file, face.index, key.em, synthesis)
                : GlyphFace::FromBytes(library_.get(), bytes, key.em, synthesis, face.index);
        return systemFonts_.emplace(id, std::move(font)).first->second.get();
    }

    // The size of a line as measured before: a window's labels measure the same captions
    // again for each change of their font, and lists measure one row many times.
    const TSize* FindSize(const FontKey& key, std::u16string_view text) const {
        auto it = sizes_.find({key, std::u16string(text)});
        return it == sizes_.end() ? nullptr : &it->second;
    }
    TSize StoreSize(const FontKey& key, std::u16string_view text, TSize size) {
        if (sizes_.size() >= kMaxLines) {
            sizes_.clear();
        }
        sizes_.insert_or_assign({key, std::u16string(text)}, size);
        return size;
    }

    const Coverage* FindLine(const FontKey& key, std::u16string_view text) const {
        auto it = lines_.find({key, std::u16string(text)});
        return it == lines_.end() ? nullptr : &it->second;
    }
    const Coverage& StoreLine(const FontKey& key, std::u16string_view text, Coverage c) {
        if (lines_.size() >= kMaxLines) {
            lines_.clear();
        }
        return lines_.insert_or_assign({key, std::u16string(text)}, std::move(c)).first->second;
    }

private:
    static constexpr std::size_t kMaxLines = 256;

    FontCache() : library_(OpenFreeType()) {}

    // Declared first: the faces are closed before the library.
    FreeTypeLibrary library_;
    std::map<FontKey, FacePtr> fonts_;
    std::map<std::tuple<SystemFace, int>, FacePtr> systemFonts_;
    std::map<std::pair<FontKey, std::u16string>, Coverage> lines_;
    std::map<std::pair<FontKey, std::u16string>, TSize> sizes_;
};

int CellHeight(FontFamily family, int em, const TFont& font) {
    GlyphFace* f = FontCache::Get().Open({family, em, font.Style().bold, font.Style().italic});
    return f ? f->Height() : 0;
}

int EmFor(const TFont& font, FontFamily family) {
    const int h = font.Height();
    if (h < 0) {
        return std::min(-h, kMaxEm);
    }
    if (h == 0) {
        return kDefaultEm;
    }
    // A positive height is the cell height: the largest em whose cell fits into it.
    const int target = std::min(h, kMaxEm);
    const int cell = CellHeight(family, target, font);
    if (cell <= 0) {
        return target;
    }
    int em = std::clamp(target * target / cell, 1, kMaxEm);
    while (em > 1 && CellHeight(family, em, font) > target) {
        --em;
    }
    while (em < kMaxEm && CellHeight(family, em + 1, font) <= target) {
        ++em;
    }
    return em;
}

FontKey KeyFor(const TFont& font) {
    const FontFamily family = FamilyForName(font.Name());
    return {family, EmFor(font, family), font.Style().bold, font.Style().italic};
}

// A character of the line, with the UTF-16 units it came from.
struct Char {
    char32_t cp;
    std::size_t unit;
    std::size_t units;
};

// Unpaired surrogates become U+FFFD; NUL is dropped.
std::vector<Char> Decode(std::u16string_view text) {
    std::vector<Char> chars;
    chars.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        std::size_t units = 1;
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            units = 2;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp != 0) {
            chars.push_back({cp, i, units});
        }
        i += units - 1;
    }
    return chars;
}

// Characters that make a line run right to left somewhere: right-to-left letters and the
// marks that open a right-to-left run. Without them the line is shown as stored.
bool OpensRightToLeft(char32_t cp) {
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) ||
           (cp >= 0xFE70 && cp <= 0xFEFE) || (cp >= 0x10800 && cp <= 0x10FFF) ||
           (cp >= 0x1E800 && cp <= 0x1EFFF) || cp == 0x200F || cp == 0x202B || cp == 0x202E ||
           cp == 0x2067;
}

// Format characters (direction marks, joiners, the byte order mark) draw nothing.
bool IsInvisible(char32_t cp) {
    return (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x2064) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF ||
           cp == 0x061C;
}

// A character in visual order: the logical character it shows, the code point to draw and
// its direction.
struct Visual {
    std::size_t logical;
    char32_t cp;
    bool rtl;
};

// The bidirectional algorithm on a line whose paragraph runs left to right, as the
// program's texts do: visual order, mirrored brackets in right-to-left runs, and Arabic
// letters in their joined presentation forms. Marks follow their base letter, so that a
// mark drawn after it lands on it.
std::optional<std::vector<Visual>> Reorder(const std::vector<Char>& chars) {
    const auto n = FriBidiStrIndex(chars.size());
    std::vector<FriBidiChar> str(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        str[i] = chars[i].cp;
    }
    std::vector<FriBidiCharType> types(chars.size());
    std::vector<FriBidiBracketType> brackets(chars.size());
    std::vector<FriBidiLevel> levels(chars.size());
    std::vector<FriBidiJoiningType> joining(chars.size());
    fribidi_get_bidi_types(str.data(), n, types.data());
    fribidi_get_bracket_types(str.data(), n, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base,
                                            levels.data()) == 0) {
        return std::nullopt;
    }
    fribidi_get_joining_types(str.data(), n, joining.data());
    std::vector<FriBidiArabicProp> arabic(joining.begin(), joining.end());
    fribidi_join_arabic(types.data(), n, levels.data(), arabic.data());
    fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAGS_ARABIC, levels.data(), n,
                  arabic.data(), str.data());
    std::vector<FriBidiStrIndex> map(chars.size());
    std::iota(map.begin(), map.end(), 0);
    if (fribidi_reorder_line(FRIBIDI_FLAG_REORDER_NSM, types.data(), n, 0, base, levels.data(),
                             nullptr, map.data()) == 0) {
        return std::nullopt;
    }
    std::vector<Visual> visual;
    visual.reserve(chars.size());
    for (const FriBidiStrIndex logical : map) {
        const auto i = std::size_t(logical);
        visual.push_back({i, str[i], FRIBIDI_LEVEL_IS_RTL(levels[i]) != 0});
    }
    return visual;
}

// The face that has the character: the primary one, the embedded fallback, an installed
// face; nullptr when none has it. The fallback is opened only for a character the primary
// face lacks: most text never needs it, and an open face holds its tables.
GlyphFace* FaceWith(const FontKey& key, GlyphFace* primary, char32_t cp) {
    if (primary->Has(cp)) {
        return primary;
    }
    GlyphFace* fallback =
        key.family == FontFamily::DejaVu
            ? nullptr
            : FontCache::Get().Open({FontFamily::DejaVu, key.em, key.bold, key.italic});
    if (fallback && fallback->Has(cp)) {
        return fallback;
    }
    const GenericFamily generic = key.family == FontFamily::Mono    ? GenericFamily::Mono
                                  : key.family == FontFamily::Serif ? GenericFamily::Serif
                                                                    : GenericFamily::Sans;
    if (const auto face = SystemFaceFor(cp, generic, key.bold, key.italic)) {
        return FontCache::Get().OpenSystem(*face, key);
    }
    return nullptr;
}

// The characters of the text with their faces, in visual order. A character no face has
// is drawn by the primary face, as its missing-glyph box.
std::vector<Glyph> Layout(const FontKey& key, std::u16string_view text) {
    std::vector<Glyph> glyphs;
    GlyphFace* primary = FontCache::Get().Open(key);
    if (!primary) {
        return glyphs;
    }
    const std::vector<Char> chars = Decode(text);
    std::optional<std::vector<Visual>> visual;
    if (std::any_of(chars.begin(), chars.end(),
                    [](const Char& c) { return OpensRightToLeft(c.cp); })) {
        visual = Reorder(chars);
    }
    glyphs.reserve(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Visual v = visual ? (*visual)[i] : Visual{i, chars[i].cp, false};
        const Char& c = chars[v.logical];
        if (IsInvisible(v.cp)) {
            glyphs.push_back({primary, v.cp, c.unit, c.units, v.rtl, true});
            continue;
        }
        char32_t cp = v.cp;
        GlyphFace* font = FaceWith(key, primary, cp);
        // A joined form no face has: the letter as stored.
        if (!font && cp != c.cp) {
            cp = c.cp;
            font = FaceWith(key, primary, cp);
        }
        glyphs.push_back({font ? font : primary, cp, c.unit, c.units, v.rtl, false});
    }
    return glyphs;
}

GlyphMetrics Metrics(const Glyph& g) {
    if (g.invisible) {
        return {};
    }
    return g.font->Metrics(g.cp).value_or(GlyphMetrics{});
}

// Widths are the sum of the characters' advances, as the game's metrics were measured;
// the ink of slanted characters may reach past them.
int Advance(const std::vector<Glyph>& glyphs) {
    int width = 0;
    for (const Glyph& g : glyphs) {
        width += Metrics(g).advance;
    }
    return width;
}

// Where a glyph's coverage goes in the line. Each glyph is first set in a box of its own: from
// its left ink edge or the pen, whichever is further left, to its ink's right edge or its
// advance, and from its face's cell or its ink, whichever reaches further; ink outside the box
// is cut off. The box's top sits on the line's cell where the face's ascent meets the primary
// baseline, so a glyph rising above its face's ascent grows its box upwards and comes out lower
// by as much: the text has always been drawn that way, and its pixels stay as they were.
struct Piece {
    GlyphImage image;
    TPoint at;    // the image's top-left corner in the line
    TRect window; // the glyph's box in the line
};

Piece Place(const GlyphMetrics& g, GlyphImage image, const GlyphFace& face, int pen,
            int lineAscent) {
    const int ascent = face.Ascent();
    const int minx = std::min(0, g.left);
    const int maxx = std::max(g.left + g.width, int((g.ownWidth & -64) / 64));
    const int miny = std::min(0, ascent - g.top);
    const int maxy = std::max(face.Height(), ascent - g.top + g.rows);
    const TPoint at{pen + image.left, lineAscent - miny - image.top};
    const int left = pen + minx;
    const int top = lineAscent - ascent;
    return {std::move(image), at, {left, top, left + maxx - minx, top + maxy - miny}};
}

// Characters a text shaper hides: they take their glyph's room but show no ink.
bool ShowsNoInk(char32_t cp) {
    return cp == 0x00AD || cp == 0x034F || cp == 0x061C || (cp >= 0x17B4 && cp <= 0x17B5) ||
           (cp >= 0x180B && cp <= 0x180F) || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF || (cp >= 0xFFF0 && cp <= 0xFFF8) ||
           (cp >= 0x1D173 && cp <= 0x1D17A) || (cp >= 0xE0000 && cp <= 0xE0FFF);
}

Coverage RenderLine(const FontKey& key, std::u16string_view text, const TextMetrics& m) {
    std::vector<Piece> pieces;
    Coverage c;
    int pen = 0;
    for (const Glyph& g : Layout(key, text)) {
        if (g.invisible) {
            continue;
        }
        const std::optional<GlyphMetrics> box = g.font->Metrics(g.cp);
        if (!box) {
            continue;
        }
        if (!ShowsNoInk(g.cp)) {
            if (std::optional<GlyphImage> image = g.font->Render(g.cp)) {
                pieces.push_back(Place(*box, std::move(*image), *g.font, pen, m.ascent));
                c.width = std::max(c.width, pieces.back().window.right);
            }
        }
        pen += box->advance;
    }
    c.width = std::max(c.width, pen);
    c.height = m.height;
    c.alpha.assign(std::size_t(c.width) * std::size_t(c.height), 0);
    for (const Piece& p : pieces) {
        const TRect& w = p.window;
        const int x0 = std::max({w.left, p.at.x, 0});
        const int x1 = std::min({w.right, p.at.x + p.image.width, c.width});
        const int y0 = std::max({w.top, p.at.y, 0});
        const int y1 = std::min({w.bottom, p.at.y + p.image.rows, c.height});
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* in =
                p.image.coverage.data() + std::size_t(y - p.at.y) * std::size_t(p.image.width);
            std::uint8_t* out = c.alpha.data() + std::size_t(y) * std::size_t(c.width);
            for (int x = x0; x < x1; ++x) {
                out[x] = std::max(out[x], in[x - p.at.x]);
            }
        }
    }
    return c;
}

std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, unsigned a) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = int((dst >> shift) & 0xFF);
        const int s = int((src >> shift) & 0xFF);
        out |= std::uint32_t(d + ((s - d) * int(a) + 127) / 255) << shift;
    }
    return out;
}

} // namespace

TextMetrics FontMetrics(const TFont& font) {
    const GlyphFace* f = FontCache::Get().Open(KeyFor(font));
    if (!f) {
        return {};
    }
    return {f->Height(), f->Ascent()};
}

std::vector<CharPlace> PlaceCharacters(const TFont& font, std::u16string_view text) {
    std::vector<CharPlace> places(text.size());
    std::vector<bool> placed(text.size(), false);
    int pen = 0;
    for (const Glyph& g : Layout(KeyFor(font), text)) {
        const int advance = Metrics(g).advance;
        for (std::size_t u = g.unit; u < g.unit + g.units; ++u) {
            places[u] = {pen, pen + advance, g.rtl};
            placed[u] = true;
        }
        pen += advance;
    }
    // Dropped characters (NUL) take no room, just after what precedes them.
    for (std::size_t u = 0; u < places.size(); ++u) {
        if (!placed[u]) {
            const int at = u > 0 ? places[u - 1].right : 0;
            places[u] = {at, at, false};
        }
    }
    return places;
}

TSize MeasureText(const TFont& font, std::u16string_view text) {
    const FontKey key = KeyFor(font);
    FontCache& cache = FontCache::Get();
    if (const TSize* known = cache.FindSize(key, text)) {
        return *known;
    }
    const GlyphFace* f = cache.Open(key);
    if (!f) {
        return {};
    }
    return cache.StoreSize(key, text, {Advance(Layout(key, text)), f->Height()});
}

void RenderText(TBitmap& target, TPoint at, const TRect& clip, const TFont& font,
                std::u16string_view text, Underline underline) {
    const FontKey key = KeyFor(font);
    const TextMetrics m = FontMetrics(font);
    if (m.height <= 0) {
        return;
    }
    FontCache& cache = FontCache::Get();
    const Coverage* line = cache.FindLine(key, text);
    if (!line) {
        line = &cache.StoreLine(key, text, RenderLine(key, text, m));
    }

    const TRect bounds{0, 0, target.Width(), target.Height()};
    const TRect area{std::max({clip.left, bounds.left, at.x}),
                     std::max({clip.top, bounds.top, at.y}),
                     std::min({clip.right, bounds.right, at.x + line->width}),
                     std::min({clip.bottom, bounds.bottom, at.y + line->height})};
    const std::uint32_t colour = TBitmap::ToPixel(font.Color());
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint8_t* cov =
            line->alpha.data() + std::size_t(y - at.y) * std::size_t(line->width);
        std::uint32_t* out = target.ScanLine(y);
        for (int x = area.left; x < area.right; ++x) {
            const unsigned a = cov[x - at.x];
            if (a == 255) {
                out[x] = colour;
            } else if (a != 0) {
                out[x] = Blend(out[x], colour, a);
            }
        }
    }

    if (font.Style().underline) {
        underline = {0, text.size()};
    }
    if (underline.count == 0 || underline.first >= text.size()) {
        return;
    }
    const std::size_t end = std::min(text.size(), underline.first + underline.count);
    // Under the characters where they are drawn, which in a right-to-left run is not
    // where the text before them ends.
    const std::vector<CharPlace> places = PlaceCharacters(font, text);
    int x0 = places[underline.first].left;
    int x1 = places[underline.first].right;
    for (std::size_t u = underline.first; u < end; ++u) {
        x0 = std::min(x0, places[u].left);
        x1 = std::max(x1, places[u].right);
    }
    x0 += at.x;
    x1 += at.x;
    // Just below the baseline, about a fourteenth of the em thick, as text faces place it.
    const int thickness = std::max(1, (key.em + 7) / 14);
    const int top = at.y + std::min(m.ascent + std::max(1, key.em / 10), m.height - thickness);
    const TRect bar{std::max({x0, clip.left, 0}), std::max({top, clip.top, 0}),
                    std::min({x1, clip.right, target.Width()}),
                    std::min({top + thickness, clip.bottom, target.Height()})};
    for (int y = bar.top; y < bar.bottom; ++y) {
        std::fill(target.ScanLine(y) + std::max(bar.left, 0),
                  target.ScanLine(y) + std::max(bar.right, bar.left), colour);
    }
}

} // namespace ui
