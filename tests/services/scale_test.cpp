// Whole-number scaling for large screens: the factor chosen, coordinates back into the
// game's pixels, and pixels blown up into even blocks.

#include "platform/sdl/Scale.h"

#include <gtest/gtest.h>

namespace {

using ui::sdl::ChooseScale;

TEST(Scale, TheLargestWholeFactorThatHoldsTheWindowUpToTheOneChosen) {
    const ui::TSize window{1152, 677};
    const struct {
        const char* setting;
        ui::TSize screen;
        int scale;
    } cases[] = {
        {"", {1280, 800}, 1},
        {"auto", {2303, 1354}, 1},
        {"auto", {2304, 1353}, 1},
        {"auto", {2304, 1354}, 2},
        {"", {3840, 2160}, 3},
        {"auto", {3455, 2160}, 2},
        {"2", {3840, 2160}, 2},
        {"1", {3840, 2160}, 1},
        {"0", {3840, 2160}, 3},
        {"9", {1280, 800}, 1},
        {"2x", {2304, 1354}, 2},
        {"-1", {1280, 800}, 1},
        {"", {100, 100}, 1},
        {"", {20000, 20000}, 8},
        // A factor chosen that does not fit gives way to the largest that does.
        {"2", {1920, 1080}, 1},
        {"3", {1280, 800}, 1},
        {"3", {2304, 1354}, 2},
        {"2", {100, 100}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseScale(c.setting, c.screen, window), c.scale)
            << "'" << c.setting << "' on " << c.screen.cx << "x" << c.screen.cy;
    }
}

TEST(Scale, ScreenPixelsFallIntoTheGamePixelTheyShow) {
    const struct {
        int v, scale, game;
    } cases[] = {{0, 2, 0},   {1, 2, 0},   {2, 2, 1}, {5, 3, 1},  {-1, 2, -1},
                 {-2, 2, -1}, {-3, 2, -2}, {7, 1, 7}, {-7, 1, -7}};
    for (const auto& c : cases) {
        EXPECT_EQ(ui::sdl::ScaleDown(c.v, c.scale), c.game) << c.v << " / " << c.scale;
    }
}

TEST(Scale, EachPixelBecomesAnEvenBlockInsideTheTargetPitch) {
    // 3 x 2 pixels from a wider source, into a wider target: the margins stay untouched.
    const std::uint32_t source[] = {1, 2, 3, 99, 4, 5, 6, 99};
    std::vector<std::uint32_t> target(8 * 5, 0xEEu);
    ui::sdl::CopyScaled(reinterpret_cast<const std::uint8_t*>(source), 4 * 4, 3, 2,
                        reinterpret_cast<std::uint8_t*>(target.data()), 8 * 4, 2);
    const std::vector<std::uint32_t> expected = {
        1,    1,    2,    2,    3,    3,    0xEE, 0xEE, 1,    1,    2,    2,    3, 3,
        0xEE, 0xEE, 4,    4,    5,    5,    6,    6,    0xEE, 0xEE, 4,    4,    5, 5,
        6,    6,    0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE,
    };
    EXPECT_EQ(target, expected);

    EXPECT_EQ(ui::sdl::ScaledPixels({7, 8}, 2, 1, 3),
              (std::vector<std::uint32_t>{7, 7, 7, 8, 8, 8, 7, 7, 7, 8, 8, 8, 7, 7, 7, 8, 8, 8}));
    EXPECT_EQ(ui::sdl::ScaledPixels({7, 8}, 2, 1, 1), (std::vector<std::uint32_t>{7, 8}));
    EXPECT_TRUE(ui::sdl::ScaledPixels({7}, 2, 1, 2).empty()) << "a short picture";
}

} // namespace
