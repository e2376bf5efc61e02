/*
 * Checks that prefaulting a shared memory segment maps its whole pages into this process without
 * changing their contents. The test writes one page, runs the prefault to its end, then compares
 * the resident size from smaps and samples bytes. It is skipped where a one-page probe shows that
 * the kernel cannot populate pages on request.
 */
#include "platform/sdl/PagePrefault.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>

namespace {

// Kilobytes of the mapping at `address` that this process has mapped, from its smaps.
long ResidentKb(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    std::string line;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream head(line);
        // Only a mapping's header line parses as two hex numbers joined by a dash; a line such as
        // Rss: fails at once. The end address is exclusive.
        if (head >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= wanted && wanted < to;
            continue;
        }
        if (inside && line.rfind("Rss:", 0) == 0) {
            return std::stol(line.substr(4));
        }
    }
    // Being below any expected size, -1 fails the comparisons.
    return -1;
}

bool KernelPopulates() {
#ifdef MADV_POPULATE_WRITE
    // Headers may define the flag while the running kernel refuses it, so one page is tried for
    // real.
    const long page = ::sysconf(_SC_PAGESIZE);
    void* probe = ::mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const bool ok = probe != MAP_FAILED && ::madvise(probe, page, MADV_POPULATE_WRITE) == 0;
    if (probe != MAP_FAILED) {
        ::munmap(probe, page);
    }
    return ok;
#else
    return false;
#endif
}

TEST(PagePrefault, MapsEveryWholePageOfASharedSegmentAndKeepsWhatIsWritten) {
    if (!KernelPopulates()) {
        GTEST_SKIP() << "the kernel maps no pages on request";
    }
    const long page = ::sysconf(_SC_PAGESIZE);
    // With 4096-byte pages this is 2867300 bytes, and the check after the prefault asks for at
    // least 2800 kB, leaving the part page out.
    const std::size_t bytes = 700 * std::size_t(page) + 100; // a part page at the end
    const int id = ::shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    ASSERT_GE(id, 0);
    void* address = ::shmat(id, nullptr, 0);
    ::shmctl(id, IPC_RMID, nullptr);
    ASSERT_NE(address, reinterpret_cast<void*>(-1));
    auto* bytesAt = static_cast<unsigned char*>(address);
    std::memset(bytesAt, 0x5A, std::size_t(page)); // the writer has begun
    // Only the written page is resident so far, so later growth comes from the prefault.
    EXPECT_EQ(ResidentKb(address), page / 1024);
    { ui::x11::PagePrefault prefault(address, bytes); } // joined here
    EXPECT_GE(ResidentKb(address), long(bytes / std::size_t(page)) * page / 1024);
    EXPECT_EQ(bytesAt[0], 0x5A);
    EXPECT_EQ(bytesAt[page - 1], 0x5A);
    // New segments start zeroed, so populating must leave zeros here.
    EXPECT_EQ(bytesAt[page], 0);
    EXPECT_EQ(bytesAt[bytes - 1], 0);
    ::shmdt(address);
}

} // namespace
