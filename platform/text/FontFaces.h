#pragma once
// The mapping from the font names code asks for to the face files (FontFiles.h).

#include "platform/text/TFont.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace ui {

enum class FontFamily { Sans, Mono, Serif, DejaVu };

// The family for a font name, without regard to case; unknown names get Sans.
FontFamily FamilyForName(std::string_view name);

// The file of a family's face for bold/italic; syntheticItalic is set where the family has
// no italic face and the renderer must slant the upright one.
struct FaceFile {
    std::span<const std::uint8_t> bytes;
    bool syntheticItalic = false;
};
FaceFile FaceFor(FontFamily family, bool bold, bool italic);

} // namespace ui
