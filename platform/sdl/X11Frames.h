#pragma once
// A window that takes the layer's frames straight from their pixels (0x00RRGGBB rows), put
// over the backend's own X connection. SDL's window surface would hold every pixel a second
// time, shared with the server; where the window's visual takes the frame's pixels as they
// are, that copy is never made.

#include "Types.h"

#include <cstdint>
#include <optional>

struct _XDisplay;
struct _XGC;

namespace ui::x11 {

class Link;

class FrameTarget {
public:
    // Nothing when the link has no display or the window's visual wants other pixels than
    // 32-bit 0x00RRGGBB (a server of another depth, a palette). Asks the server: the window
    // must be known to it (mapped).
    static std::optional<FrameTarget> Open(const Link& link, unsigned long window);
    FrameTarget(FrameTarget&& other) noexcept;
    FrameTarget& operator=(FrameTarget&&) = delete;
    FrameTarget(const FrameTarget&) = delete;
    ~FrameTarget();

    // Puts `part` of a width x height picture (rows `pitch` bytes apart) into the window with
    // its top-left corner at `at`. Sync returns once the server has everything put so far.
    void Put(const std::uint32_t* pixels, int width, int height, int pitch, TRect part,
             TPoint at) const;
    void Sync() const;

private:
    FrameTarget(_XDisplay* display, unsigned long window, _XGC* gc)
        : display_(display), window_(window), gc_(gc) {}

    _XDisplay* display_;
    unsigned long window_;
    _XGC* gc_; // null once moved from
};

} // namespace ui::x11
