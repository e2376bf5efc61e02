/*
 * Turns a keyed RGBA picture into palette indices. DrawnPalette chooses colours for the drawn
 * pixels, either exactly or through libimagequant; Quantize then puts the key in front, moves the
 * other entries off it and writes one index per pixel. Where DrawnPalette gives no index for a
 * drawn pixel, Quantize searches for the nearest entry and caches the answer by colour.
 */
#include "Quantize.h"

#include "KeyColour.h"

#include <algorithm>
#include <libimagequant.h>
#include <map>
#include <memory>

namespace assets {
namespace {

// These deleters let unique_ptr own the handles of the C library, so the early returns below
// release them too.
struct AttrFree {
    void operator()(liq_attr* a) const { liq_attr_destroy(a); }
};
struct ImageFree {
    void operator()(liq_image* i) const { liq_image_destroy(i); }
};
struct ResultFree {
    void operator()(liq_result* r) const { liq_result_destroy(r); }
};

// Gives a colour an ordered integer form, since Rgb has no operator< for use as a map key.
std::uint32_t Pack(Rgb c) {
    return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

// Squared distance with green weighted most and red least. The largest value is 9 * 255 * 255 =
// 585225, well inside an int.
int Distance(Rgb a, Rgb b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

struct Drawn {
    std::vector<Rgb> palette;
    std::vector<int> indices; // per pixel into palette, -1 for see-through; empty: map yourself
};

// Palette entries for the drawn pixels: the exact colours when they fit, else libimagequant's
// palette and its dithered mapping (smooth art would band without dithering).
Drawn DrawnPalette(const RgbaImage& keyed, int maxDrawn, bool hasKey) {
    // Counting stops at maxDrawn + 1 colours, as that already proves they do not fit.
    std::map<std::uint32_t, Rgb> distinct;
    for (const Rgba& p : keyed.pixels) {
        if (p.a == 255) {
            distinct.emplace(Pack(p.rgb()), p.rgb());
            if (int(distinct.size()) > maxDrawn) {
                break;
            }
        }
    }
    Drawn drawn;
    if (int(distinct.size()) <= maxDrawn) {
        // The map iterates by packed value, so the palette order does not depend on where colours
        // appear in the picture. indices stays empty, which tells Quantize to map the pixels
        // itself.
        for (const auto& [packed, colour] : distinct) {
            drawn.palette.push_back(colour);
        }
        return drawn;
    }
    // Declared before the image and the result, so it is destroyed after them.
    std::unique_ptr<liq_attr, AttrFree> attr(liq_attr_create());
    // The see-through pixels take one libimagequant entry of their own; it is dropped below.
    liq_set_max_colors(attr.get(), std::min(256, maxDrawn + (hasKey ? 1 : 0)));
    liq_set_speed(attr.get(), 4);
    std::unique_ptr<liq_image, ImageFree> image(
        liq_image_create_rgba(attr.get(), keyed.pixels.data(), keyed.width, keyed.height, 0));
    liq_result* raw = nullptr;
    // On failure the picture falls back to one flat colour. distinct cannot be empty here, because
    // it has outgrown maxDrawn, which Quantize keeps at 1 or more.
    if (!image || liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) {
        drawn.palette.push_back(distinct.begin()->second);
        return drawn;
    }
    std::unique_ptr<liq_result, ResultFree> result(raw);
    // Few-colour pictures (snow bank, blinking text) keep clean edges.
    liq_set_dithering_level(result.get(), maxDrawn <= 16 ? 0.0f : 0.8f);
    std::vector<unsigned char> remapped(keyed.pixels.size());
    liq_write_remapped_image(result.get(), image.get(), remapped.data(), remapped.size());
    const liq_palette* lp = liq_get_palette(result.get());
    std::vector<int> entryOf(lp->count, -1);
    for (unsigned i = 0; i < lp->count; ++i) {
        // Entries with alpha below 128 stand for see-through pixels and keep -1 in entryOf. The
        // size test holds the limit when the library spends its extra entry on an opaque colour.
        if (lp->entries[i].a >= 128 && int(drawn.palette.size()) < maxDrawn) {
            entryOf[i] = int(drawn.palette.size());
            drawn.palette.push_back({lp->entries[i].r, lp->entries[i].g, lp->entries[i].b});
        }
    }
    drawn.indices.reserve(remapped.size());
    for (unsigned char i : remapped) {
        drawn.indices.push_back(i < entryOf.size() ? entryOf[i] : -1);
    }
    return drawn;
}

} // namespace

PaletteImage Quantize(const RgbaImage& keyed, int maxColours, std::optional<Rgb> key) {
    // A key without any alpha-0 pixel takes no palette entry, which leaves room for one more drawn
    // colour.
    const bool hasKey = key && std::any_of(keyed.pixels.begin(), keyed.pixels.end(),
                                           [](const Rgba& p) { return p.a == 0; });
    // For 256 colours with see-through pixels, 255 remain for the drawn ones.
    const int maxDrawn = std::max(1, std::min(256, maxColours) - (hasKey ? 1 : 0));
    Drawn drawn = DrawnPalette(keyed, maxDrawn, hasKey);

    PaletteImage out;
    out.width = keyed.width;
    out.height = keyed.height;
    if (hasKey) {
        out.palette.push_back(*key);
    }
    if (key) {
        // The quantiser mixes colours, so an entry can land on the key even when no drawn pixel
        // has it.
        for (Rgb& c : drawn.palette) {
            c = AvoidKey(c, *key);
        }
    }
    // Where drawn entries start: 1 behind a key entry, otherwise 0. Drawn indices are shifted by
    // this, so index 254 becomes 255 and still fits a byte.
    const std::size_t first = out.palette.size();
    out.palette.insert(out.palette.end(), drawn.palette.begin(), drawn.palette.end());
    // With neither a key entry nor a drawn colour, one black entry keeps the palette from being
    // empty.
    if (out.palette.empty()) {
        out.palette.push_back(Rgb{});
    }

    // See-through pixels take the key entry and only they do; a drawn pixel that the
    // quantiser left without an opaque entry takes the nearest one.
    std::map<std::uint32_t, std::uint8_t> cache;
    out.indices.reserve(keyed.pixels.size());
    for (std::size_t n = 0; n < keyed.pixels.size(); ++n) {
        const Rgba& p = keyed.pixels[n];
        if (hasKey && p.a == 0) {
            out.indices.push_back(0);
            continue;
        }
        if (!drawn.indices.empty() && drawn.indices[n] >= 0) {
            out.indices.push_back(std::uint8_t(first + std::size_t(drawn.indices[n])));
            continue;
        }
        const std::uint32_t packed = Pack(p.rgb());
        auto it = cache.find(packed);
        if (it == cache.end()) {
            std::size_t best = first < out.palette.size() ? first : 0;
            // Starting at first keeps the key out of the search. An exact palette gives distance
            // 0, except for an entry that AvoidKey has moved.
            for (std::size_t i = first; i < out.palette.size(); ++i) {
                if (Distance(out.palette[i], p.rgb()) < Distance(out.palette[best], p.rgb())) {
                    best = i;
                }
            }
            it = cache.emplace(packed, std::uint8_t(best)).first;
        }
        out.indices.push_back(it->second);
    }
    return out;
}

} // namespace assets
