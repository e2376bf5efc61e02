#pragma once
// The window properties SDL does not set right, set through X11 on the SDL window. Outside
// X11 (another video driver) they do nothing.

#include <string>

struct SDL_Window;

namespace ui::sdl {

// Keeps `window` above `owner` (WM_TRANSIENT_FOR), as an owned window stays above its owner.
void SetTransientFor(SDL_Window* window, SDL_Window* owner);

// WM_NAME in the encoding X11 defines for it (Latin-1, else compound text): SDL stores the
// UTF-8 bytes there, which tools that read WM_NAME show garbled.
void SetLegacyTitle(SDL_Window* window, const std::string& utf8);

} // namespace ui::sdl
