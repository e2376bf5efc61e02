#pragma once
// The backend's own connection to the X server, beside SDL's. It reads the pointer as the
// server knows it: SDL caches the pointer and refreshes it only on raw device motion, so a
// pointer moved by a warp (remote desktops, tablets, scripts) would read where it was. It
// names the display, and it watches the connection: when the server goes away the program
// ends at once (see Termination.h), instead of blocking in a teardown that waits on it.
// Frames go to the windows over it as well (X11Frames.h).
//
// The connection is opened on the watching thread while the program goes on starting; the
// first call that needs it waits for it. SDL has made Xlib safe for threads by then.

#include "platform/base/Types.h"

#include <latch>
#include <optional>
#include <string>
#include <thread>

struct _XDisplay;

namespace ui::x11 {

struct PointerState {
    TPoint pos; // screen pixels
    bool leftHeld = false;
};

class Link {
public:
    Link(); // without a display every call answers nothing
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    std::optional<PointerState> Pointer() const;
    // "host:N" without the screen number, and no host for a local display: two names of
    // one display compare equal. The name the link opens, known without waiting.
    std::string DisplayName() const;
    // The connection itself, once open; null without a display.
    _XDisplay* XDisplay() const;

private:
    void OpenAndWatch();

    std::string name_;
    _XDisplay* display_ = nullptr; // set before opened_ counts down
    mutable std::latch opened_{1};
    int stopPipe_[2] = {-1, -1};
    std::thread watch_;
};

// A display name as Link::DisplayName gives it.
std::string NormalDisplayName(const std::string& name);

// Xlib's answer to a lost connection becomes the program's prompt end; its own answer runs
// the exit handlers, and the window system's teardown there waits for ever on the dead link.
// A failed request (a window another client or the window manager destroyed meanwhile) is
// no reason to end: Xlib's default answer to it is exit(1).
void InstallErrorHandlers();

} // namespace ui::x11
