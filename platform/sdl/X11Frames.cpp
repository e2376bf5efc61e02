#include "platform/sdl/X11Frames.h"

#include "platform/sdl/X11Link.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <algorithm>
#include <bit>
#include <sys/shm.h>
#include <sys/socket.h>
#include <utility>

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

// The error of one request, caught while the connection is synced after it. Xlib's error
// handler takes no context, so the request watched is noted here, for the one moment.
struct WatchedRequest {
    Display* display = nullptr;
    unsigned long serial = 0;
    bool failed = false;
};
WatchedRequest watched;

int NoteFailure(Display* display, XErrorEvent* e) {
    if (display == watched.display && e->serial >= watched.serial) {
        watched.failed = true;
    }
    return 0;
}

// Whether the server has attached the segment; waits for its answer.
bool Attach(Display* display, XShmSegmentInfo& info) {
    watched = {display, NextRequest(display), false};
    const XErrorHandler before = XSetErrorHandler(&NoteFailure);
    const bool sent = XShmAttach(display, &info) != 0;
    XSync(display, False);
    XSetErrorHandler(before);
    const bool attached = sent && !watched.failed;
    watched = {};
    return attached;
}

bool LocalConnection(Display* display) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return ::getsockname(ConnectionNumber(display), reinterpret_cast<sockaddr*>(&address),
                         &length) == 0 &&
           address.ss_family == AF_UNIX;
}

XShmSegmentInfo InfoOf(const SharedSegment& segment) {
    XShmSegmentInfo info{};
    info.shmseg = segment.id;
    info.shmid = segment.shmid;
    info.shmaddr = static_cast<char*>(segment.address);
    info.readOnly = True;
    return info;
}

// An image of 32-bit 0x00RRGGBB pixels where they lie, `pitch` bytes a row. Its byte order is
// ours: Xlib swaps them for a server of the other order. False when Xlib refuses it.
bool Describe(XImage& image, const void* pixels, int width, int height, int pitch) {
    constexpr int order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image = {};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    // Xlib only reads the pixels of an image it puts.
    image.data = static_cast<char*>(const_cast<void*>(pixels));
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
    return XInitImage(&image) != 0;
}

// The server's first read of a segment maps each of its pages, which costs it more than
// taking the same frame through the connection. It reads one pixel of every page now, into
// a pixmap thrown away, while the frame is composed: the first frame then goes out as fast
// as the later ones. Nothing waits for it.
void MapEveryPage(Display* display, const SharedSegment& segment, std::size_t bytes) {
    constexpr int kPage = 4096;
    constexpr std::size_t kMaxRows = 32767;
    const int rows = int(std::min(bytes / kPage, kMaxRows));
    XImage image;
    // The segment seen as a picture one page wide: its first column touches every page.
    if (rows == 0 || !Describe(image, segment.address, kPage / 4, rows, kPage)) {
        return;
    }
    XShmSegmentInfo info = InfoOf(segment);
    image.obdata = reinterpret_cast<char*>(&info);
    const Pixmap column = XCreatePixmap(display, DefaultRootWindow(display), 1, unsigned(rows), 24);
    GC gc = XCreateGC(display, column, 0, nullptr);
    XShmPutImage(display, column, gc, &image, 0, 0, 0, 0, 1, unsigned(rows), False);
    XFreeGC(display, gc);
    XFreePixmap(display, column);
    XFlush(display);
}

// Puts `part` of a frame into the same place of `drawable`; the server reads it from `shared`
// when the frame lies there.
void PutPart(Display* display, Drawable drawable, GC gc, const std::uint32_t* pixels, TSize size,
             int pitch, TRect part, const SharedSegment* shared) {
    XImage image;
    if (!Describe(image, pixels, size.cx, size.cy, pitch)) {
        return;
    }
    const auto w = unsigned(part.Width());
    const auto h = unsigned(part.Height());
    if (shared != nullptr) {
        XShmSegmentInfo info = InfoOf(*shared);
        image.obdata = reinterpret_cast<char*>(&info);
        XShmPutImage(display, drawable, gc, &image, part.left, part.top, part.left, part.top, w, h,
                     False);
        return;
    }
    XPutImage(display, drawable, gc, &image, part.left, part.top, part.left, part.top, w, h);
}

// A picture of `drawable` (depth 24) that shows every pixel as a scale x scale block: it is
// read through a transform from the window's pixels to the frame's, nearest pixel. In 16.16
// fixed point 1/scale is short by less than 1/65536, so every block's pixel centres stay
// inside their frame pixel for frames far wider than a screen.
Picture NearestScaled(Display* display, Drawable drawable, int scale) {
    XRenderPictFormat* format = XRenderFindStandardFormat(display, PictStandardRGB24);
    if (format == nullptr) {
        return 0;
    }
    const Picture picture = XRenderCreatePicture(display, drawable, format, 0, nullptr);
    XTransform transform{};
    transform.matrix[0][0] = XDoubleToFixed(1.0 / scale);
    transform.matrix[1][1] = XDoubleToFixed(1.0 / scale);
    transform.matrix[2][2] = XDoubleToFixed(1.0);
    XRenderSetPictureTransform(display, picture, &transform);
    XRenderSetPictureFilter(display, picture, FilterNearest, nullptr, 0);
    return picture;
}

} // namespace

std::shared_ptr<SharedFrames> SharedFrames::Open(const Link& link) {
    Display* display = link.XDisplay();
    // A remote server cannot see our memory, and over a forwarded connection (ssh) it could
    // attach another machine's segment of the same number.
    if (display == nullptr || !LocalConnection(display) || !XShmQueryExtension(display)) {
        return nullptr;
    }
    if (DefaultDepth(display, DefaultScreen(display)) != 24 || !ThirtyTwoBitPixels(display, 24)) {
        return nullptr;
    }
    return std::make_shared<SharedFrames>(display);
}

std::unique_ptr<SegmentAhead> SegmentAhead::Make(std::size_t bytes) {
    const int shmid = bytes > 0 ? ::shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600) : -1;
    if (shmid < 0) {
        return nullptr;
    }
    void* address = ::shmat(shmid, nullptr, 0);
    ::shmctl(shmid, IPC_RMID, nullptr);
    if (address == reinterpret_cast<void*>(-1)) {
        return nullptr;
    }
    return std::unique_ptr<SegmentAhead>(new SegmentAhead(shmid, address, bytes));
}

SegmentAhead::SegmentAhead(int shmid, void* address, std::size_t bytes)
    : shmid_(shmid), address_(address), bytes_(bytes), prefault_(address, bytes) {}

SegmentAhead::~SegmentAhead() {
    prefault_ = PagePrefault(nullptr, 0); // joined first
    if (address_ != nullptr) {
        ::shmdt(address_);
    }
}

void SharedFrames::Reserve(std::unique_ptr<SegmentAhead> segment) {
    if (segments_.empty()) {
        spare_ = std::move(segment);
    }
}

void* SharedFrames::Allocate(std::size_t bytes) {
    const std::unique_ptr<SegmentAhead> spare = std::move(spare_);
    if (display_ == nullptr || refused_) {
        return nullptr;
    }
    void* address = spare && spare->bytes_ == bytes ? Take(*spare) : nullptr;
    if (address == nullptr && !refused_) {
        address = Create(bytes);
    }
    // The server maps its side only now, while the frame is drawn.
    if (address != nullptr) {
        MapEveryPage(display_, segments_.at(address), bytes);
    }
    return address;
}

bool SharedFrames::AttachAtServer(SharedSegment segment) {
    XShmSegmentInfo info = InfoOf(segment);
    if (!Attach(display_, info)) {
        refused_ = true;
        return false;
    }
    segment.id = info.shmseg;
    segments_.emplace(segment.address, segment);
    return true;
}

void* SharedFrames::Take(SegmentAhead& ahead) {
    if (!AttachAtServer({0, ahead.shmid_, ahead.address_})) {
        return nullptr;
    }
    prefaults_.emplace(ahead.address_, std::move(ahead.prefault_));
    return std::exchange(ahead.address_, nullptr);
}

void* SharedFrames::Create(std::size_t bytes) {
    const int shmid = ::shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shmid < 0) {
        return nullptr; // the system's limits: the heap serves
    }
    void* address = ::shmat(shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        ::shmctl(shmid, IPC_RMID, nullptr);
        return nullptr;
    }
    // Our side's pages are mapped from the end while the frame is drawn from the start.
    prefaults_.try_emplace(address, address, bytes);
    const bool attached = AttachAtServer({0, shmid, address});
    // Both sides have it now (or the server never will): it goes once both let go.
    ::shmctl(shmid, IPC_RMID, nullptr);
    if (!attached) {
        prefaults_.erase(address);
        ::shmdt(address);
        return nullptr;
    }
    return address;
}

bool SharedFrames::Release(void* p) noexcept {
    const auto it = segments_.find(p);
    if (it == segments_.end()) {
        return false;
    }
    if (display_ != nullptr) {
        XShmSegmentInfo info = InfoOf(it->second);
        XShmDetach(display_, &info);
        // The server may still be reading it.
        XSync(display_, False);
    }
    prefaults_.erase(p);
    ::shmdt(p);
    segments_.erase(it);
    return true;
}

const SharedSegment* SharedFrames::Holding(const void* p) const {
    const auto it = segments_.find(p);
    return it == segments_.end() ? nullptr : &it->second;
}

void SharedFrames::Disconnect() noexcept {
    if (display_ == nullptr) {
        return;
    }
    for (const auto& [address, segment] : segments_) {
        XShmSegmentInfo info = InfoOf(segment);
        XShmDetach(display_, &info);
    }
    XSync(display_, False);
    display_ = nullptr;
}

std::optional<FrameTarget> FrameTarget::Open(const Link& link, unsigned long window, int scale) {
    Display* display = link.XDisplay();
    if (display == nullptr || window == 0 || scale < 1) {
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
    Picture picture = 0;
    if (scale > 1) {
        int event = 0;
        int error = 0;
        XRenderPictFormat* format = XRenderQueryExtension(display, &event, &error)
                                        ? XRenderFindVisualFormat(display, a.visual)
                                        : nullptr;
        if (format == nullptr) {
            return std::nullopt;
        }
        picture = XRenderCreatePicture(display, window, format, 0, nullptr);
    }
    GC gc = XCreateGC(display, window, 0, nullptr);
    if (gc == nullptr) {
        if (picture != 0) {
            XRenderFreePicture(display, picture);
        }
        return std::nullopt;
    }
    return FrameTarget(display, window, gc, scale, picture);
}

FrameTarget::FrameTarget(FrameTarget&& other) noexcept
    : display_(other.display_), window_(other.window_), gc_(std::exchange(other.gc_, nullptr)),
      scale_(other.scale_), picture_(std::exchange(other.picture_, 0)),
      staging_(std::exchange(other.staging_, 0)),
      stagingPicture_(std::exchange(other.stagingPicture_, 0)), stagingSize_(other.stagingSize_) {}

FrameTarget::~FrameTarget() {
    if (stagingPicture_ != 0) {
        XRenderFreePicture(display_, stagingPicture_);
        XFreePixmap(display_, staging_);
    }
    if (picture_ != 0) {
        XRenderFreePicture(display_, picture_);
    }
    if (gc_ != nullptr) {
        XFreeGC(display_, gc_);
    }
}

void FrameTarget::Put(const std::uint32_t* pixels, int width, int height, int pitch, TRect part,
                      const SharedFrames* frames) {
    const SharedSegment* shared = frames != nullptr ? frames->Holding(pixels) : nullptr;
    if (scale_ == 1) {
        PutPart(display_, window_, gc_, pixels, {width, height}, pitch, part, shared);
        return;
    }
    const unsigned long source = Staged(pixels, width, height, pitch, part, shared);
    if (source == 0) {
        return;
    }
    // Both pictures in the window's pixels: the transform takes the source's to the frame's.
    const int s = scale_;
    XRenderComposite(display_, PictOpSrc, source, None, picture_, part.left * s, part.top * s, 0, 0,
                     part.left * s, part.top * s, unsigned(part.Width() * s),
                     unsigned(part.Height() * s));
}

unsigned long FrameTarget::Staged(const std::uint32_t* pixels, int width, int height, int pitch,
                                  TRect part, const SharedSegment* shared) {
    if (stagingSize_ != TSize{width, height}) {
        if (stagingPicture_ != 0) {
            XRenderFreePicture(display_, stagingPicture_);
            XFreePixmap(display_, staging_);
            stagingPicture_ = 0;
        }
        stagingSize_ = {};
        staging_ = XCreatePixmap(display_, window_, unsigned(width), unsigned(height), 24);
        stagingPicture_ = NearestScaled(display_, staging_, scale_);
        if (stagingPicture_ == 0) {
            XFreePixmap(display_, staging_);
            return 0;
        }
        stagingSize_ = {width, height};
    }
    PutPart(display_, staging_, gc_, pixels, stagingSize_, pitch, part, shared);
    return stagingPicture_;
}

} // namespace ui::x11
