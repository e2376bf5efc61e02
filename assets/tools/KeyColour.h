#pragma once
// Turns a rendered RGBA picture into the flat pixels of a bitmap with an exact key colour.
// Coverage is thresholded before the key is written, so anti-aliased edges never blend
// into the key (no fringe of key-tinted pixels), and drawn pixels that happen to equal the
// key are moved off it, so that no visible pixel turns see-through by accident.

#include "Image.h"

#include <optional>
#include <string_view>

namespace assets {

struct KeyRule {
    enum class Kind { None, BottomLeft, Code, TopLeft };
    Kind kind = Kind::None;
    Rgb colour;
};

// "none", "bl:RRGGBB", "code:RRGGBB" or "tl:RRGGBB".
std::optional<KeyRule> ParseKeyRule(std::string_view text);

// Returns the picture with alpha 255 for drawn pixels and alpha 0 (colour = key) for
// see-through ones; opaque pictures are laid over black. The pixel the game reads the key
// from (bottom-left, or each frame's corners for button faces) is set to the key.
RgbaImage ApplyKey(const RgbaImage& rendered, const KeyRule& rule, int frames);

// The nearest colour that differs from the key, for drawn pixels that match it.
Rgb AvoidKey(Rgb colour, Rgb key);

} // namespace assets
