// Finding, restoring and activating another process's top-level window, on a private
// Xvfb display, with the window owned by a child process.

#include "ScopedEnv.h"
#include "platform/sdl/X11Link.h"
#include "platform/sdl/X11Windows.h"

#include <csignal>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
// Xlib's macros (None, Bool, Status) would break the test framework's own names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// An Xvfb server of our own, so that focus changes disturb no one else's display.
class PrivateDisplay {
public:
    PrivateDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                     "640x480x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The server may write the number and its newline separately, and dies if the
        // pipe is gone in between: read up to the newline and keep the pipe open.
        readFd_ = fds[0];
        std::string digits;
        pollfd p{readFd_, POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && ::poll(&p, 1, 10000) == 1 && ::read(readFd_, &c, 1) == 1 && c != '\n') {
            digits += c;
        }
        if (c == '\n' && !digits.empty()) {
            name_ = ":" + digits;
        }
    }
    ~PrivateDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (readFd_ >= 0) {
            ::close(readFd_);
        }
    }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    int readFd_ = -1;
    std::string name_;
};

// A child process that shows one window titled `title` and obeys one-letter commands:
// 'i' makes it iconic the way a window manager would (unmapped, WM_STATE Iconic).
class WindowProcess {
public:
    explicit WindowProcess(const std::string& title) {
        int down[2], up[2];
        if (::pipe(down) != 0 || ::pipe(up) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(down[1]);
            ::close(up[0]);
            ::_exit(Run(title, down[0], up[1]));
        }
        ::close(down[0]);
        ::close(up[1]);
        to_ = down[1];
        from_ = up[0];
    }
    ~WindowProcess() {
        Command('q');
        ::close(to_);
        ::close(from_);
        ::waitpid(pid_, nullptr, 0);
    }
    // Sends a command and waits for the child's answer: its window id.
    unsigned long Command(char c) {
        if (::write(to_, &c, 1) != 1) {
            return 0;
        }
        unsigned long id = 0;
        pollfd p{from_, POLLIN, 0};
        if (::poll(&p, 1, 10000) != 1 || ::read(from_, &id, sizeof id) != sizeof id) {
            return 0;
        }
        return id;
    }

private:
    static int Run(const std::string& title, int in, int out) {
        Display* d = XOpenDisplay(nullptr);
        if (!d) {
            return 1;
        }
        const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 100, 80, 0, 0, 0);
        XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False),
                        XInternAtom(d, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
        XMapWindow(d, w);
        XSync(d, False);
        for (char c = 0; ::read(in, &c, 1) == 1 && c != 'q';) {
            if (c == 'i') {
                XUnmapWindow(d, w);
                const Atom wmState = XInternAtom(d, "WM_STATE", False);
                const long state[2] = {IconicState, 0};
                XChangeProperty(d, w, wmState, wmState, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(state), 2);
            }
            XSync(d, False);
            const unsigned long id = w;
            if (::write(out, &id, sizeof id) != sizeof id) {
                break;
            }
        }
        XCloseDisplay(d);
        return 0;
    }
    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
};

bool Mapped(Display* d, Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

TEST(X11Windows, FindsRestoresAndActivatesAnotherProcesssWindow) {
    PrivateDisplay display;
    if (display.Name().empty()) {
        GTEST_SKIP() << "no Xvfb";
    }
    ScopedEnv env;
    env.Set("DISPLAY", display.Name());

    // The caption differs from the bare title only by its two trailing characters.
    const std::string caption = "Skarnvolder \u00A0";
    WindowProcess other(caption);
    const unsigned long id = other.Command('s');
    ASSERT_NE(id, 0u);

    EXPECT_EQ(ui::x11::FindTopLevelByTitle(u"Skarnvolder \u00A0"), id);
    EXPECT_EQ(ui::x11::FindTopLevelByTitle(u"Skarnvolder"), 0u);
    EXPECT_EQ(ui::x11::FindTopLevelByTitle(u"Skarnvolder "), 0u);
    EXPECT_FALSE(ui::x11::IsIconic(id));

    Display* d = XOpenDisplay(nullptr);
    ASSERT_TRUE(d);
    ASSERT_EQ(other.Command('i'), id);
    EXPECT_TRUE(ui::x11::IsIconic(id));
    EXPECT_FALSE(Mapped(d, Window(id)));
    ui::x11::Restore(id);
    XSync(d, False);
    EXPECT_TRUE(Mapped(d, Window(id)));

    ui::x11::Activate(id);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    EXPECT_EQ(focus, Window(id));
    XCloseDisplay(d);

    // A window that has gone away is no error.
    EXPECT_FALSE(ui::x11::IsIconic(0x7FFFFF));
    ui::x11::Restore(0x7FFFFF);
    ui::x11::Activate(0x7FFFFF);
}

TEST(X11Windows, DisplayNamesOfOneDisplayCompareEqual) {
    const struct {
        const char* name;
        const char* normal;
    } cases[] = {
        {":0", ":0"},           {":0.0", ":0"},
        {":12.1", ":12"},       {"unix:3", ":3"},
        {"unix:3.0", ":3"},     {"host:10.0", "host:10"},
        {"[::1]:2", "[::1]:2"}, {"localhost:10", "localhost:10"},
        {"odd", "odd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::x11::NormalDisplayName(c.name), c.normal) << c.name;
    }
}

TEST(X11Windows, WithoutADisplayNothingHappens) {
    ScopedEnv env;
    env.Set("DISPLAY", ":987");
    EXPECT_EQ(ui::x11::FindTopLevelByTitle(u"Skarnvolder \u00A0"), 0u);
    EXPECT_FALSE(ui::x11::IsIconic(1));
    ui::x11::Activate(1);
}

} // namespace
