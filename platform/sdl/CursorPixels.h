#pragma once
// SDL colour cursors cannot invert the screen underneath. Pixels a cursor marks as
// inverting are drawn black with a white outline instead, so they stay visible on any
// background.

#include "platform/forms/Backend.h"

#include <cstdint>
#include <vector>

namespace ui::sdl {

// The frame's pixels as straight-alpha ARGB with the inverting pixels replaced.
std::vector<std::uint32_t> VisibleCursorPixels(const CursorFrame& frame);

} // namespace ui::sdl
