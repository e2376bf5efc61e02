// The message box: where it stands and which window it is kept above, its text, icon and
// button, what confirms it, and that the program's other windows keep repainting (but take
// no input) while it is up, and that the program's end ends it; the general error report in
// it.

#include "platform/forms/TApplication.h"
#include "platform/forms/TMessageForm.h"
#include "platform/forms/TTimer.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/shell/Shell.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace ui {
namespace {

// Runs real message boxes on the virtual clock and checks them from scripts. A call to MessageBox
// does not return until the box is gone, so each test schedules its checks and the confirming
// input with backend.After before the box opens, and they run inside the box's own loop. RunBox
// wraps that order for tests that expect a confirmation; the tests for the program's end and the
// error report do it by hand. Window positions, pixels and recorded boxes are read from the
// backend, so the drawn result is compared as well as the form's own state.
const std::u16string kText = u"Fehlerhafte oder mnapulierte Daten gefunden.\r\r\n"
                             u"Die Bestenlliste wird zur\u00FCckgesetzt";

class BoxTest : public ::testing::Test {
protected:
    // With automatic answers on, a box would not stay up for a script to look at; every test of
    // this fixture needs it to wait for input.
    BoxTest() { backend.SetAnswerMessageBoxes(false); }

    // The form comes from Application.CreateForm and is handed back by reference, so callers do
    // not delete it. Bounds and colour are set before Show, so the first paint already has them.
    TForm& ShownForm(TRect bounds, TColor colour = clGray) {
        TForm& f = Application.CreateForm<TForm>();
        f.SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
        f.SetColor(colour);
        f.Show();
        return f;
    }

    // Shows the box over `owner` and runs `whileUp` once it is up; returns when the box has
    // gone. A box that nothing confirms ends with the program after a virtual minute.
    void RunBox(TForm* owner, const std::function<void(TMessageForm&)>& whileUp) {
        // Scheduled before MessageBox below, which blocks; it fires 50 virtual ms into the box's
        // loop. A failed ASSERT leaves only this lambda, so the box then stays up until the
        // one-minute limit ends it.
        backend.After(50, [&] {
            auto* box = dynamic_cast<TMessageForm*>(Application.ActiveForm());
            ASSERT_NE(box, nullptr) << "the box is not the active window";
            boxWindow = box->Handle();
            whileUp(*box);
        });
        // This stays scheduled after the box has gone. A test that calls RunBox several times must
        // therefore finish within a virtual minute of its first call, or a later box is ended by
        // an earlier limit.
        backend.After(60000, [] { Application.Terminate(); });
        MessageBox(owner, kText, u"ACHTUNG");
        // MessageBox returns both on a confirmation and on the program's end; only this flag tells
        // the two apart.
        EXPECT_FALSE(Application.Terminated()) << "the box was never confirmed";
        EXPECT_EQ(backend.Find(boxWindow), nullptr) << "the box's window is left";
    }

    // The centre of a rectangle, as the box is centred: (outer - inner) div 2.
    static TPoint CentredOrigin(TRect outer, TRect inner) {
        // Division drops the fraction: an inner width of 300 in an outer one of 545 starting at
        // 300 gives 300 + 245 / 2 = 422. Half a pixel goes to the left, and a test that rounded up
        // would be off by one.
        return {outer.left + (outer.Width() - inner.Width()) / 2,
                outer.top + (outer.Height() - inner.Height()) / 2};
    }

    // Must stand before the backend reference, because members are initialised in the order of
    // their declaration and the reference is taken from the session.
    HeadlessSession session;
    HeadlessBackend& backend = session.Backend();
    // Saved while the box is up, so that its window can be looked for after the form has gone.
    WindowId boxWindow = 0;
};

// CR LF together count as one break, while a CR or LF outside such a pair counts as one by itself.
// So CR CR LF is CR plus CR LF, two breaks, and LF CR is also two because the order is the wrong
// way round for a pair.
TEST(MessageBoxLines, CarriageReturnsAreLineBreaksNotGlyphs) {
    const struct {
        std::u16string text;
        std::u16string lines;
    } cases[] = {
        {u"a\r\r\nb", u"a\n\nb"}, {u"a\r\nb", u"a\nb"},         {u"a\rb", u"a\nb"},
        {u"a\nb", u"a\nb"},       {u"a\r\n\r\nb", u"a\n\nb"},   {u"\u00FC\r", u"\u00FC\n"},
        {u"a\n\rb", u"a\n\nb"},   {u"a\r\r\r\nb", u"a\n\n\nb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TMessageForm::Lines(c.text), c.lines);
    }
}

// The owner is passed to RunBox in every case, even while hidden, so the choice of the window to
// stand over is made by the box: a visible owner first, then the visible main window, then the
// screen of 1280 by 800.
TEST_F(BoxTest, StandsCentredOverItsOwnerOrTheMainWindowOrTheScreenAndAboveIt) {
    TForm& main = ShownForm(Bounds(64, 61, 1152, 677));
    TForm& owner = Application.CreateForm<TForm>();
    owner.SetBounds(300, 100, 545, 451);
    const struct {
        const char* what;
        bool ownerShown;
        bool mainShown;
    } cases[] = {{"owner shown", true, true},
                 {"owner not shown yet", false, true},
                 {"no window shown", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        owner.SetVisible(c.ownerShown);
        main.SetVisible(c.mainShown);
        TForm* over = c.ownerShown ? &owner : c.mainShown ? &main : nullptr;
        RunBox(&owner, [&](TMessageForm& box) {
            const TRect area = over ? over->BoundsRect() : TRect{0, 0, 1280, 800};
            const TPoint at = CentredOrigin(area, box.BoundsRect());
            EXPECT_EQ(backend.WindowBounds(box.Handle()).left, at.x);
            EXPECT_EQ(backend.WindowBounds(box.Handle()).top, at.y);
            // The window system keeps it above the window it stands over.
            EXPECT_EQ(backend.Find(box.Handle())->owner, over ? over->Handle() : 0u);
            // The last entry of the list is the topmost window.
            EXPECT_EQ(backend.Windows().back(), box.Handle());
            backend.PressKey(VK_RETURN);
        });
    }
}

TEST_F(BoxTest, StaysOnTheScreenOverAnOwnerPartlyOffIt) {
    // The owner spans -250 to 50 across and 700 to 900 down, so its centre is at (-100, 800). A
    // box merely centred there would start left of the screen and end below it; the expected edges
    // 0 and 800 are the result of moving it back inside.
    TForm& owner = ShownForm(Bounds(-250, 700, 300, 200));
    RunBox(&owner, [&](TMessageForm& box) {
        const TRect r = backend.WindowBounds(box.Handle());
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.bottom, 800);
        backend.PressKey(VK_ESCAPE);
    });
}

TEST_F(BoxTest, EnterEscapeAndTheButtonConfirmItAndTheirReleaseReachesNoOtherWindow) {
    TForm& owner = ShownForm(Bounds(64, 61, 1152, 677));
    int ownerKeys = 0;
    // Both directions are counted, since a key that confirms the box may be released when the
    // owner is already active again.
    owner.OnKeyUp = [&](TObject*, std::uint16_t&, TShiftState) { ++ownerKeys; };
    owner.OnKeyDown = [&](TObject*, std::uint16_t&, TShiftState) { ++ownerKeys; };
    const struct {
        const char* what;
        std::function<void(TMessageForm&)> confirm;
    } cases[] = {
        // The release comes a moment after the press, as from a keyboard.
        {"Enter",
         [&](TMessageForm&) {
             backend.KeyDown(VK_RETURN);
             backend.After(30, [&] { backend.KeyUp(VK_RETURN); });
         }},
        {"Escape",
         [&](TMessageForm&) {
             backend.KeyDown(VK_ESCAPE);
             backend.After(30, [&] { backend.KeyUp(VK_ESCAPE); });
         }},
        {"the button",
         [&](TMessageForm& box) {
             // ButtonRect is relative to the box's client area while Click takes screen
             // coordinates, hence the added origin.
             const TRect b = box.ButtonRect();
             backend.Click({box.ClientOrigin().x + b.left + b.Width() / 2,
                            box.ClientOrigin().y + b.top + b.Height() / 2});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunBox(&owner, c.confirm);
        // Keeps the loop going past the release scheduled 30 ms after the press, otherwise a stray
        // release would still be waiting when the count is checked. The signed difference keeps
        // the comparison right if the tick counter wraps around.
        const std::uint32_t until = backend.Now() + 100;
        while (std::int32_t(backend.Now() - until) < 0) {
            Application.ProcessMessages();
        }
        EXPECT_EQ(ownerKeys, 0);
        EXPECT_TRUE(owner.Active());
    }
}

TEST_F(BoxTest, AReleaseWithoutItsPressOrAPressLeftOffTheButtonDoesNotConfirmIt) {
    TForm& owner = ShownForm(Bounds(64, 61, 1152, 677));
    bool stillUp = false;
    RunBox(&owner, [&](TMessageForm& box) {
        // A key held down before the box came is released; a press on the button is moved
        // off it before the release.
        backend.KeyUp(VK_RETURN);
        const TRect b = box.ButtonRect();
        const TPoint on{box.ClientOrigin().x + b.left + 5, box.ClientOrigin().y + b.top + 5};
        backend.MoveMouse(on);
        backend.Press();
        // The press was 5 pixels below the button's top edge, so 40 up puts the release 35 pixels
        // above the button.
        backend.MoveMouse({on.x, on.y - 40});
        backend.Release();
        // The look comes 50 ms later so that the loop has handled the queued input first. Return
        // then closes the box properly, which RunBox requires.
        backend.After(50, [&] {
            stillUp = Application.ActiveForm() == &box && box.Visible();
            backend.PressKey(VK_RETURN);
        });
    });
    // Also fails if the inner script never ran, because the flag starts as false.
    EXPECT_TRUE(stillUp);
}

TEST_F(BoxTest, OtherWindowsRepaintButTakeNoInputWhileItIsUp) {
    TForm& main = ShownForm(Bounds(64, 61, 1152, 677), RGB(10, 20, 30));
    int mainClicks = 0;
    main.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++mainClicks; };
    TTimer timer(&main);
    // At 20 ms the timer ticks before RunBox's script at 50 ms, so the new colour can only be on
    // the window if both timers and painting go on under the box.
    timer.SetInterval(20);
    timer.OnTimer = [&](TObject*) {
        main.SetColor(RGB(200, 100, 50));
        main.InvalidateRect(main.ClientRect());
    };
    RunBox(&main, [&](TMessageForm& box) {
        EXPECT_EQ(backend.PixelAt(main.Handle(), 5, 5), RGB(200, 100, 50));
        // The point is in the main window's upper left corner, 6 pixels right of and 9 below its
        // origin, away from the box in the middle.
        backend.Click({70, 70});
        backend.After(30, [&] {
            EXPECT_EQ(mainClicks, 0);
            EXPECT_TRUE(box.Visible());
            backend.PressKey(VK_RETURN);
        });
    });
    // Checked once more after closing, as the blocked click must not be handed on when the box
    // goes.
    EXPECT_EQ(mainClicks, 0);
}

TEST_F(BoxTest, TheProgramsEndEndsIt) {
    TForm& main = ShownForm(Bounds(64, 61, 1152, 677));
    // RunBox cannot be used here, since it treats the program's end as a failure.
    backend.After(30, [] { Application.Terminate(); });
    MessageBox(&main, kText, u"ACHTUNG");
    EXPECT_TRUE(Application.Terminated());
    // Just the main window remains; the box has removed its own although nobody confirmed it.
    EXPECT_EQ(backend.Windows().size(), 1u);
}

// Dark pixels of one band of text rows.
int DarkPixels(HeadlessBackend& backend, const TMessageForm& box, TRect band) {
    int dark = 0;
    for (int y = band.top; y < band.bottom; ++y) {
        for (int x = band.left; x < band.right; ++x) {
            // The band is in the box's client coordinates and PixelAt counts from the window's
            // corner, one pixel further out. Red alone decides, which is enough for dark text on
            // white, and each true comparison adds 1.
            dark += GetRValue(backend.PixelAt(box.Handle(), x + 1, y + 1)) < 100;
        }
    }
    return dark;
}

TEST_F(BoxTest, ShowsItsCaptionIconAndTextWithTheEmptyLineBetween) {
    TForm& main = ShownForm(Bounds(64, 61, 1152, 677));
    RunBox(&main, [&](TMessageForm& box) {
        auto shown = [&](int x, int y) { return backend.PixelAt(box.Handle(), x + 1, y + 1); };
        // The caption strip behind the title, the triangle and its exclamation mark.
        const TRect caption = box.CaptionRect();
        EXPECT_EQ(shown(caption.right - 3, caption.bottom / 2), RGB(52, 88, 138));
        const TRect icon = box.IconRect();
        const TColor yellow = shown(icon.left + 9, icon.top + 24);
        EXPECT_GT(GetRValue(yellow), 230);
        EXPECT_GT(GetGValue(yellow), 160);
        EXPECT_LT(GetBValue(yellow), 110);
        const TColor mark = shown(icon.left + 16, icon.top + 15);
        EXPECT_LT(GetRValue(mark) + GetGValue(mark) + GetBValue(mark), 200);
        // The icon's corner lies outside the triangle, so the white background must show through.
        EXPECT_EQ(shown(icon.left, icon.top), clWhite);

        // CR CR LF: the two sentences with an empty line between, and no glyph for the
        // breaks, so the box is as wide as the wider sentence.
        TCanvas measure;
        // Name and height have to match the font the box draws with, or the measured sizes below
        // do not apply.
        measure.Font().SetName("Tahoma");
        measure.Font().SetHeight(-12);
        const std::u16string first = u"Fehlerhafte oder mnapulierte Daten gefunden.";
        const int line = measure.TextHeight(first);
        EXPECT_EQ(box.TextRect().Width(), measure.TextWidth(first));
        // Three lines: sentence, empty line, sentence. It is an ASSERT because the three bands
        // below are cut from this height.
        ASSERT_EQ(box.TextRect().Height(), 3 * line);
        const TRect t = box.TextRect();
        EXPECT_GT(DarkPixels(backend, box, {t.left, t.top, t.right, t.top + line}), 150);
        EXPECT_EQ(DarkPixels(backend, box, {t.left, t.top + line, t.right, t.top + 2 * line}), 0);
        EXPECT_GT(DarkPixels(backend, box, {t.left, t.top + 2 * line, t.right, t.bottom}), 150);
        backend.PressKey(VK_RETURN);
    });
    ASSERT_EQ(backend.MessageBoxes().size(), 1u);
    EXPECT_EQ(backend.MessageBoxes()[0].caption, u"ACHTUNG");
    // The record keeps the raw text with its carriage returns; the breaks are converted just for
    // display.
    EXPECT_EQ(backend.MessageBoxes()[0].text, kText);
}

// A missing full stop is added, an existing one is not doubled, and an empty message stays empty
// instead of becoming a lone stop.
TEST_F(BoxTest, TheErrorReportShowsTheStopIconAndEndsWithAFullStop) {
    ShownForm(Bounds(64, 61, 1152, 677));
    Application.SetTitle(u"Skarnvolder");
    const struct {
        std::string message;
        std::u16string shown;
    } cases[] = {
        {"In /x/VQ3751.grm kann nicht geschrieben werden",
         u"In /x/VQ3751.grm kann nicht geschrieben werden."},
        {"Schon zu Ende.", u"Schon zu Ende."},
        {"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        bool seen = false;
        // ShowException opens the box itself and blocks, so the script is scheduled first, as in
        // RunBox.
        backend.After(50, [&] {
            auto* box = dynamic_cast<TMessageForm*>(Application.ActiveForm());
            ASSERT_NE(box, nullptr);
            seen = true;
            // A red disc with a white cross in place of the triangle.
            const TRect icon = box->IconRect();
            auto shown = [&](int x, int y) {
                return backend.PixelAt(box->Handle(), icon.left + x + 1, icon.top + y + 1);
            };
            // Points near the disc's top, left and bottom edge, about 10 pixels from its centre at
            // (16, 16) and clear of the diagonal cross, whose centre and arms are probed next.
            for (const TPoint red : {TPoint{16, 5}, TPoint{6, 16}, TPoint{16, 27}}) {
                const TColor p = shown(red.x, red.y);
                EXPECT_GT(GetRValue(p), 180) << red.x << "," << red.y;
                EXPECT_LT(GetGValue(p), 110) << red.x << "," << red.y;
                EXPECT_LT(GetBValue(p), 110) << red.x << "," << red.y;
            }
            for (const TPoint white : {TPoint{16, 16}, TPoint{12, 12}, TPoint{20, 20}}) {
                EXPECT_EQ(shown(white.x, white.y), clWhite) << white.x << "," << white.y;
            }
            EXPECT_EQ(shown(0, 0), clWhite);
            backend.PressKey(VK_RETURN);
        });
        Application.ShowException(std::runtime_error(c.message));
        // Without this a report that opened no box would pass the pixel checks by never running
        // them.
        EXPECT_TRUE(seen);
        EXPECT_EQ(backend.MessageBoxes().back().caption, u"Skarnvolder");
        EXPECT_EQ(backend.MessageBoxes().back().text, c.shown);
    }
}

} // namespace
} // namespace ui
