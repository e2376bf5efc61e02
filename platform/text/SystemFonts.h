#pragma once
// Installed faces for characters the embedded faces lack, found through fontconfig: of the
// faces it ranks for a generic family and style, the first whose character set has the
// character. Answers are remembered, so a name in another script costs one search per
// character.

#include <compare>
#include <optional>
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

} // namespace ui
