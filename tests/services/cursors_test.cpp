// Cursor files: pixel classes of the AND/XOR planes at both depths, the hotspot, animated
// cursors with and without rate and sequence tables, and damaged or hostile files.

#include "CursorFixture.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/files/Resources.h"
#include "platform/forms/Cursors.h"
#include "platform/shell/Shell.h"

#include <array>
#include <gtest/gtest.h>

namespace {

// Top-left quarter opaque red, a transparent column, an inverting block, a blue bottom row.
CurPixel Pattern(int x, int y) {
    if (y == 31) {
        return {0x0000FF, false};
    }
    if (x == 20) {
        return {0x000000, true};
    }
    if (x >= 24 && y >= 24) {
        return {0xFFFFFF, true};
    }
    if (x < 16 && y < 16) {
        return {0xFF0000, false};
    }
    return {0x102030, false};
}

struct Expect {
    int x, y;
    std::uint32_t argb;
    bool invert;
};
constexpr std::array<Expect, 6> kExpected{{
    {0, 0, 0xFFFF0000, false}, // opaque colour, top row first
    {15, 15, 0xFFFF0000, false},
    {20, 5, 0x00000000, false}, // AND 1, XOR 0: see-through
    {25, 25, 0x00000000, true}, // AND 1, XOR white: inverts
    {5, 31, 0xFF0000FF, false}, // bottom row
    {17, 3, 0xFF102030, false},
}};

TEST(CursorFile, DecodesEightAndTwentyFourBitImages) {
    for (const int bits : {8, 24}) {
        const auto cursor = ui::ParseCursorFile(MakeCur(32, 32, bits, 11, 1, Pattern));
        ASSERT_TRUE(cursor) << bits;
        EXPECT_EQ(cursor->hotspot, (ui::TPoint{11, 1}));
        ASSERT_EQ(cursor->frames.size(), 1u);
        const ui::CursorFrame& f = cursor->frames[0];
        ASSERT_EQ(f.width, 32);
        ASSERT_EQ(f.height, 32);
        for (const Expect& e : kExpected) {
            const std::size_t i = std::size_t(e.y * 32 + e.x);
            EXPECT_EQ(f.argb[i], e.argb) << bits << " bits at " << e.x << "," << e.y;
            EXPECT_EQ(f.invert[i], e.invert) << bits << " bits at " << e.x << "," << e.y;
        }
        EXPECT_EQ(cursor->frameMs, 0u) << "a plain cursor is not animated";
    }
}

TEST(CursorFile, OddWidthsUsePaddedRows) {
    const auto cursor = ui::ParseCursorFile(MakeCur(13, 5, 24, 0, 0, [](int x, int y) {
        return CurPixel{std::uint32_t(x * 16 + y), (x + y) % 3 == 0};
    }));
    ASSERT_TRUE(cursor);
    const ui::CursorFrame& f = cursor->frames[0];
    EXPECT_EQ(f.argb[std::size_t(4 * 13 + 12)], 0xFF0000C4u);
    EXPECT_TRUE(f.invert[std::size_t(2 * 13 + 10)]);
}

std::vector<std::uint8_t> Frame(std::uint32_t colour) {
    return MakeCur(32, 32, 24, 15, 14, [&](int x, int y) {
        return x == y ? CurPixel{0xFFFFFF, true} : CurPixel{colour, x > 28};
    });
}

TEST(AnimatedCursor, FramesPlayInOrderAtTheHeadersRate) {
    AniSpec spec;
    for (std::uint32_t i = 0; i < 5; ++i) {
        spec.frames.push_back(Frame(0x100000 * (i + 1)));
    }
    spec.infoList = true;
    const auto cursor = ui::ParseAniFile(MakeAni(spec));
    ASSERT_TRUE(cursor);
    ASSERT_EQ(cursor->frames.size(), 5u);
    EXPECT_EQ(cursor->hotspot, (ui::TPoint{15, 14}));
    EXPECT_EQ(cursor->frameMs, 167u) << "10 jiffies of 1/60 s";
    EXPECT_TRUE(cursor->sequence.empty());
    EXPECT_TRUE(cursor->rates.empty());
    EXPECT_EQ(cursor->frames[3].argb[1], 0xFF400000u);
    EXPECT_TRUE(cursor->frames[3].invert[33]);
}

TEST(AnimatedCursor, SequenceAndRateTables) {
    AniSpec spec;
    spec.frames = {Frame(1), Frame(2)};
    spec.steps = 3;
    spec.seq = std::vector<std::uint32_t>{1, 0, 1};
    spec.rates = std::vector<std::uint32_t>{6, 12, 60};
    const auto cursor = ui::ParseAniFile(MakeAni(spec));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->sequence, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(cursor->rates, (std::vector<std::uint32_t>{100, 200, 1000}));
}

// Writes `v` as a little-endian DWORD at `at`.
std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> file, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        file[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    }
    return file;
}

TEST(CursorFile, DamagedFilesGiveANullCursor) {
    const std::vector<std::uint8_t> cur = MakeCur(32, 32, 8, 0, 0, Pattern);
    // Offsets: entry size 14, entry offset 18; the bitmap header starts at 22.
    const std::vector<std::uint8_t> cases[] = {
        {},
        {cur.begin(), cur.begin() + 21},
        {cur.begin(), cur.end() - 1},                    // AND mask cut short
        Patched(cur, 18, 0xFFFFFFF0),                    // image offset past the end
        Patched(cur, 14, 0x7FFFFFFF),                    // image size past the end
        Patched(cur, 22 + 4, 100000),                    // huge width
        Patched(cur, 22 + 8, 0xFFFFFFC0),                // negative height
        Patched(cur, 22 + 8, 63),                        // odd double height
        Patched(cur, 22 + 16, 1),                        // compressed
        Patched(cur, 22 + 32, 0x80000000),               // palette count beyond the depth
        Patched(cur, 22, 0x7FFFFFFF),                    // header size beyond the image
        Patched(Patched(cur, 22 + 4, 256), 22 + 8, 512), // big but the data is missing
        Patched(cur, 2, 0x00000003),                     // not a cursor or icon
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FALSE(ui::ParseCursorFile(cases[i])) << "case " << i;
    }
}

TEST(AnimatedCursor, DamagedFilesGiveANullCursor) {
    AniSpec spec;
    spec.frames = {Frame(1), Frame(2)};
    const std::vector<std::uint8_t> ani = MakeAni(spec);
    // Layout: RIFF(0) size(4) ACON(8) anih(12) size(16) body(20): frames 24, steps 28,
    // rate 48, flags 52; LIST at 56.
    AniSpec badSeq = spec;
    badSeq.seq = std::vector<std::uint32_t>{0, 2};
    AniSpec shortRate = spec;
    shortRate.rates = std::vector<std::uint32_t>{6};
    const std::vector<std::uint8_t> cases[] = {
        Patched(ani, 24, 0xFFFFFFFF), // frame count that lies
        Patched(ani, 28, 0xFFFFFFFF), // huge step count
        Patched(ani, 28, 3),          // more steps than frames, no sequence
        Patched(ani, 52, 0),          // raw-bitmap frames
        Patched(ani, 16, 0x7FFFFFF0), // header chunk past the end
        Patched(ani, 16, 8),          // header too short
        Patched(ani, 60, 0x7FFFFFF0), // frame list past the end
        Patched(ani, 8, 0x20202020),  // not ACON
        MakeAni(badSeq),              // sequence names a missing frame
        MakeAni(shortRate),           // rate table shorter than the steps
        MakeAni(AniSpec{}),           // no frames
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FALSE(ui::ParseAniFile(cases[i])) << "case " << i;
    }
    // Every prefix: cut chunks are refused, and nothing reads past the end.
    for (std::size_t n = 0; n < ani.size(); ++n) {
        const std::vector<std::uint8_t> cut(ani.begin(), ani.begin() + std::ptrdiff_t(n));
        EXPECT_FALSE(ui::ParseAniFile(cut)) << "prefix " << n;
    }
    EXPECT_TRUE(ui::ParseAniFile(ani));
}

TEST(AnimatedCursor, ManyFramesAreBounded) {
    AniSpec spec;
    const std::vector<std::uint8_t> small = MakeCur(1, 1, 24, 0, 0, Pattern);
    spec.frames.assign(65, small);
    EXPECT_FALSE(ui::ParseAniFile(MakeAni(spec)));
    spec.frames.resize(64);
    EXPECT_TRUE(ui::ParseAniFile(MakeAni(spec)));
}

TEST(CursorLoading, FromResourcesAndFiles) {
    const std::vector<std::uint8_t> hand = MakeCur(32, 32, 8, 11, 1, Pattern);
    AniSpec spec;
    spec.frames = {Frame(1), Frame(2)};
    const std::vector<std::uint8_t> ring = MakeAni(spec);
    const ui::ResourceEntry table[] = {
        {"HAND", ui::ResourceType::Cursor, hand.data(), hand.size()},
        {"RING", ui::ResourceType::Data, ring.data(), ring.size()},
    };
    ui::SetResourceTable(table);
    const auto loaded = ui::LoadCursor("hand");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->hotspot, (ui::TPoint{11, 1}));
    EXPECT_FALSE(ui::LoadCursor("ring")) << "a data resource is no cursor resource";
    EXPECT_FALSE(ui::LoadCursor("missing"));

    // The animated sight goes through a private file, as at each game start.
    TempDir dir;
    ScopedEnv env;
    env.Set("XDG_RUNTIME_DIR", dir.Path());
    const auto path =
        ui::WritePrivateTempFile(ui::FindResource("ring", ui::ResourceType::Data), ".ani");
    ASSERT_TRUE(path);
    const auto ani = ui::LoadCursorFromFile(*path);
    EXPECT_TRUE(ui::DeleteFile(*path));
    ASSERT_TRUE(ani);
    EXPECT_EQ(ani->frames.size(), 2u);

    WriteFile(dir.File("hand.cur"), std::string(hand.begin(), hand.end()));
    EXPECT_TRUE(ui::LoadCursorFromFile(dir.File("hand.cur")));
    EXPECT_FALSE(ui::LoadCursorFromFile(dir.File("missing.ani")));
    ui::SetResourceTable({});
}

} // namespace
