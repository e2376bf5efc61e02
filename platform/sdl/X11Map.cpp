#include "platform/sdl/X11Map.h"

#include "platform/sdl/X11Link.h"

#include <X11/Xlib.h>
#include <algorithm>
#include <cerrno>
#include <poll.h>

namespace ui::x11 {

namespace {

constexpr std::chrono::milliseconds kAskAgain{500};

// Waits until the connection has something to read, or `wait` has passed.
void AwaitInput(Display* display, std::chrono::milliseconds wait) {
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    const int ms = int(std::max<std::chrono::milliseconds::rep>(1, wait.count()));
    while (::poll(&fd, 1, ms) < 0 && errno == EINTR) {
    }
}

} // namespace

bool MapAndWait(const Link& link, unsigned long window, std::chrono::milliseconds patience) {
    Display* display = link.XDisplay();
    if (display == nullptr || window == 0) {
        return false;
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + patience;
    auto askAt = Clock::now();
    // Only this connection's own interest: SDL's selection on the window stays as it is.
    XSelectInput(display, window, StructureNotifyMask);
    bool mapped = false;
    for (;;) {
        if (Clock::now() >= askAt) {
            XMapRaised(display, window);
            XFlush(display);
            askAt = Clock::now() + kAskAgain;
        }
        // Checked after the request has gone out: sending it may already have read the
        // answer off the socket, and a wait on the socket would not see it.
        XEvent e;
        while (XCheckWindowEvent(display, window, StructureNotifyMask, &e)) {
            mapped = mapped || e.type == MapNotify;
        }
        const auto now = Clock::now();
        if (mapped || now >= deadline) {
            break;
        }
        AwaitInput(display, std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::min(deadline, askAt) - now));
    }
    XSelectInput(display, window, NoEventMask);
    XSync(display, False);
    // What came before the selection ended (reparenting, configuring) is of no use here.
    XEvent rest;
    while (XCheckWindowEvent(display, window, StructureNotifyMask, &rest)) {
    }
    return mapped;
}

} // namespace ui::x11
