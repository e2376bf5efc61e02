#pragma once
// The window properties SDL does not set right, set through X11 on the SDL window. Outside
// X11 (another video driver) they do nothing.

#include "platform/forms/Backend.h"

#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct _XDisplay;

namespace ui::sdl {

// The X11 window under an SDL window, on SDL's own connection; nothing outside X11.
struct X11Window {
    _XDisplay* display = nullptr;
    unsigned long window = 0;
};
std::optional<X11Window> X11WindowOf(SDL_Window* window);

// Keeps `window` above `owner` (WM_TRANSIENT_FOR), as an owned window stays above its owner.
void SetTransientFor(SDL_Window* window, SDL_Window* owner);

// No title bar or frame (_MOTIF_WM_HINTS). SDL sets the hint only when a window manager
// has already named it on the display, so a window manager started after the program framed
// every window.
void SetBorderless(SDL_Window* window);

// The images of an icon as _NET_WM_ICON lists them: width, height, then the ARGB pixels, one
// Xlib long (32 bits of it) each, per image; empty without an icon.
std::vector<long> NetWmIcon(const std::vector<CursorFrame>& images);
// Sets _NET_WM_ICON; an empty list leaves the window without an icon.
void SetIcon(SDL_Window* window, const std::vector<long>& netWmIcon);

// WM_NAME in the encoding X11 defines for it (Latin-1, else compound text): SDL stores the
// UTF-8 bytes there, which tools that read WM_NAME show garbled.
void SetLegacyTitle(SDL_Window* window, const std::string& utf8);

} // namespace ui::sdl
