// Canvas geometry: clip and origin, rectangles, pictures drawn plain, see-through and
// stretched, and copies between canvases.
#include "platform/pictures/TBitmap.h"
#include "platform/pictures/TCanvas.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace ui;

namespace {

// The three colours must differ, or Picture could not tell background, pen and brush apart.
constexpr TColor kBack = RGB(1, 2, 3);
constexpr TColor kInk = RGB(200, 10, 10);
constexpr TColor kFill = RGB(10, 200, 10);

TBitmap Filled(int w, int h, TColor c) {
    TBitmap bmp(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bmp.SetPixel(x, y, c);
        }
    }
    return bmp;
}

// The bitmap as rows of characters, one per pixel, for readable failure messages.
std::vector<std::string> Picture(const TBitmap& bmp,
                                 const std::vector<std::pair<TColor, char>>& legend) {
    // A colour missing from the legend shows as '?', so an unexpected pixel fails the comparison
    // visibly. If a colour is listed twice, the later entry wins.
    std::vector<std::string> rows;
    for (int y = 0; y < bmp.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bmp.Width(); ++x) {
            char ch = '?';
            for (const auto& [colour, mark] : legend) {
                if (bmp.Pixel(x, y) == colour) {
                    ch = mark;
                }
            }
            row += ch;
        }
        rows.push_back(row);
    }
    return rows;
}

// The clip is given in canvas coordinates, relative to the origin. With the origin at (2, 3), the
// clip {0, 0, 4, 3} covers frame columns 2 to 5 and rows 3 to 5, and the oversized fill must stop
// there.
TEST(CanvasClip, DrawingStaysInsideTheBoundClipAtTheOrigin) {
    TBitmap frame = Filled(10, 8, kBack);
    TCanvas canvas;
    canvas.Bind(&frame, {2, 3}, {0, 0, 4, 3});
    canvas.Brush().Color = kFill;
    canvas.FillRect({-5, -5, 100, 100});
    EXPECT_EQ(Picture(frame, {{kBack, '.'}, {kFill, '#'}}),
              (std::vector<std::string>{"..........", "..........", "..........", "..####....",
                                        "..####....", "..####....", "..........", ".........."}));
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 4, 3}));
    EXPECT_EQ(canvas.Pixel(0, 0), kFill);
    EXPECT_EQ(canvas.Pixel(-1, 0), clInvalid); // on the frame, but outside the clip
    // Right and bottom edges are exclusive, so x = 4 is the first column outside; unclipped, it
    // would land on frame pixel (6, 3).
    canvas.SetPixel(4, 0, kInk);
    EXPECT_EQ(frame.Pixel(6, 3), kBack);
}

TEST(CanvasClip, ClipIsLimitedToTheTargetAndUnboundDrawsNothing) {
    TBitmap frame = Filled(4, 4, kBack);
    TCanvas canvas;
    // The origin is (2, 2) in a 4x4 frame, so only canvas coordinates from -2 up to, but not
    // including, 2 exist. The larger clip is cut down to that.
    canvas.Bind(&frame, {2, 2}, {-10, -10, 10, 10});
    EXPECT_EQ(canvas.ClipRect(), (TRect{-2, -2, 2, 2}));
    // From here on each drawing call must be accepted and do nothing, and reading a pixel gives
    // clInvalid.
    canvas.Unbind();
    EXPECT_FALSE(canvas.Bound());
    canvas.FillRect({0, 0, 4, 4});
    canvas.Rectangle(0, 0, 4, 4);
    canvas.TextOut(0, 0, u"x");
    canvas.Draw(0, 0, frame);
    EXPECT_EQ(canvas.Pixel(0, 0), clInvalid);
    EXPECT_EQ(frame.Pixel(0, 0), kBack);
    EXPECT_EQ(frame.Pixel(3, 3), kBack);
}

TEST(CanvasFill, ClearBrushFillsNothing) {
    TBitmap bmp = Filled(3, 3, kBack);
    bmp.Canvas().Brush().Style = TBrushStyle::bsClear;
    bmp.Canvas().FillRect({0, 0, 3, 3});
    EXPECT_EQ(bmp.Pixel(1, 1), kBack);
}

// One rectangle with its pen and brush. The expected rows also fix the size of the bitmap drawn
// on, so they must be equally long and there must be at least one.
struct RectCase {
    const char* what;
    int penWidth;
    TBrushStyle brush;
    TRect rect;
    std::vector<std::string> expected; // '.' untouched, '#' pen, 'o' brush
    // Lets GoogleTest print a failing case by its description instead of as raw bytes.
    friend void PrintTo(const RectCase& c, std::ostream* os) { *os << c.what; }
};

class CanvasRectangle : public ::testing::TestWithParam<RectCase> {};

TEST_P(CanvasRectangle, PenCentredOnTheOutline) {
    const RectCase& c = GetParam();
    TBitmap bmp = Filled(int(c.expected[0].size()), int(c.expected.size()), kBack);
    TCanvas& canvas = bmp.Canvas();
    canvas.Pen().Width = c.penWidth;
    canvas.Pen().Color = kInk;
    canvas.Brush().Color = kFill;
    canvas.Brush().Style = c.brush;
    // Right and bottom are exclusive: {1, 1, 6, 5} puts a thin outline on columns 1 to 5 and rows
    // 1 to 4. A 3-pixel pen reaches one pixel further to both sides, so {2, 2, 9, 8} inks from
    // column 1 to 9 and from row 1 to 8. Swapped corners are put in order first.
    canvas.Rectangle(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
    EXPECT_EQ(Picture(bmp, {{kBack, '.'}, {kInk, '#'}, {kFill, 'o'}}), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Pens, CanvasRectangle,
    ::testing::Values(
        RectCase{"thin, filled",
                 1,
                 TBrushStyle::bsSolid,
                 {1, 1, 6, 5},
                 {".......", ".#####.", ".#ooo#.", ".#ooo#.", ".#####.", "......."}},
        RectCase{"3 pixels, filled",
                 3,
                 TBrushStyle::bsSolid,
                 {2, 2, 9, 8},
                 {"..........", ".#########", ".#########", ".#########", ".###ooo###",
                  ".###ooo###", ".#########", ".#########", ".#########"}},
        // A frame from (1,1) to (w-1,h-1) with a 3-pixel pen runs exactly along the edge.
        RectCase{"3 pixels along the edge, clear",
                 3,
                 TBrushStyle::bsClear,
                 {1, 1, 9, 7},
                 {"##########", "##########", "##########", "###....###", "###....###",
                  "##########", "##########", "##########"}},
        RectCase{"swapped corners",
                 1,
                 TBrushStyle::bsClear,
                 {4, 3, 1, 0},
                 {".###.", ".#.#.", ".###.", "....."}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Two colours and a key: the left column is the key colour (its bottom pixel decides it).
TBitmap Sprite() {
    // Transparency is left off; a test that wants the yellow column skipped has to switch it on.
    TBitmap s(3, 2);
    const TColor rows[2][3] = {{clYellow, kInk, kFill}, {clYellow, kFill, kInk}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            s.SetPixel(x, y, rows[y][x]);
        }
    }
    return s;
}

TEST(CanvasDraw, PlainDrawCopiesEveryPixelAndClipsAtTheEdges) {
    TBitmap target = Filled(4, 3, kBack);
    // At (-1, 2) the yellow column falls off the left edge and the second row off the bottom,
    // leaving just "rg" of the top row.
    target.Canvas().Draw(-1, 2, Sprite());
    EXPECT_EQ(Picture(target, {{kBack, '.'}, {kInk, 'r'}, {kFill, 'g'}, {clYellow, 'y'}}),
              (std::vector<std::string>{"....", "....", "rg.."}));
    // At (2, 0) it is the third column that is lost. Yellow is painted like any other colour,
    // because the sprite is not transparent.
    target.Canvas().Draw(2, 0, Sprite());
    EXPECT_EQ(Picture(target, {{kBack, '.'}, {kInk, 'r'}, {kFill, 'g'}, {clYellow, 'y'}}),
              (std::vector<std::string>{"..yr", "..yg", "rg.."}));
}

TEST(CanvasDraw, TransparentDrawLeavesKeyPixels) {
    TBitmap sprite = Sprite();
    sprite.SetTransparent(true);
    TBitmap target = Filled(3, 2, kBack);
    target.Canvas().Draw(0, 0, sprite);
    EXPECT_EQ(Picture(target, {{kBack, '.'}, {kInk, 'r'}, {kFill, 'g'}, {clYellow, 'y'}}),
              (std::vector<std::string>{".rg", ".gr"}));

    sprite.SetTransparentColor(kInk); // a key set by code replaces the bottom-left pixel
    // Refilled so that pixels skipped by this draw show the background and not the previous
    // result. With red as the key, yellow is now drawn.
    target = Filled(3, 2, kBack);
    target.Canvas().Draw(0, 0, sprite);
    EXPECT_EQ(Picture(target, {{kBack, '.'}, {kInk, 'r'}, {kFill, 'g'}, {clYellow, 'y'}}),
              (std::vector<std::string>{"y.g", "yg."}));
}

TEST(CanvasDraw, StretchDrawScalesNearestAndHonoursTheKey) {
    TBitmap sprite = Sprite();
    TBitmap target = Filled(6, 4, kBack);
    // Twice the size in both directions, so each source pixel becomes a 2x2 block.
    target.Canvas().StretchDraw({0, 0, 6, 4}, sprite);
    const std::vector<std::pair<TColor, char>> legend{
        {kBack, '.'}, {kInk, 'r'}, {kFill, 'g'}, {clYellow, 'y'}};
    EXPECT_EQ(Picture(target, legend),
              (std::vector<std::string>{"yyrrgg", "yyrrgg", "yyggrr", "yyggrr"}));

    target = Filled(3, 4, kBack); // only taller: rows repeat, columns stay
    target.Canvas().StretchDraw({0, 0, 3, 4}, sprite);
    EXPECT_EQ(Picture(target, legend), (std::vector<std::string>{"yrg", "yrg", "ygr", "ygr"}));

    sprite.SetTransparent(true);
    target = Filled(4, 2, kBack);
    // Two source rows go into one, and the top one is taken. Target column 0 lies outside the
    // rectangle; column 1 stays background because its source pixel has the key colour.
    target.Canvas().StretchDraw({1, 0, 4, 1}, sprite); // squeezed into a single row
    EXPECT_EQ(Picture(target, legend), (std::vector<std::string>{"..rg", "...."}));
}

TEST(CanvasDraw, DrawingAPictureOntoItselfReadsTheOldPixels) {
    TBitmap bmp = Sprite();
    // Source and target overlap, shifted by one column. Copying left to right in place would carry
    // the first yellow pixel along and give "yyy"; the old pixels give "yyr".
    bmp.Canvas().Draw(1, 0, bmp);
    EXPECT_EQ(Picture(bmp, {{kInk, 'r'}, {kFill, 'g'}, {clYellow, 'y'}}),
              (std::vector<std::string>{"yyr", "yyg"}));
}

TEST(CanvasCopyRect, CopiesAWindowsComposedPixelsIntoAPicture) {
    // A frame with a control bound at an offset: the source rectangle is in the bound
    // canvas's coordinates.
    TBitmap frame = Filled(8, 6, kBack);
    frame.SetPixel(5, 4, kInk);
    frame.SetPixel(6, 4, kFill);
    TCanvas formCanvas;
    formCanvas.Bind(&frame, {1, 1}, {0, 0, 7, 5});
    TBitmap figure(3, 2);
    // Adding the origin (1, 1) turns the source {4, 2, 7, 4} into frame columns 5 to 7 and rows 3
    // to 4. The marked pixels (5, 4) and (6, 4) therefore arrive at (0, 1) and (1, 1).
    figure.Canvas().CopyRect({0, 0, 3, 2}, formCanvas, {4, 2, 7, 4});
    EXPECT_EQ(Picture(figure, {{kBack, '.'}, {kInk, 'r'}, {kFill, 'g'}}),
              (std::vector<std::string>{"...", "rg."}));
    EXPECT_EQ(figure.Canvas().Pixel(0, 1), kInk);
}

TEST(CanvasCopyRect, OutsideTheSourceReadsBlackAndOverlapOnOneBitmapIsSafe) {
    TBitmap bmp = Sprite();
    TBitmap out = Filled(2, 2, kBack);
    // Only (2, 1) of the source rectangle lies on the 3x2 sprite. The other three pixels are
    // written black and do not keep the target's background.
    out.Canvas().CopyRect({0, 0, 2, 2}, bmp.Canvas(), {2, 1, 4, 3});
    EXPECT_EQ(Picture(out, {{clBlack, '0'}, {kInk, 'r'}}), (std::vector<std::string>{"r0", "00"}));

    // Moves columns 0 and 1 onto columns 1 and 2 of the same bitmap; column 1 is both read and
    // written, so its old value has to be used.
    bmp.Canvas().CopyRect({1, 0, 3, 2}, bmp.Canvas(), {0, 0, 2, 2});
    EXPECT_EQ(Picture(bmp, {{kInk, 'r'}, {kFill, 'g'}, {clYellow, 'y'}}),
              (std::vector<std::string>{"yyr", "yyg"}));
}

} // namespace
