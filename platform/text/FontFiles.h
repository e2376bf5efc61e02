#pragma once
// The face files behind the layer's fonts: linked into the program, or, in a build for a
// distribution that ships the fonts as packages of their own (SKV_SYSTEM_FONTS), read from
// the system's font files on first use and kept until the program ends.

#include <cstdint>
#include <span>

namespace ui {

enum class FontFile {
    SansRegular,
    SansBold,
    SansItalic,
    SansBoldItalic,
    MonoRegular,
    MonoBold,
    MonoItalic,
    MonoBoldItalic,
    SerifRegular,
    SerifBold,
    SerifItalic,
    SerifBoldItalic,
    DejaVuRegular,
    DejaVuBold,
};

// The file's bytes; empty when a system font file is missing or unreadable.
std::span<const std::uint8_t> FontFileBytes(FontFile file);

} // namespace ui
