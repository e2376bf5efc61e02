#pragma once
// A window that takes the layer's frames straight from their pixels (0x00RRGGBB rows), put
// over the backend's own X connection. SDL's window surface would hold every pixel a second
// time, shared with the server; where the window's visual takes the frame's pixels as they
// are, that copy is never made. On a local server the frames themselves are kept in memory
// the server reads (SharedFrames), which saves it the copy through the connection. A window
// shown scaled up gets the frame's own pixels as well, and the server blows them up (the
// render extension, nearest pixel): the connection and the program carry no scaled copy.

#include "platform/base/PixelStore.h"
#include "platform/base/Types.h"
#include "platform/sdl/PagePrefault.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

struct _XDisplay;
struct _XGC;

namespace ui::x11 {

class Link;

// A block of memory the server has attached as well.
struct SharedSegment {
    unsigned long id = 0; // the server's name for it
    int shmid = -1;
    void* address = nullptr;
};

// Frame memory made before the display is known: our side of a segment only, already marked
// for removal (Linux lets the server attach a marked segment still), its pages mapped on a
// thread meanwhile. Let go when dropped, unless a frame has taken it (SharedFrames::Reserve).
class SegmentAhead {
public:
    // Nothing when the system has no segment of that size to give.
    static std::unique_ptr<SegmentAhead> Make(std::size_t bytes);
    SegmentAhead(const SegmentAhead&) = delete;
    SegmentAhead& operator=(const SegmentAhead&) = delete;
    ~SegmentAhead();

private:
    friend class SharedFrames;
    SegmentAhead(int shmid, void* address, std::size_t bytes);

    int shmid_;
    void* address_; // null once taken
    std::size_t bytes_;
    PagePrefault prefault_;
};

// Frame memory shared with the server, one segment per frame. Every segment is removed from
// the system as soon as both sides have it, so none outlives the program however it ends.
class SharedFrames final : public PixelStore {
public:
    // Null unless the server can read frames from our memory: it has the shared-memory
    // extension, it is on this machine (a local socket), and its screen takes 32-bit pixels
    // of depth 24 as the frames hold them.
    static std::shared_ptr<SharedFrames> Open(const Link& link);
    explicit SharedFrames(_XDisplay* display) : display_(display) {}
    SharedFrames(const SharedFrames&) = delete;
    SharedFrames& operator=(const SharedFrames&) = delete;

    // For the first frame if it has the segment's size: the server attaches it then. Any
    // other first frame lets it go.
    void Reserve(std::unique_ptr<SegmentAhead> segment);
    // Null when the system has no segment to give or the server cannot attach it (then it is
    // not asked again).
    void* Allocate(std::size_t bytes) override;
    bool Release(void* p) noexcept override;
    // The segment that begins at `p`; null when none does.
    const SharedSegment* Holding(const void* p) const;
    // The server lets go of every segment: called before the connection closes. The frames
    // keep their memory until they release it.
    void Disconnect() noexcept;

private:
    void* Create(std::size_t bytes);
    void* Take(SegmentAhead& ahead);
    // Whether the server attached it: then it is held, else no segment is asked for again.
    bool AttachAtServer(SharedSegment segment);

    _XDisplay* display_; // null once disconnected
    bool refused_ = false;
    std::unique_ptr<SegmentAhead> spare_;
    std::map<const void*, SharedSegment> segments_;
    std::map<const void*, PagePrefault> prefaults_; // joined before their segment goes
};

class FrameTarget {
public:
    // Nothing when the link has no display or the window's visual wants other pixels than
    // 32-bit 0x00RRGGBB (a server of another depth, a palette), nor, at a `scale` above 1,
    // when the server has no render extension. Asks the server: the window must be known to
    // it (mapped).
    static std::optional<FrameTarget> Open(const Link& link, unsigned long window, int scale);
    FrameTarget(FrameTarget&& other) noexcept;
    FrameTarget& operator=(FrameTarget&&) = delete;
    FrameTarget(const FrameTarget&) = delete;
    ~FrameTarget();

    // Shows `part` of a width x height frame (rows `pitch` bytes apart) at its place in the
    // window, each pixel a scale x scale block. The server reads the pixels in place where
    // `frames` holds them. They may change again only once the link is synced (ServerClock).
    void Put(const std::uint32_t* pixels, int width, int height, int pitch, TRect part,
             const SharedFrames* frames);

private:
    FrameTarget(_XDisplay* display, unsigned long window, _XGC* gc, int scale,
                unsigned long picture)
        : display_(display), window_(window), gc_(gc), scale_(scale), picture_(picture) {}
    // The server's copy of the frame at its own size, with `part` brought up to date (read
    // from `shared` where the frame lies there), as a picture seen scale times larger; 0 when
    // the server cannot make one.
    unsigned long Staged(const std::uint32_t* pixels, int width, int height, int pitch, TRect part,
                         const SharedSegment* shared);

    _XDisplay* display_;
    unsigned long window_;
    _XGC* gc_; // null once moved from
    int scale_;
    unsigned long picture_;     // the window as a picture, when scaled
    unsigned long staging_ = 0; // a pixmap of the last staged frame's size, and its picture
    unsigned long stagingPicture_ = 0;
    TSize stagingSize_;
};

} // namespace ui::x11
