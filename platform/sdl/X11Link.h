#pragma once
// The backend's own connection to the X server, beside SDL's. It reads the pointer as the
// server knows it: SDL caches the pointer and refreshes it only on raw device motion, so a
// pointer moved by a warp (remote desktops, tablets, scripts) would read where it was. It
// names the display, and it watches the connection: when the server goes away the program
// ends at once (see Termination.h), instead of blocking in a teardown that waits on it.
// Frames go to the windows over it as well (X11Frames.h).

#include "Types.h"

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
    // one display compare equal.
    std::string DisplayName() const;
    // The connection itself; null without a display.
    _XDisplay* XDisplay() const { return display_; }

private:
    void Watch(int connection) const;

    _XDisplay* display_ = nullptr;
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
