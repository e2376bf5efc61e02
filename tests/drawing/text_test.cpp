// Text on a canvas: metrics of the embedded faces, drawing, background modes, clipping and
// the accelerator underline; characters from installed faces, and right-to-left text.
#include "platform/pictures/TBitmap.h"
#include "platform/pictures/TCanvas.h"
#include "platform/pictures/TextRenderer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#ifdef _WIN32
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>
#endif

using namespace ui;

namespace {

// Checks measuring and drawing of text mostly by comparing one result with another: two widths,
// two bitmaps, or a bitmap with the white it started from. Small helpers set a font, make a white
// bitmap, draw a line and read the pixels back. Widths measured on canvases, bound or not, tell
// the drawing tests where ink may lie. In the Windows build a global environment first tries to
// put a face into the font folder, and the ideograph test is skipped if that face is not there.
void SetFont(TFont& f, const char* name, int height, TFontStyles style = {}) {
    f.SetName(name);
    f.SetHeight(height);
    f.SetStyle(style);
}

// Pixels are listed row by row without the bitmap's dimensions, so two lists are only worth
// comparing when both bitmaps have the same size.
std::vector<TColor> Pixels(const TBitmap& bmp) {
    std::vector<TColor> out;
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            out.push_back(bmp.Pixel(x, y));
        }
    }
    return out;
}

TBitmap White(int w, int h) {
    TBitmap bmp(w, h);
    bmp.Canvas().Brush().Color = clWhite;
    bmp.Canvas().FillRect({0, 0, w, h});
    return bmp;
}

struct FontCase {
    const char* name;
    int height;
    TFontStyles style;
};

class TextMetricsTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(TextMetricsTest, SaneAndStable) {
    const FontCase& c = GetParam();
    TCanvas a; // unbound canvases still measure
    TCanvas b;
    SetFont(a.Font(), c.name, c.height, c.style);
    SetFont(b.Font(), c.name, c.height, c.style);
    // A negative height gives the em and a positive one the cell, so the same number is checked
    // against different bounds below.
    const int em = c.height < 0 ? -c.height : c.height;
    EXPECT_GT(a.TextWidth(u"A"), 0);
    EXPECT_GT(a.TextWidth(u"Ab"), a.TextWidth(u"A"));
    EXPECT_EQ(a.TextWidth(u"Schüsse"), b.TextWidth(u"Schüsse"));
    EXPECT_EQ(a.TextWidth(u""), 0);
    EXPECT_EQ(a.TextExtent(u"Ab"), (TSize{a.TextWidth(u"Ab"), a.TextHeight(u"Ab")}));
    // The height belongs to the font and not to the letters: a line without ascenders or
    // descenders is as tall as one with both.
    EXPECT_EQ(a.TextHeight(u"x"), a.TextHeight(u"Xg"));
    if (c.height < 0) {
        // The cell holds at least the em and at most twice that, so -11 allows 11 to 22 pixels.
        EXPECT_GE(a.TextHeight(u"A"), em);
        EXPECT_LE(a.TextHeight(u"A"), 2 * em);
    } else {
        // A positive height is the whole cell.
        EXPECT_LE(a.TextHeight(u"A"), em);
        // The cell may fall short of the requested height by up to two pixels but may not exceed
        // it: a height of 20 allows 18 to 20.
        EXPECT_GE(a.TextHeight(u"A"), em - 2);
    }
}

// The unknown name must still measure sensibly, and the lower-case one is also the only case with
// a positive height. Cases are named by index because face names contain spaces, which GoogleTest
// does not accept in test names.
INSTANTIATE_TEST_SUITE_P(Faces, TextMetricsTest,
                         ::testing::Values(FontCase{"Tahoma", -11, {}},
                                           FontCase{"Arial", -13, {false, true, false}},
                                           FontCase{"Arial", -15, {true, true, false}},
                                           FontCase{"Courier New", -20, {true, true, false}},
                                           FontCase{"Times New Roman", -16, {}},
                                           FontCase{"no such face", -12, {}},
                                           FontCase{"arial", 20, {}}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(TextMetrics, FollowTheDesignedFaces) {
    TCanvas c;
    // The row font is fixed-pitch: a "0" is 0.6 em, and ten of them are ten times as wide.
    SetFont(c.Font(), "Courier New", -20, {false, true, false});
    EXPECT_EQ(c.TextWidth(u"0"), 12);
    EXPECT_EQ(c.TextWidth(u"0123456789"), 120);
    // Seven letters, three spaces and one more letter make 11 cells of 12 pixels. The umlaut
    // counts as one cell, and the run of spaces is not collapsed.
    EXPECT_EQ(c.TextWidth(u"Schüsse   i"), 11 * 12);
    EXPECT_EQ(c.TextHeight(u"0"), 23);
    // Label cell heights of the proportional face.
    SetFont(c.Font(), "Arial", -13);
    EXPECT_EQ(c.TextHeight(u"A"), 15);
    SetFont(c.Font(), "Arial", -16, {false, true, false});
    EXPECT_EQ(c.TextHeight(u"A"), 18);
    // Bold is a face of its own, wider than the regular one.
    SetFont(c.Font(), "Arial", -15);
    const int regular = c.TextWidth(u"Reaktion");
    c.Font().SetStyle({true, false, false});
    EXPECT_GT(c.TextWidth(u"Reaktion"), regular);
}

TEST(TextMetrics, MissingCharactersComeFromTheFallbackFace) {
    TCanvas arial;
    TCanvas fallback;
    SetFont(arial.Font(), "Arial", -20);
    SetFont(fallback.Font(), "Tahoma", -20);
    EXPECT_EQ(arial.TextWidth(u"\u2654"), fallback.TextWidth(u"\u2654"));
    // The equality above proves something only if the two faces differ, which this line makes sure
    // of at the same height.
    EXPECT_NE(arial.TextWidth(u"A"), fallback.TextWidth(u"A"));
}

TEST(TextMetrics, UmlautsAndCharactersOutsideTheBasicPlane) {
    TCanvas c;
    SetFont(c.Font(), "Arial", -13);
    EXPECT_GT(c.TextWidth(u"Schüsse"), c.TextWidth(u"Schsse"));
    EXPECT_GT(c.TextWidth(u"A\U0001F600"), c.TextWidth(u"A"));
    // Broken UTF-16 and NUL measure without failing.
    EXPECT_GT(c.TextWidth(std::u16string(u"A") + char16_t(0xD800)), c.TextWidth(u"A"));
    // A lone surrogate takes room of its own, both at the end of the text and between two letters,
    // and does not swallow the letter after it.
    EXPECT_GT(c.TextWidth(std::u16string(u"A") + char16_t(0xDC00) + u"B"), c.TextWidth(u"AB"));
    // The length is passed explicitly, since the string would otherwise end at the NUL. The NUL
    // itself adds no width.
    EXPECT_EQ(c.TextWidth(std::u16string(u"A\0B", 3)), c.TextWidth(u"AB"));

    TBitmap bmp = White(80, 20);
    bmp.Canvas().Font().Assign(c.Font());
    bmp.Canvas().TextOut(0, 0, u"Lö\U0001F600" + std::u16string(1, char16_t(0xDBFF)));
    int inked = 0;
    // Only the columns between the two measured widths are searched, so neither the letters before
    // the character nor the unpaired surrogate after it is meant to supply the ink counted here.
    for (int x = c.TextWidth(u"Lö"); x < c.TextWidth(u"Lö\U0001F600"); ++x) {
        for (int y = 0; y < 20; ++y) {
            inked += bmp.Pixel(x, y) != clWhite;
        }
    }
    EXPECT_GT(inked, 10) << "the character outside the basic plane is drawn";
}

// A line drawn in black on white, wide enough for a name.
TBitmap Line(const std::u16string& text, const char* face = "Arial", int height = -20,
             TFontStyles style = {}) {
    // Every line gets a bitmap of the same size and the same starting point, so the pixel lists of
    // two lines can be compared directly. With a transparent background, whatever is not white is
    // ink.
    TBitmap bmp = White(160, 30);
    SetFont(bmp.Canvas().Font(), face, height, style);
    bmp.Canvas().Font().SetColor(clBlack);
    bmp.Canvas().SetBkModeTransparent(true);
    bmp.Canvas().TextOut(2, 2, text);
    return bmp;
}

#ifdef _WIN32
// The Windows build finds installed faces in the system's font folder, which Wine's prefix
// keeps nearly empty: the face the Linux build finds the ideographs in (fonts-wqy-microhei)
// is put there, from the build machine's folders, before any test looks for one.
class InstalledFace : public ::testing::Environment {
public:
    void SetUp() override {
        const std::filesystem::path source =
            "Z:\\usr\\share\\fonts\\truetype\\wqy\\wqy-microhei.ttc";
        const char* windows = std::getenv("WINDIR");
        std::error_code ec;
        // The error_code overloads report a failure through their result and do not throw.
        // Returning here leaves the flag false, and the test that needs the face skips itself.
        if (!windows || !std::filesystem::is_regular_file(source, ec)) {
            return;
        }
        const std::filesystem::path fonts = std::filesystem::path(windows) / "Fonts";
        const std::filesystem::path target = fonts / source.filename();
        // Whole or not at all: other test programs may be reading the folder meanwhile.
        const std::filesystem::path part =
            fonts / ("skv-" + std::to_string(std::random_device{}()) + ".part");
        if (!std::filesystem::exists(target, ec) && std::filesystem::copy_file(source, part, ec)) {
            std::filesystem::rename(part, target, ec);
        }
        // After a successful rename there is nothing left under this name. After a failed copy or
        // rename this clears the remains.
        std::filesystem::remove(part, ec);
        // The target is looked up afresh instead of trusting the steps above, because the face
        // counts as available even when it was there before or another program put it there first.
        available = std::filesystem::exists(target, ec);
    }
    static inline bool available = false;
};
// GoogleTest takes ownership of the environment and deletes it. Registering it from a static
// initialiser puts it in place before the tests are run.
const auto* const installedFace = ::testing::AddGlobalTestEnvironment(new InstalledFace);
#endif

// Each pixel that is not white counts as one, however faint, so this measures the area touched and
// not the strength of the ink.
int Ink(const TBitmap& bmp) {
    int n = 0;
    for (TColor p : Pixels(bmp)) {
        n += p != clWhite;
    }
    return n;
}

TEST(TextScripts, CharactersNoEmbeddedFaceHasComeFromAnInstalledFace) {
#ifdef _WIN32
    if (!InstalledFace::available) {
        GTEST_SKIP() << "no installed face with ideographs (fonts-wqy-microhei) to put into Wine's "
                        "font folder";
    }
#endif
    // U+0378 is unassigned: no face has it, so it shows the missing-glyph box.
    const std::u16string box = u"\u0378";
    for (const FontCase& f :
         {FontCase{"Arial", -20, {}}, FontCase{"Courier New", -20, {false, true}},
          FontCase{"Times New Roman", -16, {true, false}}}) {
        const TBitmap missing = Line(box, f.name, f.height, f.style);
        const TBitmap li = Line(u"\u674E", f.name, f.height, f.style);
        const TBitmap zhang = Line(u"\u5F20", f.name, f.height, f.style);
        // A blank line would also differ from the missing-glyph box, so the ink is counted before
        // the pictures are compared.
        EXPECT_GT(Ink(li), 20) << f.name;
        EXPECT_NE(Pixels(li), Pixels(missing)) << f.name << ": not the missing-glyph box";
        EXPECT_NE(Pixels(li), Pixels(zhang)) << f.name << ": each character its own glyph";
    }
    // A name mixing scripts measures as the sum of its parts.
    TCanvas c;
    SetFont(c.Font(), "Courier New", -20);
    EXPECT_EQ(c.TextWidth(u"Li \u674E"), c.TextWidth(u"Li ") + c.TextWidth(u"\u674E"));
    // The fixed cell of this face is 12 pixels at this height, so 18 shows that the ideograph
    // keeps its own width and is not squeezed into one cell.
    EXPECT_GE(c.TextWidth(u"\u674E"), 18) << "an ideograph is about an em wide";
}

TEST(TextScripts, RightToLeftTextIsDrawnInItsVisualOrder) {
    // The override lays characters out left to right exactly as stored, until the closing mark
    // ends it. A string already written in visual order can thus serve as the expected picture for
    // text that has to be reordered.
    const std::u16string lro = u"\u202D";
    const std::u16string pdf = u"\u202C";
    // Hebrew: the letters as stored, and the same letters forced left to right in reverse.
    const std::u16string shalom = u"\u05E9\u05DC\u05D5\u05DD";
    const std::u16string reversed = u"\u05DD\u05D5\u05DC\u05E9";
    EXPECT_EQ(Pixels(Line(shalom)), Pixels(Line(lro + reversed + pdf)));
    // The same letters forced into stored order must look different. Without this, the equality
    // above would also hold if nothing were reordered and the override were ignored.
    EXPECT_NE(Pixels(Line(shalom)), Pixels(Line(lro + shalom + pdf)));
    // Mixed: the right-to-left run turns, the text around it stays in place; digits after
    // it join the run, as the bidirectional algorithm has them.
    EXPECT_EQ(Pixels(Line(u"Anna " + shalom + u" Berg")),
              Pixels(Line(lro + u"Anna " + reversed + u" Berg" + pdf)));
    // The number moves to the left of the Hebrew letters, yet its digits keep their own order: it
    // reads 12 and not 21.
    EXPECT_EQ(Pixels(Line(u"A " + shalom + u" 12")), Pixels(Line(lro + u"A 12 " + reversed + pdf)));
    // Arabic: letters kept apart by a non-joiner turn like Hebrew; joined, they change shape.
    const std::u16string seen = u"\u0633";
    const std::u16string lam = u"\u0644";
    const std::u16string zwnj = u"\u200C";
    EXPECT_EQ(Pixels(Line(seen + zwnj + lam)), Pixels(Line(lro + lam + zwnj + seen + pdf)));
    EXPECT_NE(Pixels(Line(seen + lam)), Pixels(Line(seen + zwnj + lam)));

    TFont font;
    SetFont(font, "Arial", -20);
    const std::vector<CharPlace> places = PlaceCharacters(font, u"Al" + shalom + u"!");
    // There is one place for each UTF-16 unit: two Latin letters at 0 and 1, four Hebrew ones at 2
    // to 5 and the mark at 6. The assertion stops the test before any of these indices could run
    // past the end.
    ASSERT_EQ(places.size(), 7u);
    EXPECT_FALSE(places[0].rtl);
    EXPECT_LT(places[0].left, places[1].left);
    for (std::size_t i = 2; i < 6; ++i) {
        EXPECT_TRUE(places[i].rtl) << i;
        // Places are indexed in stored order although the letters run leftwards, so every Hebrew
        // letter, including the last and leftmost one, must still lie to the right of the Latin
        // letters.
        EXPECT_GE(places[i].left, places[1].right) << i;
        if (i > 2) {
            EXPECT_EQ(places[i].right, places[i - 1].left) << "each letter left of the one before";
        }
    }
    // The first Hebrew letter is the rightmost of its run, so its right edge is where the run ends
    // and the mark begins.
    EXPECT_EQ(places[6].left, places[2].right) << "the mark after the run";
}

TEST(TextScripts, FormatCharactersTakeNoRoom) {
    TCanvas c;
    SetFont(c.Font(), "Arial", -20);
    // Direction marks, a joiner, an opening isolate and the byte order mark are tried between two
    // letters. The isolate is never closed, and even so it adds no width.
    for (const char16_t* format : {u"\u200E", u"\u200F", u"\u200D", u"\u2066", u"\uFEFF"}) {
        EXPECT_EQ(c.TextWidth(u"a" + std::u16string(format) + u"b"), c.TextWidth(u"ab"));
    }
    const std::vector<CharPlace> places = PlaceCharacters(c.Font(), u"a\U0001F600");
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[1].left, places[2].left) << "both halves of a pair share one place";
    EXPECT_EQ(places[1].right, places[2].right);
}

TEST(TextDraw, OpaqueAndTransparentBackgrounds) {
    for (bool transparent : {false, true}) {
        TBitmap bmp = White(60, 30);
        TCanvas& c = bmp.Canvas();
        SetFont(c.Font(), "Arial", -20);
        c.Font().SetColor(clRed);
        c.Brush().Color = clBlack;
        c.SetBkModeTransparent(transparent);
        c.TextOut(3, 4, u"HI");
        const TSize extent = c.TextExtent(u"HI");
        int red = 0;
        int black = 0;
        for (int y = 0; y < bmp.Height(); ++y) {
            for (int x = 0; x < bmp.Width(); ++x) {
                const TColor p = bmp.Pixel(x, y);
                // The cell starts at the point given to TextOut and excludes its right and bottom
                // edges. Outside it neither ink nor background may appear, in either mode.
                const bool inside = x >= 3 && x < 3 + extent.cx && y >= 4 && y < 4 + extent.cy;
                if (!inside) {
                    EXPECT_EQ(p, clWhite) << x << "," << y;
                }
                red += p == clRed;
                black += p == clBlack;
                // Only blends of the text colour over the background appear.
                EXPECT_EQ(GetGValue(p), GetBValue(p));
            }
        }
        EXPECT_GT(red, 20) << "the stems of H and I are solid";
        if (transparent) {
            EXPECT_EQ(black, 0);
        } else {
            // The letters cover less than half of their cell, so in opaque mode more than half of
            // its pixels must be the plain brush colour.
            EXPECT_GT(black, extent.cx * extent.cy / 2);
        }
    }
}

TEST(TextDraw, ClearBrushMeansTransparentBackground) {
    TBitmap bmp = White(40, 30);
    bmp.Canvas().Brush().Color = clBlack;
    // The brush keeps black as its colour, so a background painted in spite of the clear style
    // would be seen.
    bmp.Canvas().Brush().Style = TBrushStyle::bsClear;
    bmp.Canvas().TextOut(0, 0, u"x");
    for (TColor p : Pixels(bmp)) {
        EXPECT_NE(p, clBlack);
    }
}

TEST(TextDraw, StaysInsideTheClip) {
    TBitmap frame = White(60, 30);
    TCanvas c;
    // The canvas origin lies at (10, 5) in the frame and the clip is 12 by 10 pixels from there,
    // which gives columns 10 to 21 and rows 5 to 14.
    c.Bind(&frame, {10, 5}, {0, 0, 12, 10});
    SetFont(c.Font(), "Arial", -20);
    c.Brush().Color = clBlack;
    // In the frame this starts at (6, 2), left of and above the clip, and the letters run on past
    // its right edge, so clipping is needed on more than one side.
    c.TextOut(-4, -3, u"WWWW");
    int changed = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const bool inside = x >= 10 && x < 22 && y >= 5 && y < 15;
            if (!inside) {
                EXPECT_EQ(frame.Pixel(x, y), clWhite) << x << "," << y;
            }
            changed += frame.Pixel(x, y) != clWhite;
        }
    }
    EXPECT_EQ(changed, 12 * 10); // the opaque background fills the clipped cell
}

// Both ways of drawing start at (2, 3) with the same font, so any difference between the bitmaps
// comes from how DrawText treats the text. The flags have no effect when TextOut is chosen.
TBitmap Drawn(const std::u16string& text, unsigned flags, bool drawText) {
    TBitmap bmp = White(80, 30);
    TCanvas& c = bmp.Canvas();
    SetFont(c.Font(), "Arial", -16);
    c.SetBkModeTransparent(true);
    if (drawText) {
        c.DrawText(text, {2, 3, 80, 30}, flags);
    } else {
        c.TextOut(2, 3, text);
    }
    return bmp;
}

TEST(TextDrawText, AcceleratorIsUnderlinedBelowItsCharacter) {
    TCanvas measure;
    SetFont(measure.Font(), "Arial", -16);
    // The columns of the underlined letter are found by measuring the text before it and the text
    // up to its end, each shifted by the 2 pixels at which drawing starts.
    const int x0 = 2 + measure.TextWidth(u"a");
    const int x1 = 2 + measure.TextWidth(u"ab");
    const TBitmap plain = Drawn(u"abc", 0, false);
    const TBitmap marked = Drawn(u"a&bc", DT_SINGLELINE, true);
    int differing = 0;
    for (int y = 0; y < plain.Height(); ++y) {
        for (int x = 0; x < plain.Width(); ++x) {
            if (plain.Pixel(x, y) == marked.Pixel(x, y)) {
                continue;
            }
            ++differing;
            EXPECT_GE(x, x0);
            EXPECT_LT(x, x1);
            EXPECT_GT(y, 3 + measure.TextHeight(u"b") / 2); // below the letter's middle
        }
    }
    // The line may be one pixel shorter than the letter's advance, but no less. Every differing
    // pixel was already confined to the letter's columns and lower half.
    EXPECT_GE(differing, x1 - x0 - 1);
}

TEST(TextDrawText, PrefixRules) {
    struct Case {
        std::u16string drawn;
        unsigned flags;
        std::u16string same;
    };
    // A doubled ampersand draws one, DT_NOPREFIX leaves a single one as it stands, and one at the
    // very end disappears because no character follows it to be underlined.
    const Case cases[] = {
        {u"a&&b", DT_SINGLELINE, u"a&b"},
        {u"a&b", DT_SINGLELINE | DT_NOPREFIX, u"a&b"},
        {u"ab&", DT_SINGLELINE, u"ab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pixels(Drawn(c.drawn, c.flags, true)), Pixels(Drawn(c.same, 0, false)))
            << std::string(c.drawn.begin(), c.drawn.end());
    }
}

TEST(TextDrawText, ClippedToItsRectangleAndMeasuredAsDrawn) {
    TBitmap bmp = White(80, 30);
    TCanvas& c = bmp.Canvas();
    SetFont(c.Font(), "Arial", -16);
    c.Brush().Color = clBlack;
    // The rectangle is 15 by 7 pixels, too small for the six letters in both directions, so text
    // and opaque background alike have to be cut at its edges.
    c.DrawText(u"WWWWWW", {5, 5, 20, 12}, DT_SINGLELINE);
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            if (x < 5 || x >= 20 || y < 5 || y >= 12) {
                EXPECT_EQ(bmp.Pixel(x, y), clWhite) << x << "," << y;
            }
        }
    }

    const int h = c.TextHeight(u"O");
    // Only the left and top of the given rectangle carry over. Right and bottom are computed from
    // the text, and the ampersand adds nothing to the width.
    EXPECT_EQ(c.CalcDrawTextRect(u"&OK", {3, 4, 5, 6}, DT_SINGLELINE),
              (TRect{3, 4, 3 + c.TextWidth(u"OK"), 4 + h}));
    // The carriage return and line feed count as a single break, giving two lines. The width is
    // that of the wider line, not of the first or the last.
    EXPECT_EQ(c.CalcDrawTextRect(u"OK\r\nLöschen", {0, 0, 0, 0}, 0),
              (TRect{0, 0, c.TextWidth(u"Löschen"), 2 * h}));
}

TEST(TextFont, SizeInPointsAt96PixelsPerInch) {
    struct Case {
        int points;
        int height;
    };
    // The height is points * 96 / 72, rounded to the nearest pixel and negated: 8 points give
    // 10.67 and so -11. The way back rounds too, since 13 pixels are 9.75 points and must read as
    // 10.
    for (const Case c : {Case{8, -11}, Case{10, -13}, Case{12, -16}, Case{15, -20}}) {
        TFont f;
        f.SetSize(c.points);
        EXPECT_EQ(f.Height(), c.height) << c.points;
        EXPECT_EQ(f.Size(), c.points) << c.points;
    }
}

TEST(TextFont, ChangesAreReportedOnce) {
    TFont f;
    int changes = 0;
    f.OnChange = [&] { ++changes; };
    f.SetName("Arial");
    f.SetName("Arial");
    f.SetHeight(-13);
    f.SetStyle({true, false, false});
    f.SetColor(clYellow);
    // Five setters were called, but the second SetName repeats the value already set and is not
    // reported.
    EXPECT_EQ(changes, 4);
    TFont g;
    g.Assign(f);
    EXPECT_TRUE(g == f);
    f.Assign(g);
    // Assigning a font that is already equal changes nothing and so reports nothing, and copying f
    // into g did not raise the count either.
    EXPECT_EQ(changes, 4);
}

} // namespace
