#pragma once
// Maps a new block of shared memory into this process on a thread of its own, from the
// block's end towards its start, while the caller writes it from the start: a fresh segment
// would otherwise take one page fault per page on the thread that draws the first frame.
// The thread is joined when the object goes, so the block may be unmapped after that. Where
// the kernel has no such request, or no thread can be started, nothing changes.

#include <cstddef>
#include <thread>

namespace ui::x11 {

class PagePrefault {
public:
    PagePrefault(void* address, std::size_t bytes);
    PagePrefault(PagePrefault&&) noexcept = default;
    PagePrefault& operator=(PagePrefault&&) noexcept = default;

private:
    std::jthread thread_;
};

} // namespace ui::x11
