#include "X11Frames.h"

#include "X11Link.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <bit>

namespace ui::x11 {

namespace {

constexpr unsigned long kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// Whether a ZPixmap of `depth` lays each pixel out in 32 bits on this server.
bool ThirtyTwoBitPixels(Display* display, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool found = false;
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == depth) {
            found = formats[i].bits_per_pixel == 32;
        }
    }
    if (formats != nullptr) {
        XFree(formats);
    }
    return found;
}

} // namespace

std::optional<FrameTarget> FrameTarget::Open(const Link& link, unsigned long window) {
    Display* display = link.XDisplay();
    if (display == nullptr || window == 0) {
        return std::nullopt;
    }
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display, window, &a) || a.visual == nullptr) {
        return std::nullopt;
    }
    // SDL prefers a DirectColor visual where the server has one (for gamma ramps) and gives
    // such a window a colormap that maps every channel value to itself: its pixels are then
    // the same as a TrueColor window's.
    const Visual& v = *a.visual;
    const bool colourClass = v.c_class == TrueColor || v.c_class == DirectColor;
    if (!colourClass || a.depth != 24 || v.red_mask != kRed || v.green_mask != kGreen ||
        v.blue_mask != kBlue || !ThirtyTwoBitPixels(display, a.depth)) {
        return std::nullopt;
    }
    GC gc = XCreateGC(display, window, 0, nullptr);
    if (gc == nullptr) {
        return std::nullopt;
    }
    return FrameTarget(display, window, gc);
}

FrameTarget::FrameTarget(FrameTarget&& other) noexcept
    : display_(other.display_), window_(other.window_), gc_(other.gc_) {
    other.gc_ = nullptr;
}

FrameTarget::~FrameTarget() {
    if (gc_ != nullptr) {
        XFreeGC(display_, gc_);
    }
}

void FrameTarget::Put(const std::uint32_t* pixels, int width, int height, int pitch, TRect part,
                      TPoint at) const {
    // The image describes the pixels where they lie. Its byte order is ours: Xlib swaps them
    // for a server of the other order.
    constexpr int order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    XImage image{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    // Xlib only reads the pixels of an image it puts.
    image.data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels));
    image.byte_order = order;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = order;
    image.bitmap_pad = 32;
    image.depth = 24;
    image.bytes_per_line = pitch;
    image.bits_per_pixel = 32;
    image.red_mask = kRed;
    image.green_mask = kGreen;
    image.blue_mask = kBlue;
    if (!XInitImage(&image)) {
        return;
    }
    XPutImage(display_, window_, gc_, &image, part.left, part.top, at.x, at.y,
              unsigned(part.Width()), unsigned(part.Height()));
}

void FrameTarget::Sync() const {
    XSync(display_, False);
}

} // namespace ui::x11
