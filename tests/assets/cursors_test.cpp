// The pointer cursors, the animated sight and the icons: their files' structure byte by
// byte where the catalogue fixes it, and what the layer's cursor loader makes of them.

#include "AssetBytes.h"
#include "platform/forms/Cursors.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace assettest;

// Checks the stored cursor, animated cursor and icon files at fixed byte offsets, then passes the
// same bytes to the ui parsers and checks the frames, hotspots and alpha they return. The fixture
// calls InstallTable before each test, ahead of the ui::FindResource lookups. One shared function
// checks a single cursor image, both for the pointer files and for each frame of the sight, and
// returns where its bitmap starts so that the sight test can go on to the pixels.
class CursorFiles : public testing::Test {
protected:
    void SetUp() override { InstallTable(); }
};

// A one-image cursor file (type 2) of 32 x 32 pixels; returns the DIB's offset.
std::size_t ExpectCursorFile(std::span<const std::uint8_t> f, int hotX, int hotY, int bits) {
    EXPECT_EQ(U16(f, 0), 0u);
    EXPECT_EQ(U16(f, 2), 2u);
    EXPECT_EQ(U16(f, 4), 1u);
    EXPECT_EQ(f[6], 32);
    EXPECT_EQ(f[7], 32);
    EXPECT_EQ(U16(f, 10), std::uint32_t(hotX));
    EXPECT_EQ(U16(f, 12), std::uint32_t(hotY));
    const std::uint32_t size = U32(f, 14);
    const std::uint32_t offset = U32(f, 18);
    // The image has to end exactly where the file ends; for a sight frame that is 22 + 3240 =
    // 3262.
    EXPECT_EQ(std::size_t(offset) + size, f.size());
    EXPECT_EQ(U32(f, offset), 40u);
    EXPECT_EQ(U32(f, offset + 4), 32u);
    EXPECT_EQ(U32(f, offset + 8), 64u); // colour rows and mask rows
    EXPECT_EQ(U16(f, offset + 14), std::uint32_t(bits));
    return offset;
}

TEST_F(CursorFiles, PointersHaveTheirHotspotsOnTheirShape) {
    const struct {
        const char* name;
        int x, y;
    } cursors[] = {{"NEU", 0, 0}, {"HAND", 11, 1}};
    for (const auto& c : cursors) {
        SCOPED_TRACE(c.name);
        const auto file = ui::FindResource(Lower(c.name), ui::ResourceType::Cursor);
        ASSERT_FALSE(file.empty());
        ExpectCursorFile(file, c.x, c.y, 8);

        const ui::CursorHandle cursor = ui::ParseCursorFile(file);
        ASSERT_TRUE(cursor);
        EXPECT_EQ(cursor->hotspot.x, c.x);
        EXPECT_EQ(cursor->hotspot.y, c.y);
        ASSERT_EQ(cursor->frames.size(), 1u);
        const ui::CursorFrame& frame = cursor->frames[0];
        ASSERT_EQ(frame.width, 32);
        // The tip that clicks is drawn: the hotspot or a pixel next to it is opaque.
        bool tip = false;
        // Six pixels are tried: for HAND at 11,1 these are columns 10 to 12 of rows 1 and 2.
        for (int dy = 0; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = c.x + dx, y = c.y + dy;
                // For NEU at 0,0 the column left of the hotspot is -1; the x >= 0 test comes first
                // so that no pixel index is formed from it.
                tip = tip || (x >= 0 && (frame.argb[std::size_t(y * 32 + x)] >> 24) != 0);
            }
        }
        EXPECT_TRUE(tip);
        // And most of the square is see-through.
        int clear = 0;
        for (std::uint32_t p : frame.argb) {
            clear += (p >> 24) == 0;
        }
        EXPECT_GT(clear, 32 * 32 / 3);
    }
}

TEST_F(CursorFiles, TheSightHasTheCataloguedAnimatedCursorLayout) {
    const auto f = ui::FindResource("ring", ui::ResourceType::Data);
    // 68 bytes of headers and five frame chunks of 8 + 3262 bytes make 16418. The fixed offsets
    // below depend on this size, so a mismatch ends the test.
    ASSERT_EQ(f.size(), 16418u);
    EXPECT_TRUE(Tag(f, 0, "RIFF"));
    EXPECT_EQ(U32(f, 4), 16418u - 8);
    EXPECT_TRUE(Tag(f, 8, "ACON"));
    EXPECT_TRUE(Tag(f, 12, "anih"));
    EXPECT_EQ(U32(f, 16), 36u);
    const std::uint32_t header[] = {36, 5, 5, 0, 0, 4, 1, 10, 1};
    for (std::size_t i = 0; i < std::size(header); ++i) {
        EXPECT_EQ(U32(f, 20 + 4 * i), header[i]) << "anih field " << i;
    }
    EXPECT_TRUE(Tag(f, 56, "LIST"));
    // The list size counts from its "fram" tag: 4 + 5 * 3270 = 16354.
    EXPECT_EQ(U32(f, 60), 16418u - 64);
    EXPECT_TRUE(Tag(f, 64, "fram"));

    std::set<std::vector<std::uint8_t>> distinct;
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const std::size_t at = 68 + i * (8 + 3262);
        ASSERT_TRUE(Tag(f, at, "icon"));
        ASSERT_EQ(U32(f, at + 4), 3262u);
        const auto icon = f.subspan(at + 8, 3262);
        // Each chunk body is a whole cursor file, so offsets count from its own start; 22 is the
        // 6-byte header plus one 16-byte entry.
        const std::size_t dib = ExpectCursorFile(icon, 15, 14, 24);
        EXPECT_EQ(dib, 22u);
        distinct.emplace(icon.begin(), icon.end());

        // Pixels by kind: AND 1 + black = see-through, AND 1 + white = inverting.
        int clear = 0, inverting = 0, solid = 0;
        // 24-bit colour has no palette here, so the colour rows start at 62 and, after 32 rows of
        // 96 bytes, the mask starts at 3134; its 128 bytes end the frame at 3262.
        const std::size_t colours = dib + 40, mask = colours + 32 * 96;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 with 0x80 >> 2 =
                // 0x20. Mask and colours store their rows in the same order, so one y serves both.
                const bool and1 =
                    icon[mask + std::size_t(y) * 4 + std::size_t(x) / 8] & (0x80 >> (x % 8));
                const std::size_t p = colours + std::size_t(y) * 96 + std::size_t(x) * 3;
                const bool white = icon[p] == 255 && icon[p + 1] == 255 && icon[p + 2] == 255;
                const bool black = icon[p] == 0 && icon[p + 1] == 0 && icon[p + 2] == 0;
                clear += and1 && black;
                inverting += and1 && white;
                solid += !and1;
            }
        }
        EXPECT_GT(clear, 32 * 32 / 2) << "outside the rings is transparent";
        EXPECT_GT(inverting, 20) << "the cross and a ring invert";
        EXPECT_GT(solid, 20) << "black and white rings";
    }
    // Frames may repeat; three different ones out of the five are enough.
    EXPECT_EQ(distinct.size() >= 3, true) << "the cross changes between frames";

    const ui::CursorHandle sight = ui::ParseAniFile(f);
    ASSERT_TRUE(sight);
    EXPECT_EQ(sight->frames.size(), 5u);
    EXPECT_EQ(sight->hotspot.x, 15);
    EXPECT_EQ(sight->hotspot.y, 14);
    EXPECT_GT(sight->frameMs, 0u);
}

// The game's two icons at 8 bits, and the windows' icon in the icon theme's sizes with its
// own alpha.
TEST_F(CursorFiles, IconsHoldTheirSizesAndDepths) {
    const struct {
        const char* name;
        std::vector<int> sizes;
        std::uint32_t bits;
    } icons[] = {{"MAINICON", {16, 24, 32, 48}, 8},
                 {"ZZZ", {16, 32, 48}, 8},
                 {"WINDOWICON", {16, 24, 32, 48, 64, 128, 256}, 32}};
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.name);
        const auto f = ui::FindResource(Lower(icon.name), ui::ResourceType::Icon);
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(U16(f, 2), 1u);
        ASSERT_EQ(U16(f, 4), icon.sizes.size());
        for (std::size_t i = 0; i < icon.sizes.size(); ++i) {
            const std::size_t entry = 6 + 16 * i;
            const int size = icon.sizes[i];
            // 256 is written as 0.
            EXPECT_EQ(f[entry], size & 0xFF);
            EXPECT_EQ(f[entry + 1], size & 0xFF);
            EXPECT_EQ(U16(f, entry + 6), icon.bits);
            const std::uint32_t bytes = U32(f, entry + 8), offset = U32(f, entry + 12);
            // Widening to size_t keeps the sum from wrapping, and the assertion comes before the
            // header at that offset is read.
            ASSERT_LE(std::size_t(offset) + bytes, f.size());
            EXPECT_EQ(U32(f, offset + 4), std::uint32_t(size));
            EXPECT_EQ(U32(f, offset + 8), std::uint32_t(2 * size));
            EXPECT_EQ(U16(f, offset + 14), icon.bits);
            const std::uint32_t palette = icon.bits == 8 ? 1024 : 0;
            const std::uint32_t row = (std::uint32_t(size) * icon.bits / 8 + 3) / 4 * 4;
            const std::uint32_t mask = (std::uint32_t(size) + 31) / 32 * 4;
            // Colour rows and mask rows are both padded to 4 bytes: 48 pixels at 8 bits give 40 +
            // 1024 + (48 + 8) * 48 = 3752.
            EXPECT_EQ(bytes, 40 + palette + (row + mask) * std::uint32_t(size));
        }
    }
    // The layer reads every size of the windows' icon, with see-through corners and an
    // opaque middle.
    const std::vector<ui::CursorFrame> windowIcon =
        ui::ParseIconImages(ui::FindResource("windowicon", ui::ResourceType::Icon));
    ASSERT_EQ(windowIcon.size(), 7u);
    // The parser is expected to keep the order of the file, in which 256 comes last.
    const ui::CursorFrame& largest = windowIcon.back();
    ASSERT_EQ(largest.width, 256);
    EXPECT_EQ(largest.argb[0] >> 24, 0u);
    EXPECT_EQ(largest.argb[128 * 256 + 128] >> 24, 0xFFu);
}

} // namespace
