/*
 * Chooses a face in two steps: FamilyForName reduces a requested font name to one of four
 * families, and FaceFor picks that family's file for the bold and italic flags. Neither step
 * reports an unknown name; it simply ends in Sans. The bytes come from FontFileBytes and are
 * passed on unchecked, so a span may be empty.
 */
#include "platform/text/FontFaces.h"

#include "platform/text/FontFiles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace ui {

namespace {

// Names must be written in lower case, because only the requested name is folded before the
// comparison.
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
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Only whole names match: "Courier New" finds its entry, while "Courier New Bold" finds none
    // and falls through to Sans.
    for (const auto& m : kNames) {
        if (m.name == lower) {
            return m.family;
        }
    }
    return FontFamily::Sans;
}

// Bold with italic is tested first, since either single test would also accept the pair and lose
// one style.
FaceFile FaceFor(FontFamily family, bool bold, bool italic) {
    switch (family) {
    case FontFamily::Mono:
        if (bold && italic) {
            return {FontFileBytes(FontFile::MonoBoldItalic)};
        }
        if (bold) {
            return {FontFileBytes(FontFile::MonoBold)};
        }
        if (italic) {
            return {FontFileBytes(FontFile::MonoItalic)};
        }
        return {FontFileBytes(FontFile::MonoRegular)};
    case FontFamily::Serif:
        if (bold && italic) {
            return {FontFileBytes(FontFile::SerifBoldItalic)};
        }
        if (bold) {
            return {FontFileBytes(FontFile::SerifBold)};
        }
        if (italic) {
            return {FontFileBytes(FontFile::SerifItalic)};
        }
        return {FontFileBytes(FontFile::SerifRegular)};
    case FontFamily::DejaVu:
        // Only the upright faces are embedded; italics are slanted by the renderer.
        if (bold) {
            return {FontFileBytes(FontFile::DejaVuBold), italic};
        }
        return {FontFileBytes(FontFile::DejaVuRegular), italic};
    // Leaves the switch for the Sans choice below, which also serves a value outside the
    // enumeration.
    case FontFamily::Sans:
        break;
    }
    if (bold && italic) {
        return {FontFileBytes(FontFile::SansBoldItalic)};
    }
    if (bold) {
        return {FontFileBytes(FontFile::SansBold)};
    }
    if (italic) {
        return {FontFileBytes(FontFile::SansItalic)};
    }
    return {FontFileBytes(FontFile::SansRegular)};
}

} // namespace ui
