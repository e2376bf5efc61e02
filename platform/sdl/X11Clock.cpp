#include "platform/sdl/X11Clock.h"

#include "platform/sdl/X11Link.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ui::x11 {

namespace {

Bool IsPropertyNotifyOf(Display*, XEvent* e, XPointer window) {
    return e->type == PropertyNotify && e->xproperty.window == *reinterpret_cast<Window*>(window);
}

} // namespace

ServerClock::ServerClock(const Link& link) : link_(link) {}

ServerClock::~ServerClock() {
    if (window_ != 0) {
        Display* display = link_.XDisplay();
        XDestroyWindow(display, window_);
        XFlush(display);
    }
}

std::optional<std::uint32_t> ServerClock::SyncStamped() {
    Display* display = link_.XDisplay();
    if (display == nullptr) {
        return std::nullopt;
    }
    if (window_ == 0) {
        // A change of this window's property is answered with an event stamped by the
        // server, and with nothing else.
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        window_ = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, InputOnly,
                                CopyFromParent, CWEventMask, &attributes);
    }
    // Any predefined atom names the property on a window no one else looks at; one of our
    // own would cost a round trip to intern.
    XChangeProperty(display, window_, XA_INTEGER, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
    // Once synced the event is here, unless the server refused the window (out of memory):
    // then there is none, and no wait for it.
    XSync(display, False);
    XEvent e;
    std::optional<std::uint32_t> stamp;
    Window window = window_;
    while (XCheckIfEvent(display, &e, &IsPropertyNotifyOf, reinterpret_cast<XPointer>(&window))) {
        stamp = std::uint32_t(e.xproperty.time);
    }
    return stamp;
}

} // namespace ui::x11
