#include "platform/sdl/PagePrefault.h"

#include <sys/mman.h>
#include <system_error>
#include <unistd.h>

namespace ui::x11 {

PagePrefault::PagePrefault(void* address, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0 || bytes < std::size_t(page)) {
        return;
    }
    try {
        thread_ =
            std::jthread([start = static_cast<char*>(address), bytes, page = std::size_t(page)] {
                // Pieces of 32 pages: the writer coming the other way soon meets mapped pages,
                // and a piece it has already written costs only a look at the page table.
                const std::size_t piece = 32 * page;
                for (std::size_t end = bytes / page * page; end > 0;) {
                    const std::size_t begin = end > piece ? end - piece : 0;
                    if (::madvise(start + begin, end - begin, MADV_POPULATE_WRITE) != 0) {
                        return;
                    }
                    end = begin;
                }
            });
    } catch (const std::system_error&) {
        // No thread to spare: the writer maps the pages itself.
    }
#else
    (void)address;
    (void)bytes;
#endif
}

} // namespace ui::x11
