#pragma once
// The window property SDL has no call for, set through X11 on the SDL window. Outside X11
// (another video driver) it does nothing.

struct SDL_Window;

namespace ui::sdl {

// Keeps `window` above `owner` (WM_TRANSIENT_FOR), as an owned window stays above its owner.
void SetTransientFor(SDL_Window* window, SDL_Window* owner);

} // namespace ui::sdl
