#include "platform/sdl/X11Position.h"

#include "platform/sdl/WindowHints.h"

#include <X11/Xlib.h>

namespace ui::sdl {

std::optional<TPoint> ServerPosition(SDL_Window* window) {
    const std::optional<X11Window> x = X11WindowOf(window);
    if (!x) {
        return std::nullopt;
    }
    int left = 0;
    int top = 0;
    Window child = 0;
    if (!XTranslateCoordinates(x->display, x->window, DefaultRootWindow(x->display), 0, 0, &left,
                               &top, &child)) {
        return std::nullopt;
    }
    return TPoint{left, top};
}

} // namespace ui::sdl
