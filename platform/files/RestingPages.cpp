/*
 * Tracks page-aligned address ranges with one bit per page, and uses those bits to drop pages and
 * map them again. Add merges ranges, GiveBack sets the bits of the pages it drops, and TakeBack
 * walks the same bits. No bit is cleared, so the set only grows. Nothing here locks, so Add and
 * GiveBack must not overlap with another call on the same object.
 */
#include "platform/files/RestingPages.h"

#include <algorithm>

#ifndef _WIN32
#include "platform/files/UniqueFd.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace ui {

RestingPages& ProgramPages() {
    static RestingPages pages;
    return pages;
}

#ifdef _WIN32

void RestingPages::Add(std::span<const std::uint8_t>) {}
void RestingPages::GiveBack() {}
void RestingPages::TakeBack() const {}

#else

namespace {

std::uintptr_t PageSize() {
    static const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    return page;
}

// Calls f(first, count) for each run of set bits.
template <class F> void ForEachRun(const std::vector<bool>& bits, F f) {
    // Bits 0 1 1 0 1 give f(1, 2) and f(4, 1), so neighbouring pages share one system call.
    for (std::size_t i = 0; i < bits.size();) {
        if (!bits[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < bits.size() && bits[end]) {
            ++end;
        }
        f(i, end - i);
        i = end;
    }
}

// The page map's entry: present in this process, and a page of a file (not a private copy).
constexpr std::uint64_t kPresent = 1ull << 63;
constexpr std::uint64_t kFilePage = 1ull << 61;

} // namespace

void RestingPages::Add(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return;
    }
    // The pages that hold any of the bytes: the embedded blocks lie side by side, so the
    // pages they share go too. Neighbouring ranges become one.
    const std::uintptr_t page = PageSize();
    // Rounded outwards: with 4096-byte pages, 4000 bytes at address 5000 cover 4096 to 12288, two
    // pages.
    auto begin = std::uintptr_t(bytes.data()) & ~(page - 1);
    auto end = (std::uintptr_t(bytes.data()) + bytes.size() + page - 1) & ~(page - 1);
    std::vector<bool> remembered;
    for (auto r = ranges_.begin(); r != ranges_.end();) {
        const std::uintptr_t rEnd = r->begin + r->remembered.size() * page;
        // Ranges that merely touch are merged too. Those skipped need no second look: stored
        // ranges never touch each other, so growing over one cannot reach another.
        if (rEnd < begin || r->begin > end) {
            ++r;
            continue;
        }
        const std::uintptr_t newBegin = std::min(begin, r->begin);
        const std::uintptr_t newEnd = std::max(end, rEnd);
        std::vector<bool> merged((newEnd - newBegin) / page);
        // Bits gathered from ranges merged so far are relative to the old begin, so they move
        // before begin changes.
        for (std::size_t i = 0; i < remembered.size(); ++i) {
            merged[(begin - newBegin) / page + i] = remembered[i];
        }
        for (std::size_t i = 0; i < r->remembered.size(); ++i) {
            // Only set bits are copied, so an overlap keeps what either side remembered.
            if (r->remembered[i]) {
                merged[(r->begin - newBegin) / page + i] = true;
            }
        }
        begin = newBegin;
        end = newEnd;
        remembered = std::move(merged);
        r = ranges_.erase(r);
    }
    // Without a merge this creates all bits as false; after one the size already fits.
    remembered.resize((end - begin) / page);
    ranges_.push_back({begin, std::move(remembered)});
}

void RestingPages::GiveBack() {
    const UniqueFd map(::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC));
    if (!map.Valid()) {
        return;
    }
    const std::uintptr_t page = PageSize();
    std::vector<std::uint64_t> entries;
    std::vector<bool> drop;
    for (Range& r : ranges_) {
        const std::size_t pages = r.remembered.size();
        entries.assign(pages, 0);
        const auto want = ssize_t(pages * sizeof(std::uint64_t));
        // The page map has one 8-byte entry per page, indexed by page number: address 0x5000 with
        // 4096-byte pages is read at offset 40. On a short read the range is left alone.
        if (::pread(map.Get(), entries.data(), std::size_t(want), off_t(r.begin / page * 8)) !=
            want) {
            continue;
        }
        drop.assign(pages, false);
        for (std::size_t i = 0; i < pages; ++i) {
            // Both bits are required, because a private copy could not be read back from the file.
            drop[i] = (entries[i] & (kPresent | kFilePage)) == (kPresent | kFilePage);
            if (drop[i]) {
                // Set but never reset here: a page dropped earlier and not read since is absent
                // now, yet must still be taken back.
                r.remembered[i] = true;
            }
        }
        ForEachRun(drop, [&](std::size_t first, std::size_t count) {
            ::madvise(reinterpret_cast<void*>(r.begin + first * page), count * page, MADV_DONTNEED);
        });
    }
}

void RestingPages::TakeBack() const {
    const std::uintptr_t page = PageSize();
    for (const Range& r : ranges_) {
        ForEachRun(r.remembered, [&](std::size_t first, std::size_t count) {
            void* at = reinterpret_cast<void*>(r.begin + first * page);
#ifdef MADV_POPULATE_READ
            if (::madvise(at, count * page, MADV_POPULATE_READ) == 0) {
                // Leaves only the lambda; the next run is still handled.
                return;
            }
#endif
            // An older kernel only reads them ahead; the first read maps them.
            ::madvise(at, count * page, MADV_WILLNEED);
        });
    }
}

#endif

} // namespace ui
