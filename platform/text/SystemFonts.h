#pragma once
// Installed faces for characters the embedded faces lack, found through fontconfig (on
// Windows, among the faces of the system's font folder and the user's own fonts): of the
// faces ranked for a generic family and style, the first whose character set has the
// character. Answers are remembered, so a name in another script costs one search per
// character.

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ui {

enum class GenericFamily { Sans, Serif, Mono };

struct SystemFace {
    std::string file;
    int index = 0;         // the face within a collection file
    bool embolden = false; // lighter than asked: the renderer thickens it
    bool slant = false;    // upright where italic was asked: the renderer slants it
    friend auto operator<=>(const SystemFace&, const SystemFace&) = default;
};

// Nothing when no installed outline face has the character or fontconfig cannot be used.
std::optional<SystemFace> SystemFaceFor(char32_t cp, GenericFamily family, bool bold, bool italic);

// The bytes of a face SystemFaceFor found, kept until the program ends, where the search
// reads the files itself (Windows: never through a link, never past a bound); empty where
// the renderer opens the file by its name.
std::span<const std::uint8_t> SystemFaceBytes(const SystemFace& face);

} // namespace ui
