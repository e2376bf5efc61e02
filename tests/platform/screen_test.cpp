// The screen cursor: the override, the control's number looked up in the table,
// animation on the clock; and the headless backend's own script and records.

#include "platform/forms/TApplication.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TScreen.h"
#include "platform/forms/TTimer.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace ui {
namespace {

// Checks which cursor the backend is told to show, and then the headless backend itself: its event
// queue, window order and sound clock. The cursors made here are one-pixel images, since tests
// compare handles and not pictures, and two alike are still different objects. The cursor tests
// register them with Screen, move the mouse over a fixed layout of form, scene and button, pump
// the loop and read the result through Shown. The backend tests at the end build their own
// HeadlessBackend and call it directly, without Application.
CursorHandle MakeCursor(int frames, std::uint32_t frameMs, std::vector<std::uint32_t> rates = {}) {
    auto c = std::make_shared<CursorImage>();
    c->frames.resize(std::size_t(frames), CursorFrame{1, 1, {0xFF000000u}, {false}});
    c->frameMs = frameMs;
    c->rates = std::move(rates);
    return c;
}

// The member order matters: the session comes first because the backend is taken from it, and the
// form exists before the images that name it as their owner.
class ScreenTest : public ::testing::Test {
protected:
    HeadlessSession session;
    HeadlessBackend& backend = session.Backend();
    TForm& form = Application.CreateForm<TForm>();
    TImage scene{&form};
    TImage button{&form};

    // Gives three kinds of place to point at: the scene on the left with number 100, the button at
    // 300 to 350 across with no number of its own, and bare form with number 50.
    void SetUp() override {
        form.SetBounds(0, 0, 400, 300);
        form.SetCursor(50);
        scene.SetParent(&form);
        scene.SetBounds(0, 0, 200, 300);
        scene.SetCursor(100);
        button.SetParent(&form);
        button.SetBounds(300, 10, 50, 50);
        form.Show();
        Pump();
    }
    void Pump() {
        // Several passes, because one event can lead to further ones. A pass with nothing to do
        // moves the clock on by 1 ms, so pumping can use up a little time.
        for (int i = 0; i < 3; ++i) {
            Application.ProcessMessages();
        }
    }
    const CursorHandle& Shown() { return backend.CursorShown().handle; }
};

TEST_F(ScreenTest, CursorShownIsTheOverrideOrTheNumberOfTheControlUnderTheMouse) {
    const CursorHandle arrow = MakeCursor(1, 0);
    const CursorHandle sight = MakeCursor(1, 0);
    Screen.SetCursors(50, arrow);
    Screen.SetCursors(100, sight);
    struct Case {
        const char* what;
        TPoint mouse;
        // With crDefault the control under the mouse decides; any other value replaces its number
        // everywhere.
        int override;
        // A null handle stands for the system arrow as well as for no cursor, so the hidden flag
        // is needed to tell number 66 from crNone.
        CursorHandle expected;
        bool hidden;
    };
    const std::vector<Case> cases = {
        {"the scene's own number", {10, 10}, crDefault, sight, false},
        {"the form's number behind a control without one", {320, 20}, crDefault, arrow, false},
        {"the form background", {250, 200}, crDefault, arrow, false},
        {"the override wins", {10, 10}, 50, arrow, false},
        {"an unregistered number shows the system arrow", {10, 10}, 66, nullptr, false},
        {"minus one hides", {320, 20}, crNone, nullptr, true},
    };
    for (const Case& c : cases) {
        Screen.SetCursor(c.override);
        backend.MoveMouse(c.mouse);
        Pump();
        EXPECT_EQ(Shown(), c.expected) << c.what;
        EXPECT_EQ(backend.CursorShown().hidden, c.hidden) << c.what;
    }
}

TEST_F(ScreenTest, RegisteringAnotherCursorUnderTheMouseShowsItAtOnce) {
    Screen.SetCursors(100, MakeCursor(1, 0));
    backend.MoveMouse({10, 10});
    Pump();
    const CursorHandle ring = MakeCursor(1, 0);
    Screen.SetCursors(100, ring);
    // There is no Pump before this check: SetCursors itself has to pass the new handle on, even
    // though the mouse has not moved.
    EXPECT_EQ(Shown(), ring);
    // Registering null takes the number out of use, and the scene falls back to the system arrow.
    Screen.SetCursors(100, nullptr);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(ScreenTest, AnimatedCursorStepsItsFramesOnTheClock) {
    // Three frames but two rates, so the two lists repeat independently. Step 0 shows frame 0 for
    // 50 ms, step 1 frame 2 for 100 ms, step 2 frame 1 for 50 ms, and step 3 is frame 0 again.
    auto ring = std::make_shared<CursorImage>(*MakeCursor(3, 0, {50, 100}));
    ring->sequence = {0, 2, 1};
    Screen.SetCursors(100, ring);
    backend.MoveMouse({10, 10});
    Pump();
    std::vector<std::pair<std::uint32_t, int>> steps;
    // Pump has already used a few ms of the first step, so the time of the first change is not
    // exact and just the gaps between changes are compared.
    const std::uint32_t start = GetTickCount();
    int last = backend.CursorShown().frame;
    // Changes fall at roughly 50, 150, 200, 300 and 350 ms, which leaves room above the four
    // required.
    while (GetTickCount() - start < 400) {
        Application.HandleMessage();
        if (backend.CursorShown().frame != last) {
            last = backend.CursorShown().frame;
            steps.push_back({GetTickCount() - start, last});
        }
    }
    ASSERT_GE(steps.size(), 4u);
    // Rates alternate 50, 100 ms per step; frames follow the sequence 0, 2, 1, 0, ...
    EXPECT_EQ(steps[0].second, 2);
    EXPECT_EQ(steps[1].second, 1);
    EXPECT_EQ(steps[2].second, 0);
    EXPECT_NEAR(int(steps[1].first - steps[0].first), 100, 3);
    EXPECT_NEAR(int(steps[2].first - steps[1].first), 50, 3);
}

TEST_F(ScreenTest, ClickDuringATimerHandlersWaitLoopIsHandledInside) {
    TTimer timer(nullptr);
    timer.SetInterval(10);
    std::vector<std::string> log;
    timer.OnTimer = [&](TObject*) {
        // Switched off first, so that the handler runs once and the log holds a single show and
        // hide.
        timer.SetInterval(0);
        log.push_back("show");
        const std::uint32_t end = GetTickCount() + 500;
        while (std::int32_t(GetTickCount() - end) < 0) {
            Application.ProcessMessages();
        }
        log.push_back("hide");
    };
    scene.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        log.push_back("shot " + std::to_string(x) + "," + std::to_string(y));
    };
    // At 200 ms the handler is in its wait, which starts at about 10 ms and lasts 500. The click
    // can therefore be logged between show and hide only if the inner loop delivers it.
    backend.After(200, [&] { backend.Click({40, 30}); });
    // Idle passes take 1 ms each, so twenty are enough to reach the tick at 10 ms; the pass that
    // fires it contains the whole wait.
    for (int i = 0; i < 20; ++i) {
        Application.ProcessMessages();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"show", "shot 40,30", "hide"}));
}

TEST(HeadlessBackendTest, WaitEventRunsScriptedInputAtItsTimeAndOtherwiseAdvancesTheClock) {
    HeadlessBackend b;
    const WindowId w = b.CreateWindow({u"w", Bounds(0, 0, 100, 100), 0, false, 255});
    b.ShowWindow(w, true);
    const std::uint32_t t0 = b.Now();
    b.After(30, [&] { b.Click({5, 5}); });
    EXPECT_FALSE(b.WaitEvent(0)) << "nothing is due yet and 0 only looks";
    EXPECT_EQ(b.Now(), t0);
    EXPECT_FALSE(b.WaitEvent(20));
    EXPECT_EQ(b.Now(), t0 + 20);
    // The clock stands at 20 and the input is due at 30, so 10 of the allowed 50 ms are used.
    auto e = b.WaitEvent(50);
    ASSERT_TRUE(e);
    EXPECT_EQ(b.Now(), t0 + 30) << "the wait ends when the input arrives";
    EXPECT_EQ(e->kind, BackendEvent::Kind::MouseMove);
    EXPECT_EQ(e->time, t0 + 30);
    std::vector<BackendEvent::Kind> kinds;
    // One click makes four events. The mouse move was taken above, and the activation must come
    // before the press so that the window is active when it gets the button.
    while (auto next = b.WaitEvent(0)) {
        kinds.push_back(next->kind);
    }
    EXPECT_EQ(kinds, (std::vector<BackendEvent::Kind>{BackendEvent::Kind::Activated,
                                                      BackendEvent::Kind::MouseDown,
                                                      BackendEvent::Kind::MouseUp}));
}

TEST(HeadlessBackendTest, OwnedWindowsStayAboveTheirOwnerWhenItIsActivated) {
    HeadlessBackend b;
    const WindowId owner = b.CreateWindow({u"main", Bounds(0, 0, 100, 100), 0, false, 255});
    const WindowId owned = b.CreateWindow({u"list", Bounds(50, 50, 100, 100), owner, false, 255});
    const WindowId other = b.CreateWindow({u"other", Bounds(60, 60, 100, 100), 0, false, 255});
    for (WindowId w : {owner, owned, other}) {
        b.ShowWindow(w, true);
    }
    // The point lies in all three windows, and the one shown last is on top.
    EXPECT_EQ(b.WindowAt({70, 70}), other);
    // Only the owner covers this point. Activating it raises it together with its owned window,
    // which then covers the other one at (70, 70), while (155, 155) lies in the other window
    // alone.
    b.Click({10, 10});
    EXPECT_EQ(b.ActiveWindow(), owner);
    EXPECT_EQ(b.WindowAt({70, 70}), owned);
    EXPECT_EQ(b.WindowAt({155, 155}), other);
}

TEST(HeadlessBackendTest, SyncSoundAdvancesTheClockByItsDuration) {
    struct Case {
        int rate, bits, channels;
        std::size_t bytes;
        std::uint32_t ms;
    };
    // Duration is bytes divided by bytes per second: 4410 / (22050 * 2) is 100 ms. A single byte
    // at 11025 per second is under 0.1 ms but counts as 1, while no data or a rate of 0 gives 0
    // without a division by zero.
    for (const Case& c :
         {Case{11025, 8, 1, 11025, 1000}, Case{22050, 16, 1, 4410, 100}, Case{11025, 8, 1, 1, 1},
          Case{8000, 16, 2, 0, 0}, Case{0, 8, 1, 100, 0}}) {
        Wave wave{c.rate, c.bits, c.channels, std::vector<std::uint8_t>(c.bytes)};
        EXPECT_EQ(wave.DurationMs(), c.ms) << c.rate << "/" << c.bits << "/" << c.bytes;
    }
    HeadlessBackend b;
    const std::uint32_t t0 = b.Now();
    // 2205 bytes at 11025 per second last 200 ms.
    Wave kar{11025, 8, 1, std::vector<std::uint8_t>(2205)};
    b.PlaySound("KAR", kar, false);
    b.PlaySound("KAR", kar, true);
    b.PlaySound("ED", kar, false);
    ASSERT_EQ(b.Sounds().size(), 3u);
    // The first sound is not synchronous and leaves the clock alone. The second is recorded with
    // its start time and only then moves the clock, so the third starts 200 ms later.
    EXPECT_EQ(b.Sounds()[1].time, t0);
    EXPECT_TRUE(b.Sounds()[1].sync);
    EXPECT_EQ(b.Sounds()[2].time, t0 + 200);
}

} // namespace
} // namespace ui
