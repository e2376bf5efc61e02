#include "platform/sdl/X11Windows.h"

#include "platform/base/Utf.h"
#include "platform/sdl/X11Link.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::x11 {

namespace {

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// One display connection for one call. Errors (a window that vanished meanwhile) are
// ignored while it lives instead of ending the program, Xlib's default.
class Connection {
public:
    Connection() : display_(XOpenDisplay(nullptr)) {
        if (display_) {
            previous_ = XSetErrorHandler(&IgnoreErrors);
        }
    }
    ~Connection() {
        if (display_) {
            XSync(display_, False); // errors of our requests arrive while we ignore them
            XSetErrorHandler(previous_);
            XCloseDisplay(display_);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* get() const { return display_; }
    Atom Intern(const char* name) const { return XInternAtom(display_, name, False); }

private:
    Display* display_;
    XErrorHandler previous_ = nullptr;
};

struct XFreeDeleter {
    void operator()(void* p) const { XFree(p); }
};

// A property's items, bounded in size; nullopt when missing or of another type.
std::optional<std::vector<unsigned long>> Property32(const Connection& c, Window w, Atom name,
                                                     Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(c.get(), w, name, 0, 1024, False, type, &actualType, &format, &count,
                           &after, &data) != Success) {
        return std::nullopt;
    }
    std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
    if (actualType != type || format != 32 || !data) {
        return std::nullopt;
    }
    const auto* items = reinterpret_cast<const unsigned long*>(data); // Xlib's 32-bit format
    return std::vector<unsigned long>(items, items + count);
}

std::optional<std::string> Utf8Name(const Connection& c, Window w) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(c.get(), w, c.Intern("_NET_WM_NAME"), 0, 4096, False,
                           c.Intern("UTF8_STRING"), &actualType, &format, &count, &after,
                           &data) == Success &&
        data) {
        std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
        if (format == 8 && actualType == c.Intern("UTF8_STRING")) {
            return std::string(reinterpret_cast<const char*>(data), count);
        }
    }
    // Older clients set only WM_NAME (STRING or compound text).
    XTextProperty prop{};
    if (!XGetWMName(c.get(), w, &prop) || !prop.value) {
        return std::nullopt;
    }
    std::unique_ptr<unsigned char, XFreeDeleter> ownedValue(prop.value);
    char** list = nullptr;
    int items = 0;
    if (Xutf8TextPropertyToTextList(c.get(), &prop, &list, &items) != Success || !list) {
        return std::nullopt;
    }
    std::optional<std::string> name;
    if (items > 0 && list[0]) {
        name = list[0];
    }
    XFreeStringList(list);
    return name;
}

// Top-level windows as a window manager may have framed them: the children of the root,
// and, below a frame, the first level that carries a name.
Window Search(const Connection& c, Window w, const std::string& title, int depth) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(c.get(), w, &root, &parent, &children, &count)) {
        return 0;
    }
    std::unique_ptr<Window, XFreeDeleter> owned(children);
    for (unsigned int i = 0; i < count; ++i) {
        if (const auto name = Utf8Name(c, children[i]); name && *name == title) {
            return children[i];
        }
    }
    if (depth > 0) {
        for (unsigned int i = 0; i < count; ++i) {
            if (const Window found = Search(c, children[i], title, depth - 1)) {
                return found;
            }
        }
    }
    return 0;
}

void SendToRoot(const Connection& c, Window w, Atom message, long a0, long a1, long a2) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = message;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = a0;
    ev.xclient.data.l[1] = a1;
    ev.xclient.data.l[2] = a2;
    XSendEvent(c.get(), DefaultRootWindow(c.get()), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

bool IsShown(const Connection& c, Window w) {
    XWindowAttributes attrs{};
    return XGetWindowAttributes(c.get(), w, &attrs) && attrs.map_state == IsViewable;
}

constexpr char kMark[] = "_SKARNVOLDER_RUNNING";

} // namespace

void MarkDisplay(const Link& link) {
    Display* d = link.XDisplay();
    if (d == nullptr) {
        return;
    }
    // Never mapped: it only holds the selection.
    const Window holder = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, XInternAtom(d, kMark, False), holder, CurrentTime);
    XFlush(d);
}

bool DisplayMarked(const Link& link) {
    Display* d = link.XDisplay();
    return d != nullptr && XGetSelectionOwner(d, XInternAtom(d, kMark, False)) != None;
}

ForeignWindow FindTopLevelByTitle(const std::u16string& title) {
    const Connection c;
    if (!c.get() || title.empty()) {
        return 0;
    }
    return Search(c, DefaultRootWindow(c.get()), ToUtf8(title), 2);
}

bool IsIconic(ForeignWindow w) {
    const Connection c;
    if (!c.get() || w == 0) {
        return false;
    }
    const Window win = Window(w);
    if (IsShown(c, win)) {
        return false;
    }
    const Atom wmState = c.Intern("WM_STATE");
    if (const auto state = Property32(c, win, wmState, wmState); state && !state->empty()) {
        return (*state)[0] == IconicState;
    }
    const auto net = Property32(c, win, c.Intern("_NET_WM_STATE"), XA_ATOM);
    const Atom hidden = c.Intern("_NET_WM_STATE_HIDDEN");
    return net && std::find(net->begin(), net->end(), hidden) != net->end();
}

void Restore(ForeignWindow w) {
    const Connection c;
    if (!c.get() || w == 0) {
        return;
    }
    // Mapping an iconic window asks the window manager to show it again (ICCCM); without
    // one it simply appears.
    XMapRaised(c.get(), Window(w));
}

void Activate(ForeignWindow w) {
    const Connection c;
    if (!c.get() || w == 0) {
        return;
    }
    const Window win = Window(w);
    // Source 2: a request on the user's behalf, which window managers honour.
    SendToRoot(c, win, c.Intern("_NET_ACTIVE_WINDOW"), 2, CurrentTime, 0);
    XRaiseWindow(c.get(), win);
    if (IsShown(c, win)) {
        XSetInputFocus(c.get(), win, RevertToParent, CurrentTime);
    }
}

} // namespace ui::x11
