// The built-in check box pictures, read straight from the table: styles 1 and 3 pixel for
// pixel against hand-drawn maps, styles 0 and 2 at the values their looks are pinned to.

#include "controls/Check.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Returns one pixel as 0xRRGGBB. The table has 864 bytes for each style, the checked picture first
// and the unchecked one 432 bytes later, in 12 rows of 36 bytes. Style 1, unchecked, row 2, column
// 3 is at 864 + 432 + 72 + 9 = 1377. The arguments are not checked: style must be 0 to 3, row and
// column 0 to 11.
std::uint32_t TablePixel(int style, bool checked, int row, int col) {
    const std::size_t at = std::size_t(style * 864 + (checked ? 0 : 432) + row * 36 + col * 3);
    // Bytes are blue, green, red.
    return std::uint32_t(checkPictures[at + 2]) << 16 | std::uint32_t(checkPictures[at + 1]) << 8 |
           checkPictures[at];
}

using Map = std::array<const char*, 12>;

// '.' is the face grey of the row in style 3.
constexpr std::uint32_t kStyle3Face[12] = {0,        0xFCFCFC, 0xF7F7F7, 0xF2F2F2,
                                           0xEDEDED, 0xE7E7E7, 0xE2E2E2, 0xDDDDDD,
                                           0xD8D8D8, 0xD3D3D3, 0xCECECE, 0};

// Compares all 144 pixels of one picture with a drawing of one letter per pixel. A mismatch does
// not stop the loops, so a wrong picture is reported pixel by pixel.
void ExpectMap(int style, bool checked, const Map& map,
               const std::map<char, std::uint32_t>& legend) {
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 12; ++c) {
            const char key = map[std::size_t(r)][c];
            // The face gets darker from top to bottom, so '.' is looked up by row and needs no
            // place in the legend. Another letter missing from the legend makes at() throw, which
            // fails the test. The zeros for rows 0 and 11 are not reached, as the drawings have no
            // '.' there.
            const std::uint32_t want = key == '.' ? kStyle3Face[r] : legend.at(key);
            EXPECT_EQ(TablePixel(style, checked, r, c), want)
                << "style " << style << (checked ? " checked" : " unchecked") << " at (" << r << ","
                << c << ")";
        }
    }
}

// Serves both drawings of style 3. Style 1 has a legend of its own, in which h is a different
// grey.
const std::map<char, std::uint32_t> kStyle3Legend = {
    {'w', 0xFFFFFF}, {'b', 0x7F9DB9}, {'X', 0x000000}, {'h', 0x7F7F7F}};

// The mark lies in rows and columns 3 to 8, with h softening the joints of the x. The two drawings
// differ only there, so frame and face must be the same in both states.
TEST(CheckPictures, Style3MatchesItsDrawing) {
    const Map checked = {
        "wbbbbbbbbbbw", "b..........b", "b..........b", "b..XX..XX..b",
        "b..XXhhXX..b", "b...hXXh...b", "b...hXXh...b", "b..XXhhXX..b",
        "b..XX..XX..b", "b..........b", "b..........b", "wbbbbbbbbbbw",
    };
    const Map unchecked = {
        "wbbbbbbbbbbw", "b..........b", "b..........b", "b..........b",
        "b..........b", "b..........b", "b..........b", "b..........b",
        "b..........b", "b..........b", "b..........b", "wbbbbbbbbbbw",
    };
    ExpectMap(3, true, checked, kStyle3Legend);
    ExpectMap(3, false, unchecked, kStyle3Legend);
}

// K and X are the same black, kept apart so that frame and mark can be told apart in the drawing.
// The face is plain white here, so it has a letter in the legend and '.' is not used.
TEST(CheckPictures, Style1MatchesItsDrawing) {
    const std::map<char, std::uint32_t> legend = {{'K', 0x000000}, {'m', 0x7F7F7F}, {'E', 0xE5E5E5},
                                                  {'g', 0x999999}, {'c', 0xCCCCCC}, {'W', 0xFFFFFF},
                                                  {'X', 0x000000}, {'h', 0x666666}};
    const Map checked = {
        "KKKKKKKKKKKm", "KgggggggggmE", "KgWWWWWWWWcE", "KgWXXWWXXWcE",
        "KgWXXhhXXWcE", "KgWWhXXhWWcE", "KgWWhXXhWWcE", "KgWXXhhXXWcE",
        "KgWXXWWXXWcE", "KgWWWWWWWWcE", "KmcccccccccE", "mEEEEEEEEEEE",
    };
    const Map unchecked = {
        "KKKKKKKKKKKm", "KgggggggggmE", "KgWWWWWWWWcE", "KgWWWWWWWWcE",
        "KgWWWWWWWWcE", "KgWWWWWWWWcE", "KgWWWWWWWWcE", "KgWWWWWWWWcE",
        "KgWWWWWWWWcE", "KgWWWWWWWWcE", "KmcccccccccE", "mEEEEEEEEEEE",
    };
    ExpectMap(1, true, checked, legend);
    ExpectMap(1, false, unchecked, legend);
}

// One table pixel and the colour it must have, in the 0xRRGGBB form that TablePixel returns.
struct Pinned {
    int style;
    bool checked;
    int row, col;
    std::uint32_t rgb;
};

// Samples in place of whole drawings: corners, edges and a few lamp pixels hold the shading at its
// ends. In style 2 the light turns round with the state: (0,0) is 0xA80000 checked and 0xFFE3E3
// unchecked, while (11,11) goes from 0xFFF5F5 to 0xA80000.
TEST(CheckPictures, Styles0And2HoldTheirEndValues) {
    const Pinned cases[] = {
        // style 0, checked: sunken grey, green lamp
        {0, true, 0, 0, 0x919193},
        {0, true, 0, 11, 0xA2A2A3},
        {0, true, 10, 0, 0x9E9E9F},
        {0, true, 11, 0, 0x999999},
        {0, true, 11, 1, 0xCDCDCD},
        {0, true, 11, 11, 0xF5F5F5},
        {0, true, 1, 11, 0xE2E2E2},
        {0, true, 1, 1, 0x9A9A9D},
        {0, true, 10, 10, 0xC5C5C6},
        {0, true, 3, 4, 0x32A45F},
        {0, true, 4, 3, 0x32A45F},
        {0, true, 4, 4, 0x01900B},
        {0, true, 8, 7, 0x05760F},
        // style 0, unchecked: raised grey, pink lamp
        {0, false, 0, 0, 0xFDFDFD},
        {0, false, 0, 10, 0xE9E9E9},
        {0, false, 11, 0, 0xD7D7D7},
        {0, false, 0, 11, 0xC6C7C7},
        {0, false, 11, 1, 0x9B9B9C},
        {0, false, 11, 10, 0x8E8D90},
        {0, false, 1, 11, 0xA4A4A5},
        {0, false, 10, 11, 0x979598},
        {0, false, 11, 11, 0x939294},
        {0, false, 1, 1, 0xC2C3C3},
        {0, false, 10, 10, 0x99989B},
        {0, false, 3, 4, 0xFE6CAF},
        {0, false, 8, 7, 0xEE45BB},
        // style 2, checked: sunken red, white lamp
        {2, true, 0, 0, 0xA80000},
        {2, true, 5, 0, 0xA80000},
        {2, true, 0, 11, 0xED9090},
        {2, true, 11, 0, 0xED9090},
        {2, true, 11, 11, 0xFFF5F5},
        {2, true, 11, 5, 0xFFF5F5},
        {2, true, 1, 1, 0xCB1F1F},
        {2, true, 10, 10, 0xFEC9C9},
        {2, true, 5, 5, 0xFFFFFF},
        // style 2, unchecked: raised red, pale lamp
        {2, false, 0, 0, 0xFFE3E3},
        {2, false, 0, 11, 0xED9090},
        {2, false, 11, 0, 0xED9090},
        {2, false, 11, 11, 0xA80000},
        {2, false, 1, 1, 0xF6AFAF},
        {2, false, 10, 10, 0xC40505},
        {2, false, 3, 4, 0xF7C6C6},
    };
    for (const Pinned& p : cases) {
        EXPECT_EQ(TablePixel(p.style, p.checked, p.row, p.col), p.rgb)
            << "style " << p.style << (p.checked ? " checked" : " unchecked") << " at (" << p.row
            << "," << p.col << ")";
    }
}

// The pixels counted are those of style 2, whose lamp has a single colour in each state. Style 0's
// lamp is shaded, 0x01900B at (4,4) but 0x05760F at (8,7) when checked, so counting one colour
// would not measure it.
TEST(CheckPictures, LampOfStyles0And2HasThirtyTwoPixels) {
    // The lamp is the 6 x 6 square without its corners: those four corners and the ring
    // around the square carry the face, every lamp pixel the lamp colour.
    for (bool checked : {true, false}) {
        const std::uint32_t lamp = checked ? 0xFFFFFF : 0xF7C6C6;
        int count = 0;
        // Rows and columns 2 to 9 take in the square at 3 to 8 and the ring around it. The
        // square's 36 pixels less 4 corners give 32, and a lamp pixel in the ring would raise the
        // count.
        for (int r = 2; r <= 9; ++r) {
            for (int c = 2; c <= 9; ++c) {
                if (TablePixel(2, checked, r, c) == lamp) {
                    ++count;
                }
            }
        }
        EXPECT_EQ(count, 32) << (checked ? "checked" : "unchecked");
        // The count alone would also accept another shape of 32 pixels, so two corners and the
        // neighbour of one are checked by their place.
        EXPECT_NE(TablePixel(2, checked, 3, 3), lamp);
        EXPECT_NE(TablePixel(2, checked, 8, 8), lamp);
        EXPECT_EQ(TablePixel(2, checked, 3, 4), lamp);
    }
}

} // namespace
