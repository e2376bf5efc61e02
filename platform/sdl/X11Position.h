#pragma once
// Where a window really is. A window manager may place a window elsewhere than asked (one
// that keeps windows inside the work area clamps every move), and SDL reports a position
// only when it differs from the last one it heard of: a move clamped to where the window
// already was leaves SDL believing the position it asked for. The server's word is taken
// instead.

#include "platform/base/Types.h"

#include <optional>

struct SDL_Window;

namespace ui::sdl {

// The window's top-left corner on the screen as the X server has it; nothing outside X11.
std::optional<TPoint> ServerPosition(SDL_Window* window);

} // namespace ui::sdl
