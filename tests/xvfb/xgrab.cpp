// xgrab X Y W H SCALE: the screen's pixels (X, Y, W x H) as a binary PPM on stdout, one pixel
// of every SCALE x SCALE block. It reads only that rectangle from the server, so it stays
// quick on a large screen, where a whole-screen grab takes a visible figure's lifetime.
// The test servers run at depth 24: red, green and blue are the three low bytes.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: xgrab X Y W H SCALE\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const int w = std::atoi(argv[3]);
    const int h = std::atoi(argv[4]);
    const int scale = std::atoi(argv[5]);
    if (w <= 0 || h <= 0 || scale <= 0) {
        std::fprintf(stderr, "xgrab: empty rectangle\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xgrab: no display\n");
        return 1;
    }
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, unsigned(w), unsigned(h),
                              AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fprintf(stderr, "xgrab: the rectangle is not on the screen\n");
        XCloseDisplay(display);
        return 1;
    }
    const int outW = w / scale;
    const int outH = h / scale;
    std::vector<unsigned char> out;
    out.reserve(std::size_t(outW) * std::size_t(outH) * 3);
    for (int row = 0; row < outH; ++row) {
        for (int col = 0; col < outW; ++col) {
            const unsigned long p = XGetPixel(image, col * scale, row * scale);
            out.push_back((unsigned char)((p & image->red_mask) >> 16));
            out.push_back((unsigned char)((p & image->green_mask) >> 8));
            out.push_back((unsigned char)(p & image->blue_mask));
        }
    }
    std::printf("P6\n%d %d\n255\n", outW, outH);
    std::fwrite(out.data(), 1, out.size(), stdout);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
