#include "X11Clock.h"

#include "X11Link.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ui::x11 {

namespace {

Bool IsPropertyNotifyOf(Display*, XEvent* e, XPointer window) {
    return e->type == PropertyNotify && e->xproperty.window == *reinterpret_cast<Window*>(window);
}

} // namespace

std::optional<std::uint32_t> ServerTimeNow(const Link& link) {
    Display* display = link.XDisplay();
    if (display == nullptr) {
        return std::nullopt;
    }
    // A window of this connection alone, never mapped: a change of its property is answered
    // with an event stamped by the server, and with nothing else.
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, InputOnly,
                                  CopyFromParent, CWEventMask, &attributes);
    if (window == 0) {
        return std::nullopt;
    }
    const Atom atom = XInternAtom(display, "SKARNVOLDER_CLOCK", False);
    XChangeProperty(display, window, atom, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
    // Once synced the event is here, unless the server refused the window (out of memory):
    // then there is none, and no wait for it.
    XSync(display, False);
    XEvent e;
    const bool stamped =
        XCheckIfEvent(display, &e, &IsPropertyNotifyOf, reinterpret_cast<XPointer>(&window));
    XDestroyWindow(display, window);
    XFlush(display);
    if (!stamped) {
        return std::nullopt;
    }
    return std::uint32_t(e.xproperty.time);
}

} // namespace ui::x11
