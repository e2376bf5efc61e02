// The embedded pages given back while the program rests: which go, that they read back the
// same, which come back before timed work, and where the message loop does both.

#include "platform/files/RestingPages.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TTimer.h"
#include "platform/headless/HeadlessBackend.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <span>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

const std::size_t kPage = std::size_t(::sysconf(_SC_PAGESIZE));

// Whether this process has the page at `address` mapped in, from /proc/self/pagemap.
bool Resident(const void* address) {
    std::FILE* f = std::fopen("/proc/self/pagemap", "rb");
    if (f == nullptr) {
        return false;
    }
    std::uint64_t entry = 0;
    const bool read = std::fseek(f, long(std::uintptr_t(address) / kPage * 8), SEEK_SET) == 0 &&
                      std::fread(&entry, sizeof entry, 1, f) == 1;
    std::fclose(f);
    return read && (entry >> 63) != 0;
}

void Touch(const std::uint8_t* p) {
    volatile std::uint8_t byte = *p;
    (void)byte;
}

// A read-only private mapping of a file of `pages` pages, as the program's own data is; none
// of its pages is mapped in yet. Kept for the test program's life: the loop test hands it to
// the program's own list, which keeps its ranges.
struct MappedFile {
    std::vector<std::uint8_t> bytes;
    const std::uint8_t* data = nullptr;

    explicit MappedFile(std::size_t pages) : bytes(pages * kPage) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = std::uint8_t(i * 7 + i / kPage);
        }
        char path[] = "/tmp/skv_resting_pagesXXXXXX";
        const int fd = ::mkstemp(path);
        if (fd < 0) {
            return;
        }
        const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
        void* mapped =
            written ? ::mmap(nullptr, bytes.size(), PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
        ::close(fd);
        ::unlink(path);
        if (mapped != MAP_FAILED) {
            data = static_cast<const std::uint8_t*>(mapped);
        }
    }
    bool Same() const { return std::equal(bytes.begin(), bytes.end(), data); }
};

TEST(RestingPagesTest, MappedPagesGoReadBackTheSameAndComeBackAsRemembered) {
    const MappedFile file(6);
    ASSERT_NE(file.data, nullptr);
    const std::uint8_t* d = file.data;
    for (int i = 0; i < 6; ++i) {
        Touch(d + i * kPage);
    }
    // Pages 2 and 4 have not been read (a read maps the neighbours in too: take them out).
    ::madvise(const_cast<std::uint8_t*>(d + 2 * kPage), kPage, MADV_DONTNEED);
    ::madvise(const_cast<std::uint8_t*>(d + 4 * kPage), kPage, MADV_DONTNEED);
    // Two blocks sharing page 1, from inside page 0 to inside page 4; page 5 lies outside.
    ui::RestingPages pages;
    pages.Add({d + kPage / 2, kPage});
    pages.Add({d + kPage + 100, 3 * kPage});

    pages.GiveBack();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(Resident(d + i * kPage)) << "page " << i;
    }
    EXPECT_TRUE(Resident(d + 5 * kPage));

    pages.TakeBack();
    for (const int i : {0, 1, 3}) {
        EXPECT_TRUE(Resident(d + i * kPage)) << "page " << i;
    }
    // What was read since the last rest joins what comes back after the next one.
    Touch(d + 4 * kPage);
    pages.GiveBack();
    EXPECT_FALSE(Resident(d + 4 * kPage));
    pages.TakeBack();
    for (const int i : {0, 1, 3, 4}) {
        EXPECT_TRUE(Resident(d + i * kPage)) << "page " << i;
    }
    EXPECT_TRUE(file.Same());
    ::munmap(const_cast<std::uint8_t*>(d), file.bytes.size());
}

TEST(RestingPagesTest, HeapDataIsNeverDropped) {
    // The kernel would zero private memory it dropped: only pages of a file may go.
    std::vector<std::uint8_t> heap(4 * kPage);
    for (std::size_t i = 0; i < heap.size(); ++i) {
        heap[i] = std::uint8_t(i * 13 + 1);
    }
    const std::vector<std::uint8_t> copy = heap;
    ui::RestingPages pages;
    pages.Add(heap);
    pages.GiveBack();
    pages.TakeBack();
    EXPECT_EQ(heap, copy);
}

TEST(RestingPagesTest, TheLoopGivesThemBackAtRestAndTakesThemBackWhenATimerIsArmed) {
    static const MappedFile file(3);
    ASSERT_NE(file.data, nullptr);
    ui::ProgramPages().Add({file.data, file.bytes.size()});
    ui::HeadlessSession session;
    ui::HeadlessBackend& backend = session.Backend();
    for (std::size_t i = 0; i < 3; ++i) {
        Touch(file.data + i * kPage);
    }

    // Nothing due: the loop rests until the next input.
    bool clicked = false;
    backend.After(1000, [&] {
        clicked = true;
        EXPECT_FALSE(Resident(file.data + kPage));
    });
    ui::Application.HandleMessage();
    ASSERT_TRUE(clicked);

    // A timer armed (a game begins): the pages are back before it first fires.
    ui::TTimer timer(nullptr);
    bool residentAtTick = false;
    timer.OnTimer = [&](ui::TObject*) { residentAtTick = Resident(file.data + kPage); };
    timer.SetInterval(100);
    ui::Application.HandleMessage();
    EXPECT_TRUE(residentAtTick);
    EXPECT_TRUE(file.Same());
}

} // namespace
