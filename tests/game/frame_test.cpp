// The main window's frame: border, centring, fade-in, its own buttons, activation clicks,
// Escape, dragging and the clean-up.

#include "bestlist/Unit2.h"
#include "controls/PictBtn.h"
#include "dialogs/Unit4.h"
#include "platform/forms/TApplication.h"
#include "support/GameSession.h"

#include <algorithm>

namespace {

class Frame : public GameTest {
protected:
    const ui::HeadlessBackend::Window& window() { return *backend().Find(Form1->Handle()); }
};

TEST_F(Frame, TheWindowFadesInCentredWithABorderAndItsSound) {
    // 1152 x 677 on a 1280 x 800 screen.
    EXPECT_EQ(window().bounds, ui::Bounds(64, 61, 1152, 677));
    EXPECT_EQ(window().opacity, 255);
    const auto& sounds = backend().Sounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(soundsSince(0).front(), "START");
    // Seventeen steps of 15 alpha values, 40 ms apart (plus a pass of the loop), to 255.
    ASSERT_EQ(fadeIn.size(), 17u);
    for (std::size_t i = 0; i < fadeIn.size(); ++i) {
        EXPECT_EQ(fadeIn[i].second, int(15 * (i + 1))) << i;
        if (i >= 1) {
            EXPECT_GE(fadeIn[i].first - fadeIn[i - 1].first, 40u) << i;
            EXPECT_LE(fadeIn[i].first - fadeIn[i - 1].first, 42u) << i;
        }
    }
    EXPECT_LE(fadeIn.front().first - sounds.front().time, 2u);
    // The side strip shows the window's colour.
    EXPECT_EQ(backend().PixelAt(Form1->Handle(), 1 + 1100, 1 + 620), ui::RGB(133, 159, 250));
    EXPECT_EQ(Form1->Label5->Caption(), u"normal");
}

TEST_F(Frame, EscapeClosesTheProgramAlsoDuringAGame) {
    startGame();
    runFor(2500);
    backend().PressKey(ui::VK_ESCAPE);
    runUntil([] { return ui::Application.Terminated(); }, 3000);
    EXPECT_TRUE(ui::Application.Terminated());
}

TEST_F(Frame, TheCloseButtonEndsTheProgram) {
    clickButton(*Form1->aus);
    EXPECT_TRUE(ui::Application.Terminated());
}

TEST_F(Frame, MinimisingClicksSynchronouslyAndRestoringClicksAgain) {
    const std::size_t mark = soundMark();
    clickButton(*Form1->min);
    EXPECT_TRUE(window().minimized);
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"KAR!"});
    // Restored from the task bar, with the pointer away from the window's own buttons.
    backend().MoveMouse({10, 790});
    ui::Application.Restore();
    runFor(20);
    EXPECT_FALSE(window().minimized);
    EXPECT_EQ(soundsSince(mark), (std::vector<std::string>{"KAR!", "KAR"}));
}

// A click that activates the main window again counts for its own buttons, and otherwise
// brings the open dialog back to the front.
TEST_F(Frame, ActivationClicksReachTheFramesButtons) {
    clickButton(*Form1->grad);
    ASSERT_TRUE(Form4->Visible());
    ASSERT_EQ(backend().ActiveWindow(), Form4->Handle());
    // The dialog stands in for the scene's big Grum and the level word.
    EXPECT_FALSE(Form1->einmal->Visible());
    EXPECT_FALSE(Form1->Label5->Visible());
    EXPECT_FALSE(Form1->start->Enabled());
    EXPECT_FALSE(Form1->liste->Enabled());

    // Moved aside meanwhile, the window is centred again by every activation.
    Form1->SetLeft(20);
    Form1->SetTop(30);
    clickClient({300, 600});
    runFor(5);
    EXPECT_EQ(window().bounds, ui::Bounds(64, 61, 1152, 677));
    EXPECT_EQ(backend().ActiveWindow(), Form4->Handle());
    EXPECT_FALSE(ui::Application.Terminated());

    const std::size_t mark = soundMark();
    const ui::TPoint min = Form1->min->OriginInForm();
    clickClient({min.x + 16, min.y + 16});
    runFor(5);
    EXPECT_TRUE(window().minimized);
    // The press reaches the button, which clicks once and minimises.
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"KAR!"});
    backend().MoveMouse({10, 790});
    ui::Application.Restore();
    runFor(5);
    EXPECT_FALSE(window().minimized);
    EXPECT_EQ(backend().ActiveWindow(), Form4->Handle());

    const ui::TPoint aus = Form1->aus->OriginInForm();
    clickClient({aus.x + 16, aus.y + 16});
    runFor(5);
    EXPECT_TRUE(ui::Application.Terminated());
}

// Only a press acts on the frame's buttons: an activation with the pointer resting on one
// of them (a restore from the task bar, another window going away) leaves the game running.
TEST_F(Frame, AnActivationWithThePointerOnAButtonLeavesTheWindowAsItIs) {
    const ui::TPoint min = Form1->min->OriginInForm();
    const ui::TPoint aus = Form1->aus->OriginInForm();
    startGame();
    runFor(2500);

    clickClient({min.x + 16, min.y + 16});
    runFor(5);
    ASSERT_TRUE(window().minimized);
    // Restored with the pointer left on the minimise button.
    const std::size_t mark = soundMark();
    ui::Application.Restore();
    runFor(500);
    EXPECT_FALSE(window().minimized);
    const std::vector<std::string> sounds = soundsSince(mark);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "KAR"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "KAR!"), 0) << "minimised again";

    // Another window takes the focus and goes away while the pointer rests on aus.
    backend().MoveMouse(screenOf({aus.x + 16, aus.y + 16}));
    for (const auto kind :
         {ui::BackendEvent::Kind::Deactivated, ui::BackendEvent::Kind::Activated}) {
        ui::BackendEvent e;
        e.kind = kind;
        e.window = Form1->Handle();
        backend().Queue(e);
    }
    runFor(500);
    EXPECT_FALSE(ui::Application.Terminated());
    EXPECT_TRUE(unit1.gameRunning);
    EXPECT_FALSE(window().minimized);
}

TEST_F(Frame, TheSideStripDragsTheWindowButTheSceneDoesNot) {
    struct Grip {
        const char* name;
        ui::TPoint at;
        bool drags;
    };
    const ui::TPoint title = Form1->schrift->OriginInForm();
    const ui::TPoint tally = Form1->grumIcons[4]->OriginInForm();
    const ui::TRect level = Form1->Label5->BoundsRect();
    const ui::TRect start = Form1->start->BoundsRect();
    // As during a game: a press on the disabled Start reaches the window itself.
    Form1->start->SetEnabled(false);
    const Grip grips[] = {
        {"title", {title.x + 60, title.y + 30}, true},
        {"tally", {tally.x + 15, tally.y + 15}, true},
        {"level word", {(level.left + level.right) / 2, (level.top + level.bottom) / 2}, true},
        {"disabled Start", {start.left + 30, start.top + 16}, false},
        {"bottom strip", {600, 672}, true},
        {"background", {1140, 660}, true},
        {"scene", {600, 300}, false},
        // Beside the empty label at the top of the sky.
        {"sky at the top", {480, 25}, false},
    };
    for (const Grip& g : grips) {
        SCOPED_TRACE(g.name);
        const ui::TRect before = window().bounds;
        // The window follows the pointer inside the press's own dispatch, so the move and
        // the release are scripted ahead.
        const ui::TPoint to = screenOf({g.at.x - 40, g.at.y - 20});
        backend().MoveMouse(screenOf(g.at));
        backend().Press();
        backend().After(5, [&] { backend().MoveMouse(to); });
        backend().After(10, [&] { backend().Release(); });
        runFor(30);
        const ui::TRect after = window().bounds;
        EXPECT_EQ(after != before, g.drags);
        if (g.drags) {
            EXPECT_EQ(after, before.Offset(-40, -20));
        }
    }
}

TEST_F(Frame, DestroyingTheWindowPlaysItsSoundAndFreesItsPictures) {
    const std::size_t mark = soundMark();
    Form1->DoDestroy();
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"ED!"});
    EXPECT_FALSE(Form1->cartridgeImages[0]);
    EXPECT_FALSE(Form1->grumIcons[9]);
    EXPECT_FALSE(Form1->barImages[8]);
    EXPECT_FALSE(Form1->scratchBitmap);
    EXPECT_FALSE(Form1->snowLayer);
}

} // namespace
