/*
 * The setters here share one path: resolve the SDL window to its display and X window id, return
 * with nothing sent if that fails, else write a single property and flush. The requests go out on
 * SDL's own connection, so they keep their order with SDL's. No state is held between calls, and a
 * property the server refuses is not reported to the caller.
 */
#include "platform/sdl/WindowHints.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ui::sdl {

namespace {
bool X11Handles(SDL_Window* window, Display*& display, Window& xwindow) {
    const std::optional<X11Window> x = X11WindowOf(window);
    if (!x) {
        return false;
    }
    display = x->display;
    xwindow = x->window;
    return true;
}
} // namespace

std::optional<X11Window> X11WindowOf(SDL_Window* window) {
    if (window == nullptr) {
        return std::nullopt;
    }
    SDL_SysWMinfo info;
    // SDL reads this version to learn which struct layout the caller was built with, so it must be
    // filled in before the query.
    SDL_VERSION(&info.version);
    // The subsystem is tested before the x11 member is read, because info.info is a union.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr) {
        return std::nullopt;
    }
    return X11Window{info.info.x11.display, info.info.x11.window};
}

void SetTransientFor(SDL_Window* window, SDL_Window* owner) {
    Display* display = nullptr;
    Window xwindow = 0;
    Display* ownerDisplay = nullptr;
    Window xowner = 0;
    if (!X11Handles(window, display, xwindow) || !X11Handles(owner, ownerDisplay, xowner)) {
        return;
    }
    // Xlib only queues this; without the flush it could sit in the buffer until a later call sends
    // it.
    XSetTransientForHint(display, xwindow, xowner);
    XFlush(display);
}

void SetBorderless(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Handles(window, display, xwindow)) {
        return;
    }
    // The Motif hints: flags (decorations given), functions, decorations (none), input mode,
    // status; Xlib passes 32-bit items as long.
    constexpr unsigned long kDecorationsGiven = 1UL << 1;
    // The array is {2, 0, 0, 0, 0}: bit 1 makes the third item count, and its zero means no
    // decorations. The zero for functions is ignored, its own bit being clear.
    const long hints[5] = {long(kDecorationsGiven), 0, 0, 0, 0};
    // False creates the atom when nobody has named it yet, so the hint is there for a window
    // manager that starts later.
    const Atom name = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, xwindow, name, name, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
    XFlush(display);
}

void SetIcon(SDL_Window* window, const std::vector<long>& netWmIcon) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (netWmIcon.empty() || !X11Handles(window, display, xwindow)) {
        return;
    }
    // Format 32 takes an array of long whatever its width, and the length counts items, not bytes:
    // one 16x16 image is 2 + 256 = 258.
    XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(netWmIcon.data()),
                    int(netWmIcon.size()));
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
    // Xlib allocated the value, and XSetWMName has already copied it into the request, so it can
    // go before the flush.
    XFree(property.value);
    XFlush(display);
}

} // namespace ui::sdl
