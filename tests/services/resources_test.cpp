// The resource table: lookup by name without regard to case, and by type.

#include "Resources.h"

#include <array>
#include <gtest/gtest.h>

using ui::FindResource;
using ui::ResourceEntry;
using ui::ResourceType;

namespace {

const std::uint8_t kGr[] = {1, 2, 3};
const std::uint8_t kShotWave[] = {4, 5};
const std::uint8_t kShotData[] = {6};

const std::array<ResourceEntry, 3> kTable{{
    {"GR", ResourceType::Bitmap, kGr, sizeof kGr},
    {"SHOT", ResourceType::Wave, kShotWave, sizeof kShotWave},
    {"SHOT", ResourceType::Data, kShotData, sizeof kShotData},
}};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { ui::SetResourceTable(kTable); }
    void TearDown() override { ui::SetResourceTable({}); }
};

TEST_F(ResourcesTest, LooksUpByNameWithoutRegardToCaseAndByType) {
    struct Case {
        const char* name;
        ResourceType type;
        const std::uint8_t* data; // null: not found
    };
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
        EXPECT_EQ(found.data(), c.data) << c.name;
        EXPECT_EQ(found.empty(), c.data == nullptr) << c.name;
    }
    EXPECT_EQ(FindResource("gr", ResourceType::Bitmap).size(), sizeof kGr);
}

TEST_F(ResourcesTest, EmptyTableFindsNothing) {
    ui::SetResourceTable({});
    EXPECT_TRUE(FindResource("gr", ResourceType::Bitmap).empty());
}

} // namespace
