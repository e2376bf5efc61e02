/*
 * Finds the embedded font data for a requested font name and style. FamilyForName reduces the name
 * to one of four families, and FaceFor picks that family's bytes for bold and italic. The data are
 * arrays linked into the program, so the spans handed out own nothing and stay valid for the whole
 * run. Neither function reports failure: what is not recognised ends at the Sans faces.
 */
#include "FontFaces.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

// Declares a font's first byte and the symbol just past its last, such as skv_font_mono_bold and
// skv_font_mono_bold_end. Only the address of the second is used.
#define SKV_FONT(sym)                                                                              \
    extern "C" const unsigned char sym[];                                                          \
    extern "C" const unsigned char sym##_end[];
SKV_FONT(skv_font_sans_regular)
SKV_FONT(skv_font_sans_bold)
SKV_FONT(skv_font_sans_italic)
SKV_FONT(skv_font_sans_bolditalic)
SKV_FONT(skv_font_mono_regular)
SKV_FONT(skv_font_mono_bold)
SKV_FONT(skv_font_mono_italic)
SKV_FONT(skv_font_mono_bolditalic)
SKV_FONT(skv_font_serif_regular)
SKV_FONT(skv_font_serif_bold)
SKV_FONT(skv_font_serif_italic)
SKV_FONT(skv_font_serif_bolditalic)
SKV_FONT(skv_font_dejavu_regular)
SKV_FONT(skv_font_dejavu_bold)
#undef SKV_FONT

namespace ui {

namespace {

// The length is the distance between the two addresses, so both must belong to the same font.
std::span<const std::uint8_t> Bytes(const unsigned char* begin, const unsigned char* end) {
    return {begin, std::size_t(end - begin)};
}

// Names have to be in lower case, because FamilyForName lowers only the name it is given.
struct NameMapping {
    std::string_view name;
    FontFamily family;
};

// Metric-compatible faces where one exists; Tahoma and Verdana share DejaVu Sans's
// wide, open shapes.
constexpr std::array kNames{
    NameMapping{"arial", FontFamily::Sans},
    NameMapping{"helvetica", FontFamily::Sans},
    NameMapping{"ms sans serif", FontFamily::Sans},
    NameMapping{"microsoft sans serif", FontFamily::Sans},
    NameMapping{"liberation sans", FontFamily::Sans},
    NameMapping{"courier new", FontFamily::Mono},
    NameMapping{"courier", FontFamily::Mono},
    NameMapping{"liberation mono", FontFamily::Mono},
    NameMapping{"times new roman", FontFamily::Serif},
    NameMapping{"times", FontFamily::Serif},
    NameMapping{"liberation serif", FontFamily::Serif},
    NameMapping{"tahoma", FontFamily::DejaVu},
    NameMapping{"verdana", FontFamily::DejaVu},
    NameMapping{"dejavu sans", FontFamily::DejaVu},
};

} // namespace

FontFamily FamilyForName(std::string_view name) {
    std::string lower(name);
    // Taken as unsigned char, since tolower is undefined for negative values, which bytes above
    // 127 can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // The whole name must match: "Courier New" finds Mono, but "Courier New Bold" falls through to
    // Sans.
    for (const auto& m : kNames)
        if (m.name == lower)
            return m.family;
    return FontFamily::Sans;
}

// Within a family, bold and italic together are tested first; otherwise the test for bold alone
// would catch them.
FaceFile FaceFor(FontFamily family, bool bold, bool italic) {
    switch (family) {
    case FontFamily::Mono:
        if (bold && italic)
            return {Bytes(skv_font_mono_bolditalic, skv_font_mono_bolditalic_end)};
        if (bold)
            return {Bytes(skv_font_mono_bold, skv_font_mono_bold_end)};
        if (italic)
            return {Bytes(skv_font_mono_italic, skv_font_mono_italic_end)};
        return {Bytes(skv_font_mono_regular, skv_font_mono_regular_end)};
    case FontFamily::Serif:
        if (bold && italic)
            return {Bytes(skv_font_serif_bolditalic, skv_font_serif_bolditalic_end)};
        if (bold)
            return {Bytes(skv_font_serif_bold, skv_font_serif_bold_end)};
        if (italic)
            return {Bytes(skv_font_serif_italic, skv_font_serif_italic_end)};
        return {Bytes(skv_font_serif_regular, skv_font_serif_regular_end)};
    case FontFamily::DejaVu:
        // Only the upright faces are embedded; italics are slanted by the renderer.
        if (bold)
            return {Bytes(skv_font_dejavu_bold, skv_font_dejavu_bold_end), italic};
        // The second value passes the wish for italics on, as the bytes are the upright face
        // either way.
        return {Bytes(skv_font_dejavu_regular, skv_font_dejavu_regular_end), italic};
    case FontFamily::Sans:
        // Sans is handled after the switch, so a value outside the enum also gets a face.
        break;
    }
    if (bold && italic)
        return {Bytes(skv_font_sans_bolditalic, skv_font_sans_bolditalic_end)};
    if (bold)
        return {Bytes(skv_font_sans_bold, skv_font_sans_bold_end)};
    if (italic)
        return {Bytes(skv_font_sans_italic, skv_font_sans_italic_end)};
    return {Bytes(skv_font_sans_regular, skv_font_sans_regular_end)};
}

} // namespace ui
