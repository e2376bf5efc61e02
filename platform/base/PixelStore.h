#pragma once
// Memory for a window's frame that a backend shares with its window system, so that the
// server reads the frame's own pixels and no copy of them is made to hand them over.

#include <cstddef>

namespace ui {

class PixelStore {
public:
    virtual ~PixelStore() = default;

    // `bytes` of zeroed memory, or null when the store has none to give: the heap serves then.
    // Throws only std::bad_alloc.
    virtual void* Allocate(std::size_t bytes) = 0;
    // False when `p` is not the store's (it came from the heap).
    virtual bool Release(void* p) noexcept = 0;
};

} // namespace ui
