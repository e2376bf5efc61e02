#include "WindowHints.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ui::sdl {

namespace {
bool X11Handles(SDL_Window* window, Display*& display, Window& xwindow) {
    if (window == nullptr) {
        return false;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr;
}
} // namespace

void SetTransientFor(SDL_Window* window, SDL_Window* owner) {
    Display* display = nullptr;
    Window xwindow = 0;
    Display* ownerDisplay = nullptr;
    Window xowner = 0;
    if (!X11Handles(window, display, xwindow) || !X11Handles(owner, ownerDisplay, xowner)) {
        return;
    }
    XSetTransientForHint(display, xwindow, xowner);
    XFlush(display);
}

void SetLegacyTitle(SDL_Window* window, const std::string& utf8) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Handles(window, display, xwindow)) {
        return;
    }
    std::string text = utf8;
    char* list[] = {text.data()};
    XTextProperty property{};
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) != Success) {
        return;
    }
    XSetWMName(display, xwindow, &property);
    XFree(property.value);
    XFlush(display);
}

} // namespace ui::sdl
