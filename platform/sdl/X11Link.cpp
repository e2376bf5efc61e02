#include "platform/sdl/X11Link.h"

#include "platform/files/Termination.h"

#include <X11/Xlib.h>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace ui::x11 {

namespace {

constexpr const char* kLost = "the connection to the display was lost";

int OnIoError(Display*) {
    termination::EndProgram(kLost);
}

int IgnoreFailedRequest(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

Link::Link() : name_(XDisplayName(nullptr)) {
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0) {
        opened_.count_down();
        return;
    }
    try {
        watch_ = std::thread([this] { OpenAndWatch(); });
    } catch (...) {
        opened_.count_down();
        throw;
    }
}

Link::~Link() {
    if (watch_.joinable()) {
        const char stop = 0;
        while (::write(stopPipe_[1], &stop, 1) < 0 && errno == EINTR) {
        }
        watch_.join();
    }
    for (const int fd : stopPipe_) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

_XDisplay* Link::XDisplay() const {
    opened_.wait();
    return display_;
}

void Link::OpenAndWatch() {
    display_ = XOpenDisplay(name_.c_str());
    opened_.count_down();
    if (display_ == nullptr) {
        return;
    }
    // Only the hang-up is asked for: the events and replies on the connection are Xlib's.
    pollfd fds[2] = {{ConnectionNumber(display_), POLLRDHUP, 0}, {stopPipe_[0], POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (fds[1].revents != 0) {
            return;
        }
        if (fds[0].revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) {
            termination::EndProgram(kLost);
        }
    }
}

std::optional<PointerState> Link::Pointer() const {
    Display* display = XDisplay();
    if (display == nullptr) {
        return std::nullopt;
    }
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX,
                       &winY, &mask)) {
        return std::nullopt; // the pointer is on another screen
    }
    return PointerState{{rootX, rootY}, (mask & Button1Mask) != 0};
}

std::string Link::DisplayName() const {
    return name_.empty() ? std::string() : NormalDisplayName(name_);
}

std::string NormalDisplayName(const std::string& name) {
    const std::size_t colon = name.rfind(':');
    if (colon == std::string::npos) {
        return name;
    }
    std::string host = name.substr(0, colon);
    if (host == "unix") {
        host.clear();
    }
    std::string number = name.substr(colon + 1);
    if (const std::size_t dot = number.find('.'); dot != std::string::npos) {
        number.erase(dot);
    }
    return host + ":" + number;
}

void InstallErrorHandlers() {
    XSetIOErrorHandler(&OnIoError);
    XSetErrorHandler(&IgnoreFailedRequest);
}

} // namespace ui::x11
