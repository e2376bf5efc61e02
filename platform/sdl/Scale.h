#pragma once
// Whole-number scaling for large screens: the game keeps its own pixels and coordinates, and
// the backend shows every pixel as a block of scale × scale screen pixels (no smoothing).

#include "platform/base/Types.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace ui::sdl {

inline constexpr int kMaxScale = 8;

// The factor `setting` (SKARNVOLDER_SCALE) asks for: "1" to "8"; 0 for "auto", empty or
// anything else.
int AskedScale(std::string_view setting);

// The largest factor at which `screen` still holds `window`, at least 1, and at most the one
// `setting` asks for: a factor asked for that does not fit gives way to the largest that does.
int ChooseScale(std::string_view setting, TSize screen, TSize window);

// Coordinates between the game's pixels and the screen's: down rounds toward minus infinity,
// so that a pointer left or above a window stays outside it.
constexpr int ScaleDown(int v, int scale) {
    return v >= 0 ? v / scale : -((-v + scale - 1) / scale);
}

// Copies w × h 32-bit pixels, each as a scale × scale block. Pitches in bytes.
void CopyScaled(const std::uint8_t* source, int sourcePitch, int w, int h, std::uint8_t* target,
                int targetPitch, int scale);

// A w × h row-major picture with each pixel as a scale × scale block; empty when `pixels`
// holds fewer than w × h.
std::vector<std::uint32_t> ScaledPixels(const std::vector<std::uint32_t>& pixels, int w, int h,
                                        int scale);

} // namespace ui::sdl
