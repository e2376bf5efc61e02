// xwarp X Y: moves the pointer with XWarpPointer, the way remote desktops, absolute tablets
// and scripts do, which makes no raw device motion (xdotool's moves do).

#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: xwarp X Y\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xwarp: no display\n");
        return 1;
    }
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, std::atoi(argv[1]),
                 std::atoi(argv[2]));
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
