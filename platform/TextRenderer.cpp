/*
 * Measures single lines of UTF-16 text and draws them into a bitmap through SDL_ttf. A font is
 * first resolved to a key of family, em size, bold and italic; the key opens a face, the text is
 * split into runs by face, and the runs are rendered into one colourless coverage map, which is
 * then blended in the font's colour. Opened faces and rendered lines live in one cache for the
 * whole process, shared by measuring and drawing. When the primary face cannot be opened, nothing
 * is drawn.
 */
#include "TextRenderer.h"

#include "FontFaces.h"
#include "TBitmap.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace ui {

namespace {

// Pixel sizes beyond this are clamped: nothing in the program comes near, and a wild
// height must not make the renderer allocate huge surfaces.
constexpr int kMaxEm = 400;
// A font height of 0 asks for the default size.
constexpr int kDefaultEm = 12;

// Ordered so that it can key the maps. Colour and underline are not part of it, because neither
// changes the coverage: the same caption in red and in black shares one cached line.
struct FontKey {
    FontFamily family;
    int em;
    bool bold;
    bool italic;
    friend auto operator<=>(const FontKey&, const FontKey&) = default;
};

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// A line rendered as coverage (0..255) per pixel, its rows covering the font's cell.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

// A stretch of text drawn with one face.
struct Run {
    TTF_Font* font;
    std::string utf8;
};

// The faces opened so far, and the last lines rendered: labels repaint the same captions
// over and over, and rendering through the rasteriser is the expensive part.
class FontCache {
public:
    static FontCache& Get() {
        static FontCache cache;
        return cache;
    }

    // nullptr when the font library or the face cannot be opened.
    TTF_Font* Open(const FontKey& key) {
        if (!ready_)
            return nullptr;
        auto it = fonts_.find(key);
        if (it != fonts_.end())
            return it->second.get();
        const FaceFile face = FaceFor(key.family, key.bold, key.italic);
        // The stream only points at the face's bytes, so these must outlive the font. The 1 passed
        // to TTF_OpenFontRW hands the stream over, to be closed with the font or when opening
        // fails.
        SDL_RWops* rw = SDL_RWFromConstMem(face.bytes.data(), int(face.bytes.size()));
        FontPtr font(rw ? TTF_OpenFontRW(rw, 1, key.em) : nullptr);
        if (font) {
            // Text is laid out glyph after glyph without kerning, as the game's metrics were.
            TTF_SetFontKerning(font.get(), 0);
            if (face.syntheticItalic)
                TTF_SetFontStyle(font.get(), TTF_STYLE_ITALIC);
        }
        // A failed open is stored too, as a null entry, so later calls return nullptr without
        // trying again.
        return fonts_.emplace(key, std::move(font)).first->second.get();
    }

    const Coverage* FindLine(const FontKey& key, std::u16string_view text) const {
        auto it = lines_.find({key, std::u16string(text)});
        return it == lines_.end() ? nullptr : &it->second;
    }
    // Empties the whole line cache once 256 lines are held, so a pointer from FindLine or an
    // earlier StoreLine is good only until the next call here. RenderText stores nothing more
    // after taking its pointer.
    const Coverage& StoreLine(const FontKey& key, std::u16string_view text, Coverage c) {
        if (lines_.size() >= kMaxLines)
            lines_.clear();
        return lines_.insert_or_assign({key, std::u16string(text)}, std::move(c)).first->second;
    }

private:
    static constexpr std::size_t kMaxLines = 256;

    FontCache() : ready_(TTF_WasInit() > 0 || TTF_Init() == 0) {}
    ~FontCache() {
        // The fonts must be closed while the library is still up; left to the member destructors,
        // they would be closed after TTF_Quit.
        fonts_.clear();
        if (ready_)
            TTF_Quit();
    }

    bool ready_;
    std::map<FontKey, FontPtr> fonts_;
    std::map<std::pair<FontKey, std::u16string>, Coverage> lines_;
};

int EmFor(const TFont& font, FontFamily family) {
    const int h = font.Height();
    if (h < 0)
        return std::min(-h, kMaxEm);
    if (h == 0)
        return kDefaultEm;
    // A positive height is the cell height: scale the em so that the cell comes out at h.
    const int guess = std::min(h, kMaxEm);
    TTF_Font* probe =
        FontCache::Get().Open({family, guess, font.Style().bold, font.Style().italic});
    if (!probe || TTF_FontHeight(probe) <= 0)
        return guess;
    const int cell = TTF_FontHeight(probe);
    // The cell grows roughly in proportion to the em, so one probe is enough; adding cell / 2
    // rounds to the nearest. With h = 20 and a probe cell of 24, (400 + 12) / 24 gives an em of
    // 17.
    return std::clamp((guess * guess + cell / 2) / cell, 1, kMaxEm);
}

FontKey KeyFor(const TFont& font) {
    const FontFamily family = FamilyForName(font.Name());
    return {family, EmFor(font, family), font.Style().bold, font.Style().italic};
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Splits the text into runs of the primary face and of the fallback face for characters
// the primary one lacks. Unpaired surrogates become U+FFFD; NUL is dropped, as the
// rasteriser takes NUL-terminated strings.
std::vector<Run> Layout(const FontKey& key, std::u16string_view text) {
    std::vector<Run> runs;
    TTF_Font* primary = FontCache::Get().Open(key);
    if (!primary)
        return runs;
    TTF_Font* fallback =
        key.family == FontFamily::DejaVu
            ? nullptr
            : FontCache::Get().Open({FontFamily::DejaVu, key.em, key.bold, key.italic});
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp == 0)
            continue;
        TTF_Font* font = primary;
        // The fallback is used only if it has the glyph; a character both faces lack stays with
        // the primary one. A new run begins at each change of face: if only the middle one of
        // three characters needs the fallback, there are three runs.
        if (fallback && !TTF_GlyphIsProvided32(primary, cp) && TTF_GlyphIsProvided32(fallback, cp))
            font = fallback;
        if (runs.empty() || runs.back().font != font)
            runs.push_back({font, {}});
        AppendUtf8(runs.back().utf8, cp);
    }
    return runs;
}

int RunWidth(const Run& run) {
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(run.font, run.utf8.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

Coverage RenderLine(const FontKey& key, std::u16string_view text, const TextMetrics& m) {
    Coverage c;
    const std::vector<Run> runs = Layout(key, text);
    std::vector<std::pair<SurfacePtr, int>> pieces; // surface and its left edge
    int x = 0;
    for (const Run& run : runs) {
        SurfacePtr s(TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), {255, 255, 255, 255}));
        if (s)
            s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        // A surface can reach past its run's advance, as with a slanted last glyph, so the line's
        // width covers both; writing at left + sx below relies on this.
        if (s)
            c.width = std::max(c.width, x + s->w);
        const int advance = RunWidth(run);
        // A run that failed to render keeps a null entry, so that pieces[i] still belongs to
        // runs[i], and it still takes up its advance.
        pieces.emplace_back(std::move(s), x);
        x += advance;
    }
    c.width = std::max(c.width, x);
    c.height = m.height;
    c.alpha.assign(std::size_t(c.width) * std::size_t(c.height), 0);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SDL_Surface* s = pieces[i].first.get();
        if (!s)
            continue;
        // Faces differ in ascent: align every run on the primary face's baseline.
        const int top = m.ascent - TTF_FontAscent(runs[i].font);
        const int left = pieces[i].second;
        for (int sy = 0; sy < s->h; ++sy) {
            // With a primary ascent of 12 and a fallback ascent of 14, top is -2 and the run's
            // first two rows are dropped, as the buffer holds only the primary face's cell.
            const int y = top + sy;
            if (y < 0 || y >= c.height)
                continue;
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(s->pixels) + std::ptrdiff_t(sy) * s->pitch);
            std::uint8_t* out = c.alpha.data() + std::size_t(y) * std::size_t(c.width);
            for (int sx = 0; sx < s->w; ++sx) {
                const auto a = std::uint8_t(row[sx] >> 24);
                std::uint8_t& dst = out[left + sx];
                // Neighbouring runs may overlap where glyphs overhang; keeping the larger coverage
                // stops a later run's blank pixels from erasing the earlier one's edge.
                dst = std::max(dst, a);
            }
        }
    }
    return c;
}

// Moves each of the three low 8-bit channels from dst towards src by a / 255; the top byte of the
// result is 0. From 100 towards 200 at a = 128, (12800 + 127) / 255 is 50, giving 150.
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
    TTF_Font* f = FontCache::Get().Open(KeyFor(font));
    if (!f)
        return {};
    return {TTF_FontHeight(f), TTF_FontAscent(f)};
}

TSize MeasureText(const TFont& font, std::u16string_view text) {
    const FontKey key = KeyFor(font);
    TTF_Font* f = FontCache::Get().Open(key);
    if (!f)
        return {};
    int width = 0;
    for (const Run& run : Layout(key, text))
        width += RunWidth(run);
    return {width, TTF_FontHeight(f)};
}

void RenderText(TBitmap& target, TPoint at, const TRect& clip, const TFont& font,
                std::u16string_view text, Underline underline) {
    const FontKey key = KeyFor(font);
    const TextMetrics m = FontMetrics(font);
    if (m.height <= 0)
        return;
    FontCache& cache = FontCache::Get();
    const Coverage* line = cache.FindLine(key, text);
    if (!line)
        line = &cache.StoreLine(key, text, RenderLine(key, text, m));

    const TRect bounds{0, 0, target.Width(), target.Height()};
    // Starting no earlier than at.x and at.y keeps the coverage indexes from going negative. A
    // line wholly outside the clip gives an empty or inverted area, and the loops do not run.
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
            if (a == 255)
                out[x] = colour;
            else if (a != 0)
                out[x] = Blend(out[x], colour, a);
        }
    }

    if (font.Style().underline)
        underline = {0, text.size()};
    if (underline.count == 0 || underline.first >= text.size())
        return;
    const std::size_t end = std::min(text.size(), underline.first + underline.count);
    // The widths of two prefixes give the bar's ends. They can stand for drawn positions because
    // kerning is off, so a glyph's place does not depend on its neighbour.
    const int x0 = at.x + MeasureText(font, text.substr(0, underline.first)).cx;
    const int x1 = at.x + MeasureText(font, text.substr(0, end)).cx;
    // Just below the baseline, about a fourteenth of the em thick, as text faces place it.
    const int thickness = std::max(1, (key.em + 7) / 14);
    // At an em of 28 the bar is (28 + 7) / 14 = 2 rows thick and starts 2 below the baseline; the
    // upper limit keeps it inside the cell of a face with little descent.
    const int top = at.y + std::min(m.ascent + std::max(1, key.em / 10), m.height - thickness);
    const TRect bar{std::max({x0, clip.left, 0}), std::max({top, clip.top, 0}),
                    std::min({x1, clip.right, target.Width()}),
                    std::min({top + thickness, clip.bottom, target.Height()})};
    // If clipping leaves the right end before the left one, raising it to the left end makes the
    // fill an empty range.
    for (int y = bar.top; y < bar.bottom; ++y)
        std::fill(target.ScanLine(y) + std::max(bar.left, 0),
                  target.ScanLine(y) + std::max(bar.right, bar.left), colour);
}

} // namespace ui
