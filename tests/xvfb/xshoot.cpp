// xshoot BEFORE.ppm X Y SCALE SECONDS PLACE...: waits until a Grum stands at one of the
// places and clicks it at once. BEFORE.ppm is the band of the scene that holds the places, one
// pixel per game pixel (as xgrab gives it), taken while no figure stood there; X Y is its
// top-left corner on the screen, every game pixel SCALE x SCALE screen pixels; each PLACE
// "PX,PY" is the top-left corner of an 82 x 102 figure place inside the band. Prints the
// screen point it clicked; exits 1 when no Grum came within SECONDS.
//
// A shell loop of grabs and image tools takes up to a second a look on a loaded machine, as
// long as a figure stays up; this looks every few milliseconds and clicks through XTEST in
// the same moment.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kPlaceW = 82, kPlaceH = 102;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

struct Band {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb at(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

bool ReadPpm(const char* path, Band& band) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> band.width >> band.height >> max;
    in.get();
    if (!in || magic != "P6" || max != 255 || band.width <= 0 || band.height <= 0) {
        return false;
    }
    std::vector<unsigned char> bytes(std::size_t(band.width) * std::size_t(band.height) * 3);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!in) {
        return false;
    }
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        band.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
    }
    return true;
}

bool Grab(Display* display, int x, int y, int scale, Band& band) {
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, unsigned(band.width * scale),
                  unsigned(band.height * scale), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    band.pixels.clear();
    for (int row = 0; row < band.height; ++row) {
        for (int col = 0; col < band.width; ++col) {
            const unsigned long p = XGetPixel(image, col * scale, row * scale);
            band.pixels.push_back({int((p & image->red_mask) >> 16),
                                   int((p & image->green_mask) >> 8), int(p & image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return true;
}

struct Point {
    int x, y;
};

// The band point in the middle of the pixels a Grum changed at the place (blue below red or
// green, the colours the game's hit test counts), or nothing while no Grum stands there: Santa
// shows a red coat, the tourist a green jacket, the snowman cream.
bool GrumAt(const Band& before, const Band& now, Point place, Point& hit) {
    std::vector<Point> changed;
    int red = 0, green = 0, bright = 0;
    for (int y = place.y; y < place.y + kPlaceH && y < now.height; ++y) {
        for (int x = place.x; x < place.x + kPlaceW && x < now.width; ++x) {
            const Rgb c = now.at(x, y);
            if (c == before.at(x, y) || (c.b >= c.r && c.b >= c.g)) {
                continue;
            }
            changed.push_back({x, y});
            red += c.r > 140 && c.g < 90 && c.b < 90;
            green += c.g > c.r + 20 && c.g > c.b + 20;
            bright += c.r > 200 && c.g > 190 && c.b > 150;
        }
    }
    const double n = double(changed.size());
    if (changed.empty() || red >= n / 20 || green >= n / 20 || bright >= n * 0.4) {
        return false;
    }
    hit = changed[changed.size() / 2];
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: xshoot BEFORE.ppm X Y SCALE SECONDS PLACE...\n");
        return 2;
    }
    Band before;
    if (!ReadPpm(argv[1], before)) {
        std::fprintf(stderr, "xshoot: %s is no binary PPM\n", argv[1]);
        return 2;
    }
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    const int scale = std::atoi(argv[4]);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[5]));
    std::vector<Point> places;
    for (int i = 6; i < argc; ++i) {
        Point p{};
        if (std::sscanf(argv[i], "%d,%d", &p.x, &p.y) != 2 || p.x < 0 || p.y < 0) {
            std::fprintf(stderr, "xshoot: place '%s' is not X,Y\n", argv[i]);
            return 2;
        }
        places.push_back(p);
    }
    if (scale <= 0) {
        std::fprintf(stderr, "xshoot: scale must be positive\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xshoot: no display\n");
        return 1;
    }
    Band now = before;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!Grab(display, x, y, scale, now)) {
            std::fprintf(stderr, "xshoot: the band is not on the screen\n");
            XCloseDisplay(display);
            return 1;
        }
        for (const Point place : places) {
            Point hit{};
            if (GrumAt(before, now, place, hit)) {
                const int sx = x + scale * hit.x + scale / 2;
                const int sy = y + scale * hit.y + scale / 2;
                XTestFakeMotionEvent(display, -1, sx, sy, CurrentTime);
                XTestFakeButtonEvent(display, 1, True, CurrentTime);
                XTestFakeButtonEvent(display, 1, False, CurrentTime);
                XSync(display, False);
                std::printf("%d %d\n", sx, sy);
                XCloseDisplay(display);
                return 0;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XCloseDisplay(display);
    return 1;
}
