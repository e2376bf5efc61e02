#include "platform/files/Resources.h"

#include "platform/files/RestingPages.h"

#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace ui {

namespace {

// The installed table; a span, because the entries are the program's own constant data.
std::span<const ResourceEntry>& Table() {
    static std::span<const ResourceEntry> table;
    return table;
}

ResourcePages& Pages() {
    static ResourcePages pages = ResourcePages::Kept;
    return pages;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

bool SameName(std::string_view stored, std::string_view asked) {
    if (stored.size() != asked.size()) {
        return false;
    }
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (Upper(stored[i]) != Upper(asked[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

void SetResourceTable(std::span<const ResourceEntry> table, ResourcePages pages) {
    Table() = table;
    Pages() = pages;
    if (pages == ResourcePages::MappedFromProgram) {
        for (const ResourceEntry& e : table) {
            ProgramPages().Add({e.data, e.size});
        }
    }
}

std::span<const std::uint8_t> FindResource(std::string_view name, ResourceType type) {
    for (const ResourceEntry& e : Table()) {
        if (e.type == type && e.name && e.data && SameName(e.name, name)) {
            return {e.data, e.size};
        }
    }
    return {};
}

#ifdef _WIN32
// Windows takes clean pages of the program's image out of the working set by itself when
// memory is wanted; there is no call to give them back at once.
void ReleaseResourcePages(std::span<const std::uint8_t>) {}
#else
void ReleaseResourcePages(std::span<const std::uint8_t> resource) {
    // Only clean pages of a read-only file mapping may be dropped: anywhere else (a test's
    // fixture on the heap) MADV_DONTNEED would zero the data.
    if (Pages() != ResourcePages::MappedFromProgram || resource.empty()) {
        return;
    }
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto begin = (std::uintptr_t(resource.data()) + page - 1) & ~(page - 1);
    const auto end = (std::uintptr_t(resource.data()) + resource.size()) & ~(page - 1);
    if (end > begin) {
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }
}
#endif

} // namespace ui
