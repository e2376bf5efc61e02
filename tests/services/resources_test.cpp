// The resource table: lookup by name without regard to case, and by type; giving back the
// pages of a resource mapped from a file.

#include "platform/files/Resources.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <span>
#include <vector>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

using ui::FindResource;
using ui::ResourceEntry;
using ui::ResourceType;

namespace {

// Each array has its own address and its own length, so comparing pointers alone tells which entry
// a lookup returned.
const std::uint8_t kGr[] = {1, 2, 3};
const std::uint8_t kShotWave[] = {4, 5};
const std::uint8_t kShotData[] = {6};

// SHOT appears twice under different types, so a lookup that matched on the name alone would
// return the wave bytes for the Data request as well.
const std::array<ResourceEntry, 3> kTable{{
    {"GR", ResourceType::Bitmap, kGr, sizeof kGr},
    {"SHOT", ResourceType::Wave, kShotWave, sizeof kShotWave},
    {"SHOT", ResourceType::Data, kShotData, sizeof kShotData},
}};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { ui::SetResourceTable(kTable); }
    // Clearing the table after each test keeps one test's entries from answering the lookups of
    // the next.
    void TearDown() override { ui::SetResourceTable({}); }
};

TEST_F(ResourcesTest, LooksUpByNameWithoutRegardToCaseAndByType) {
    struct Case {
        const char* name;
        ResourceType type;
        const std::uint8_t* data; // null: not found
    };
    // The misses probe the edges of the comparison: a right name with the wrong type, a name one
    // letter short, one letter too long, the empty name, and one with bytes outside ASCII.
    const Case cases[] = {
        {"gr", ResourceType::Bitmap, kGr},
        {"Gr", ResourceType::Bitmap, kGr},
        {"shot", ResourceType::Wave, kShotWave},
        {"SHOT", ResourceType::Data, kShotData},
        {"gr", ResourceType::Wave, nullptr},
        {"g", ResourceType::Bitmap, nullptr},
        {"grr", ResourceType::Bitmap, nullptr},
        {"", ResourceType::Bitmap, nullptr},
        {"sh\xC3\xB6t", ResourceType::Wave, nullptr},
    };
    for (const Case& c : cases) {
        const auto found = FindResource(c.name, c.type);
        // This compares addresses, not contents: a hit must point at the table's own bytes, and a
        // miss must give a null pointer as well as an empty span.
        EXPECT_EQ(found.data(), c.data) << c.name;
        EXPECT_EQ(found.empty(), c.data == nullptr) << c.name;
    }
    EXPECT_EQ(FindResource("gr", ResourceType::Bitmap).size(), sizeof kGr);
}

TEST_F(ResourcesTest, EmptyTableFindsNothing) {
    ui::SetResourceTable({});
    EXPECT_TRUE(FindResource("gr", ResourceType::Bitmap).empty());
}

// Windows gives back no pages on request (ReleaseResourcePages does nothing there).
#ifndef _WIN32
// Whether this process has the page at `address` mapped in, from /proc/self/pagemap.
bool Resident(const void* address) {
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    std::FILE* f = std::fopen("/proc/self/pagemap", "rb");
    if (f == nullptr) {
        return false;
    }
    std::uint64_t entry = 0;
    // The pagemap holds one 8-byte entry per virtual page, so the offset is the page number times
    // 8. With 4096-byte pages, address 0x5000 is page 5 and its entry starts at byte 40.
    const bool read = std::fseek(f, long(std::uintptr_t(address) / page * 8), SEEK_SET) == 0 &&
                      std::fread(&entry, sizeof entry, 1, f) == 1;
    std::fclose(f);
    // Bit 63 of an entry is set while the page is present in RAM. A failed read counts as not
    // resident.
    return read && (entry >> 63) != 0;
}

TEST(ResourcePagesTest, WholePagesGoAndReadBackTheSameOnlyWhenMappedFromTheProgram) {
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    std::vector<std::uint8_t> bytes(4 * page);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Adding the page index makes the pages differ. With 4096-byte pages, i * 7 alone repeats
        // exactly on every page, and a page read back from the wrong place would go unnoticed.
        bytes[i] = std::uint8_t(i * 7 + i / page);
    }
    char path[] = "/tmp/skv_resource_pagesXXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    // The mapping keeps the file's contents alive after the descriptor is closed and the name is
    // removed, so dropped pages can still be read in again.
    void* mapped = ::mmap(nullptr, bytes.size(), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    ::unlink(path);
    ASSERT_NE(mapped, MAP_FAILED);
    const auto* data = static_cast<const std::uint8_t*>(mapped);
    for (std::size_t i = 0; i < bytes.size(); i += page) {
        // The volatile read cannot be optimised away, so it really faults the page in.
        volatile std::uint8_t touch = data[i];
        (void)touch;
    }
    // The resource starts and ends inside a page: only the two whole pages between go.
    const std::span<const std::uint8_t> resource(data + page / 2, 3 * page);
    const std::array<ResourceEntry, 1> table{
        {{"ICON", ResourceType::Icon, resource.data(), resource.size()}}};

    ui::SetResourceTable(table, ui::ResourcePages::MappedFromProgram);
    ui::ReleaseResourcePages(resource);
    // Residency has to be checked before the contents are compared, because that comparison reads
    // every page and so maps the dropped ones in again.
    EXPECT_TRUE(Resident(data));
    EXPECT_FALSE(Resident(data + page));
    EXPECT_FALSE(Resident(data + 2 * page));
    EXPECT_TRUE(Resident(data + 3 * page));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), data));
    // The table is emptied before the unmapping so that no entry is left pointing at memory that
    // is gone.
    ui::SetResourceTable({});
    ::munmap(mapped, bytes.size());

    // A table not mapped from the program keeps its data: the kernel would zero heap pages.
    std::vector<std::uint8_t> heap(bytes);
    const std::array<ResourceEntry, 1> heapTable{
        {{"ICON", ResourceType::Icon, heap.data(), heap.size()}}};
    ui::SetResourceTable(heapTable);
    ui::ReleaseResourcePages(heap);
    EXPECT_EQ(heap, bytes);
    ui::SetResourceTable({});
}
#endif

} // namespace
