// Whole games on the virtual clock: a won game up to the best-list hand-over, the losses for
// lack of ammunition, the three penalty scenes and the penalty lock.

#include "bestlist/Unit2.h"
#include "common/Common.h"
#include "controls/PictBtn.h"
#include "dialogs/Unit4.h"
#include "platform/base/Utf.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TScreen.h"
#include "support/GameSession.h"

#include <filesystem>

namespace {

class GameScenario : public GameTest {
protected:
    // Shoots figures until the game is over (a loss or a penalty), then runs the lock out.
    void playUntilOver(std::vector<Order> orders) {
        play(std::move(orders));
        startGame();
        ASSERT_TRUE(runUntil([] { return unit1.gameOver; }));
    }
    bool lockRunning() { return ui::Application.InputBlocked(); }

    // After okClick: whatever the ending put up is gone, and the next game can start.
    void expectIdle() {
        // A blink still running would bring "Alle erwischt" back within a second.
        EXPECT_FALSE(runUntil([] { return Form1->gew->Visible(); }, 1100));
        const std::vector<const ui::TControl*> gone = {
            Form1->huf.get(),    Form1->gew.get(),       Form1->erw.get(),
            Form1->nowei.get(),  Form1->kappe.get(),     Form1->stil.get(),
            Form1->alles.get(),  Form1->muni.get(),      Form1->erledigt.get(),
            Form1->schuss.get(), Form1->snowLayer.get(), Form1->snowmanSign.get(),
            Form1->ok.get(),     Form1->Label2.get(),    Form1->sek.get(),
            Form1->mehr.get(),   Form1->schwarz.get()};
        for (const ui::TControl* c : gone) {
            EXPECT_FALSE(c->Visible()) << c->Name();
        }
        for (const auto& bar : Form1->barImages) {
            EXPECT_FALSE(bar->Visible());
        }
        for (const ui::TControl* c : std::initializer_list<const ui::TControl*>{
                 Form1->start.get(), Form1->liste.get(), Form1->grad.get(), Form1->einmal.get(),
                 Form1->Label5.get()}) {
            EXPECT_TRUE(c->Visible()) << c->Name();
        }
        EXPECT_EQ(visibleCartridges(), 15);
        EXPECT_EQ(visibleTallies(), 10);
        EXPECT_TRUE(Form1->start->Enabled());
        EXPECT_TRUE(Form1->Label3->Caption().empty());
        EXPECT_TRUE(Form1->Label4->Caption().empty());
        EXPECT_EQ(Form1->liste->Left(), Form1->start->Left());
        EXPECT_EQ(Form1->liste->Top(),
                  Form1->grumIcons[9]->Top() + Form1->grumIcons[9]->Height() + 12);
        EXPECT_TRUE(Form1->liste->Transparency());
        EXPECT_EQ(unit1.lastCartridge, 14);
        EXPECT_EQ(unit1.lastGrum, 9);
        EXPECT_FALSE(unit1.gameRunning);
        EXPECT_FALSE(unit1.gameOver);
        // The sight went with the end of the game: the scene shows the plain arrow again.
        ASSERT_TRUE(ui::Screen.Cursors(100));
        EXPECT_EQ(ui::Screen.Cursors(100)->frames.size(), 1u);
    }
};

// The picture a figure shows after `bitmap` was drawn opaque over all of it.
bool showsStretched(const ui::TImage& figure, const char* bitmap) {
    ui::TBitmap source;
    source.LoadFromResourceName(bitmap);
    ui::TBitmap expected(figure.Width(), figure.Height());
    expected.Canvas().StretchDraw({0, 0, figure.Width(), figure.Height()}, source);
    for (int y = 0; y < figure.Height(); ++y) {
        for (int x = 0; x < figure.Width(); ++x) {
            if (figure.Picture().Pixel(x, y) != expected.Pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

Order grumAt(std::uint32_t reaction) {
    return {isGrum, reaction, Aim::Figure};
}
Order skyShot() {
    return {anyFigure, 100, Aim::Sky};
}

TEST_F(GameScenario, AWonGameEndsWithTheStarAndHandsTheResultToTheBestList) {
    const std::size_t mark = soundMark();
    const std::string runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    // Two misses, then ten Grums; 345 ms is the best and comes twice.
    const std::uint32_t reactions[10] = {400, 345, 500, 345, 360, 700, 380, 390, 420, 450};
    std::vector<Order> orders = {skyShot(), skyShot()};
    for (std::uint32_t r : reactions) {
        orders.push_back(grumAt(r));
    }

    // The times as the side strip shows them after each hit, and gew's blinking.
    std::vector<std::u16string> last, best;
    // Both times stand centred in the side strip after every hit.
    const auto centred = [](const ui::TLabel& l) {
        return l.Left() == (Form1->ClientWidth() - unit1.sideLeft - l.Width()) / 2 + unit1.sideLeft;
    };
    bool timesCentred = true;
    std::vector<std::uint32_t> blinks;
    int grumsSeen = 9;
    bool gewShown = false;
    std::uint32_t firstFigureAt = 0;
    std::uint8_t firstKind = 0xFF;
    onTick = [&] {
        if (unit1.lastGrum < grumsSeen) {
            grumsSeen = unit1.lastGrum;
            last.push_back(Form1->Label4->Caption());
            best.push_back(Form1->Label3->Caption());
            timesCentred = timesCentred && centred(*Form1->Label4) && centred(*Form1->Label3);
        }
        if (unit1.currentFigure && unit1.currentFigure->Visible() && firstKind == 0xFF) {
            firstKind = unit1.figureKind;
            firstFigureAt = unit1.shownAt;
        }
        if (Form1->gew->Visible() != gewShown) {
            gewShown = Form1->gew->Visible();
            blinks.push_back(now());
        }
    };
    play(orders);
    const std::uint32_t startAt = now();
    startGame();

    // The sight is unpacked privately and gone again; nothing lands in the shared folder.
    EXPECT_EQ(soundsSince(mark).back(), "BEG");
    ASSERT_TRUE(ui::Screen.Cursors(100));
    EXPECT_EQ(ui::Screen.Cursors(100)->frames.size(), 5u);
    EXPECT_TRUE(std::filesystem::is_empty(runtimeDir));
    EXPECT_FALSE(std::filesystem::exists(ui::ToUtf8(common.commonDocsDir) + "tmp.ani"));
    EXPECT_FALSE(Form1->start->Enabled());
    EXPECT_FALSE(Form1->grad->Visible());
    EXPECT_FALSE(Form1->einmal->Visible());
    EXPECT_FALSE(Form1->Label1->Visible());
    EXPECT_FALSE(Form1->liste->Visible());

    ASSERT_TRUE(runUntil([] { return Form1->ok->Visible(); }));
    EXPECT_TRUE(ordersDone());

    // The first figure came two seconds after Start, and was a middle Grum.
    EXPECT_EQ(firstKind, 4);
    EXPECT_GE(firstFigureAt - startAt, 2000u);
    EXPECT_LE(firstFigureAt - startAt, 2003u);

    const std::vector<std::u16string> expectedLast = {u"400 ms", u"345 ms", u"500 ms", u"345 ms",
                                                      u"360 ms", u"700 ms", u"380 ms", u"390 ms",
                                                      u"420 ms", u"450 ms"};
    EXPECT_EQ(last, expectedLast);
    const std::vector<std::u16string> expectedBest = {u"400 ms", u"345 ms", u"345 ms", u"345 ms",
                                                      u"345 ms", u"345 ms", u"345 ms", u"345 ms",
                                                      u"345 ms", u"345 ms"};
    EXPECT_EQ(best, expectedBest);
    EXPECT_TRUE(timesCentred);
    EXPECT_EQ(unit1.bestTime, 345u);
    EXPECT_EQ(visibleTallies(), 0);
    EXPECT_EQ(visibleCartridges(), 3);

    // Each hit: the head piece flies for six 18 ms steps; the star comes 600 ms later.
    const std::vector<std::string> sounds = soundsSince(mark);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "EX"), 10);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "SHOT"), 2);
    EXPECT_EQ(sounds.back(), "APP");
    const auto& all = backend().Sounds();
    const std::uint32_t lastHit = all[all.size() - 2].time;
    const std::uint32_t appAt = all.back().time;
    EXPECT_GE(appAt - lastHit, 6 * 18 + 600u);
    EXPECT_LE(appAt - lastHit, 6 * 18 + 600u + 10);
    EXPECT_TRUE(Form1->huf->Visible());
    EXPECT_TRUE(Form1->erw->Visible());
    ASSERT_GE(blinks.size(), 4u);
    for (std::size_t i = 1; i < blinks.size(); ++i) {
        EXPECT_NEAR(double(blinks[i] - blinks[i - 1]), 500.0, 3.0) << i;
    }
    EXPECT_NEAR(double(blinks.front()), double(appAt), 1.0);

    // The list button sits on the star and the pointer on the button.
    const TPictBtn& liste = *Form1->liste;
    EXPECT_EQ(liste.Left(), Form1->huf->Left() + 102);
    EXPECT_EQ(liste.Top(), Form1->huf->Top() + 185);
    EXPECT_FALSE(liste.Transparency());
    EXPECT_TRUE(liste.Visible());
    EXPECT_EQ(backend().CursorPos(), (ui::TPoint{Form1->Left() + liste.Left() + liste.Width() / 2,
                                                 Form1->Top() + liste.Top() + liste.Height() / 2}));
    EXPECT_EQ(ui::Screen.Cursor(), ui::crDefault);

    // Twelve shots, best 345 ms.
    clickButton(*Form1->liste);
    EXPECT_EQ(common.resultText, u"12 00345");
    EXPECT_FALSE(Form1->huf->Visible());
    EXPECT_FALSE(Form1->start->Enabled());
    EXPECT_TRUE(liste.Transparency());
    // The list stops the blinking: "Alle erwischt" does not come back behind it.
    EXPECT_FALSE(runUntil([] { return Form1->gew->Visible(); }, 1100));

    // The best-list window closes the game when it is done.
    Form1->okClick(Form1);
    EXPECT_EQ(visibleCartridges(), 15);
    EXPECT_EQ(visibleTallies(), 10);
    EXPECT_TRUE(Form1->start->Enabled());
    EXPECT_FALSE(Form1->ok->Visible());
    EXPECT_TRUE(Form1->einmal->Visible());
    EXPECT_TRUE(Form1->grad->Visible());
    EXPECT_FALSE(unit1.gameRunning);
    EXPECT_EQ(soundsSince(mark).back(), "BRUCH");
    expectIdle();
}

// The lock as every ending brings it: " 20" down to " 0", "Sekunde" without its "n" only
// at 1, a tick each second below 20, the program's input dropped for 20 s.
TEST_F(GameScenario, TheSixthMissEndsTheGameWithThePenaltyLock) {
    const std::size_t mark = soundMark();
    std::vector<std::pair<std::u16string, bool>> shown;
    std::uint32_t lockStart = 0, lockEnd = 0;
    bool noticeBeforeLock = false;
    // The number and "Sekunde" stand centred together under "Straf-Sperre", the "n" at the
    // word's end; the number's width changes from two digits to one.
    bool countdownPlaced = true;
    const auto placed = [] {
        const ui::TControl &number = *Form1->Label2, &word = *Form1->sek;
        return number.Left() ==
                   (Form1->ClientWidth() - 1005 - number.Width() - word.Width()) / 2 + 1004 &&
               word.Left() == number.Left() + number.Width() + 1 &&
               Form1->mehr->Left() + Form1->mehr->Width() == word.Left() + word.Width();
    };
    onTick = [&] {
        if (lockRunning() && !lockStart) {
            lockStart = now();
            noticeBeforeLock = Form1->alles->Visible() && Form1->muni->Visible() &&
                               !Form1->erledigt->Visible() && Form1->Label3->Caption().empty() &&
                               !unit1.currentFigure->Visible() && ui::Screen.Cursor() == ui::crNone;
        }
        if (!lockRunning() && lockStart && !lockEnd) {
            lockEnd = now();
        }
        if (Form1->Label2->Visible() &&
            (shown.empty() || shown.back().first != Form1->Label2->Caption())) {
            shown.push_back({Form1->Label2->Caption(), Form1->mehr->Visible()});
            countdownPlaced = countdownPlaced && placed();
        }
    };
    play(std::vector<Order>(6, skyShot()));
    startGame();
    ASSERT_TRUE(runUntil([] { return Form1->ok->Visible(); }));
    EXPECT_EQ(unit1.lastCartridge, 8);
    EXPECT_TRUE(noticeBeforeLock);

    std::vector<std::pair<std::u16string, bool>> expected;
    for (int s = 20; s >= 0; --s) {
        expected.push_back({u" " + ui::FromUtf8(std::to_string(s)), s != 1});
    }
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(countdownPlaced);
    EXPECT_NEAR(double(lockEnd - lockStart), 20000.0, 3.0);
    EXPECT_FALSE(Form1->Label2->Visible());
    EXPECT_FALSE(Form1->schwarz->Visible());
    EXPECT_FALSE(Form1->sek->Visible());
    EXPECT_TRUE(Form1->alles->Visible());
    EXPECT_EQ(ui::Screen.Cursor(), ui::crDefault);

    // The sixth shot's own "SHOT" is not played: the cartridges no longer suffice.
    std::vector<std::string> expectedSounds = {"BEG"};
    expectedSounds.insert(expectedSounds.end(), 5, "SHOT");
    expectedSounds.insert(expectedSounds.end(), {"SHOT!", "EN!", "KLCK!"});
    expectedSounds.insert(expectedSounds.end(), 20, "KLCK");
    expectedSounds.push_back("A5");
    EXPECT_EQ(soundsSince(mark), expectedSounds);

    // After a lost game the list is only viewed.
    Form1->okClick(Form1);
    expectIdle();
    clickButton(*Form1->liste);
    EXPECT_EQ(common.resultText, u"#");
    EXPECT_FALSE(Form1->start->Enabled());
    EXPECT_FALSE(Form1->grad->Enabled());
}

// A new game forgets the last one: its first figure is again the middle Grum, and its first
// hit is its best time even when the previous game had a faster one.
TEST_F(GameScenario, ANewGameStartsAfresh) {
    std::vector<Order> first = {grumAt(200)};
    first.insert(first.end(), 6, skyShot());
    playUntilOver(first);
    ASSERT_TRUE(runUntil([] { return Form1->ok->Visible(); }));
    EXPECT_EQ(unit1.bestTime, 200u);
    clickButton(*Form1->ok);

    std::uint8_t firstKind = 0xFF;
    onTick = [&] {
        if (firstKind == 0xFF && unit1.currentFigure && unit1.currentFigure->Visible()) {
            firstKind = unit1.figureKind;
        }
    };
    play({grumAt(400)});
    startGame();
    ASSERT_TRUE(runUntil([] { return unit1.lastGrum == 8; }, 60000));
    EXPECT_EQ(firstKind, 4);
    EXPECT_EQ(Form1->Label3->Caption(), u"400 ms");
    EXPECT_EQ(unit1.bestTime, 400u);
}

// Liste and Grad from the idle state: a click sound, all four buttons off while the window
// is open, and for the dialog an empty scene without the level word.
TEST_F(GameScenario, ListAndLevelOpenTheirWindowsWithTheButtonsOff) {
    const auto buttonsOff = [] {
        return !Form1->liste->Enabled() && !Form1->start->Enabled() && !Form1->ok->Enabled() &&
               !Form1->grad->Enabled();
    };
    std::size_t mark = soundMark();
    clickButton(*Form1->liste);
    EXPECT_TRUE(Form2->Visible());
    EXPECT_EQ(common.resultText, u"#");
    EXPECT_TRUE(buttonsOff());
    EXPECT_EQ(soundsSince(mark).front(), "KAR");
    Form1->makeen(true);
    Form2->Hide();

    mark = soundMark();
    clickButton(*Form1->grad);
    EXPECT_TRUE(Form4->Visible());
    EXPECT_TRUE(buttonsOff());
    EXPECT_FALSE(Form1->einmal->Visible());
    EXPECT_FALSE(Form1->Label5->Visible());
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"KAR"});
}

TEST_F(GameScenario, InputDuringTheLockReachesNothing) {
    std::uint32_t lockStart = 0;
    when([this] { return lockRunning(); },
         [&] {
             lockStart = now();
             // Escape would close the window, and a click on the scene would be a shot.
             backend().After(3000, [this] { backend().PressKey(ui::VK_ESCAPE); });
             backend().After(4000, [this] { clickClient({500, 12}); });
         });
    play(std::vector<Order>(6, skyShot()));
    startGame();
    ASSERT_TRUE(runUntil([] { return Form1->ok->Visible(); }));
    EXPECT_GT(lockStart, 0u);
    EXPECT_TRUE(Form1->Visible());
    EXPECT_FALSE(ui::Application.Terminated());
    EXPECT_EQ(unit1.lastCartridge, 8);
    EXPECT_FALSE(lockRunning());
}

// Escape during a penalty scene closes the window; the lock that follows has nobody left to
// lock out, so it neither ticks on unseen nor keeps the program alive for 20 s.
TEST_F(GameScenario, ClosingTheWindowDuringAPenaltySkipsTheLock) {
    std::uint32_t pressedAt = 0;
    std::size_t mark = 0;
    when([] { return unit1.gameRunning && unit1.gameOver; },
         [&] {
             pressedAt = now();
             mark = soundMark();
             backend().PressKey(ui::VK_ESCAPE);
         });
    play({{isTourist, 200, Aim::Figure}});
    startGame();
    ASSERT_TRUE(runUntil([] { return ui::Application.Terminated(); }));
    ASSERT_GT(pressedAt, 0u);
    EXPECT_FALSE(Form1->Visible());
    EXPECT_LT(now() - pressedAt, 3000u);
    const std::vector<std::string> sounds = soundsSince(mark);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "KLCK"), 0);
    EXPECT_FALSE(lockRunning());
}

// Whatever an ending still had to show or play when the window is closed is cut short: the
// program ends without another sound and without the rest of the scene.
struct ClosingCase {
    const char* name;
    std::vector<Order> orders;
    bool (*closeWhen)();
    const ui::TControl* (*neverShown)();
};

void PrintTo(const ClosingCase& c, std::ostream* os) {
    *os << c.name;
}

class ClosingDuringAnEnding : public GameScenario,
                              public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingDuringAnEnding, EndsTheProgramWithoutTheRestOfTheScene) {
    const ClosingCase& c = GetParam();
    std::size_t mark = 0;
    std::uint32_t closedAt = 0;
    when(c.closeWhen, [&] {
        closedAt = now();
        backend().PressKey(ui::VK_ESCAPE);
        mark = soundMark();
    });
    play(c.orders);
    startGame();
    ASSERT_TRUE(runUntil([] { return ui::Application.Terminated(); }));
    ASSERT_GT(closedAt, 0u);
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{});
    EXPECT_FALSE(c.neverShown()->Visible());
    EXPECT_FALSE(lockRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ClosingDuringAnEnding,
    ::testing::Values(ClosingCase{"WonGamesPause", std::vector<Order>(10, grumAt(300)),
                                  [] { return Form1->huf->Visible(); },
                                  []() -> const ui::TControl* { return Form1->ok.get(); }},
                      ClosingCase{"SantasFall",
                                  {{isSanta, 200, Aim::Figure}},
                                  [] { return unit1.gameOver && Form1->Timer2->Interval() > 0; },
                                  []() -> const ui::TControl* { return Form1->nowei.get(); }},
                      ClosingCase{
                          "SnowmanScene",
                          {{isSnowman, 200, Aim::Figure}},
                          [] { return unit1.gameOver; },
                          []() -> const ui::TControl* { return Form1->snowmanSign.get(); }}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return info.param.name; });

TEST_F(GameScenario, TheFifteenthCartridgeMissingTheLastGrumShowsErledigt) {
    // Nine Grums, then five misses leave one cartridge for one Grum; it misses too.
    std::vector<Order> orders;
    for (int i = 0; i < 9; ++i) {
        orders.push_back(grumAt(300));
    }
    for (int i = 0; i < 6; ++i) {
        orders.push_back(skyShot());
    }
    // The ending takes the times away and the figure still showing.
    bool timesCleared = false;
    when([this] { return lockRunning(); },
         [&] {
             timesCleared = Form1->Label3->Caption().empty() && Form1->Label4->Caption().empty() &&
                            !unit1.currentFigure->Visible();
         });
    playUntilOver(orders);
    EXPECT_EQ(unit1.lastCartridge, -1);
    EXPECT_EQ(unit1.lastGrum, 0);
    ASSERT_TRUE(runUntil([] { return Form1->ok->Visible(); }, 30000));
    EXPECT_TRUE(Form1->erledigt->Visible());
    EXPECT_FALSE(Form1->muni->Visible());
    EXPECT_TRUE(timesCleared);
    Form1->okClick(Form1);
    expectIdle();
}

TEST_F(GameScenario, FiveMissesStillAllowAWin) {
    std::vector<Order> orders(5, skyShot());
    for (int i = 0; i < 10; ++i) {
        orders.push_back(grumAt(250));
    }
    playUntilOver(orders);
    EXPECT_EQ(unit1.lastGrum, -1);
    EXPECT_EQ(unit1.lastCartridge, -1);
    ASSERT_TRUE(runUntil([] { return Form1->ok->Visible(); }, 10000));
    EXPECT_TRUE(Form1->huf->Visible());
    EXPECT_FALSE(Form1->alles->Visible());

    // OK straight after the win also stops the blinking.
    clickButton(*Form1->ok);
    expectIdle();
}

// A penalty scene, seen from the sounds it plays (with their virtual times) and from what
// is on screen when the lock begins.
class PenaltyScene : public GameScenario {
protected:
    // A Grum first, so that there are times for the penalty to take away.
    void shoot(bool (*kind)(std::uint8_t), std::function<void()> atLock) {
        when([] { return unit1.lastGrum == 8; }, [this] { mark = soundMark(); });
        bool timesCleared = false;
        when([this] { return lockRunning(); },
             [&timesCleared, atLock = std::move(atLock)] {
                 timesCleared = Form1->Label3->Caption().empty() &&
                                Form1->Label4->Caption().empty() &&
                                ui::Screen.Cursor() == ui::crNone;
                 atLock();
             });
        play({{isGrum, 200, Aim::Figure}, {kind, 200, Aim::Figure}});
        startGame();
        ASSERT_TRUE(runUntil([] { return Form1->ok->Visible(); }));
        EXPECT_FALSE(lockRunning());
        EXPECT_EQ(unit1.lastGrum, 8);
        EXPECT_TRUE(timesCleared);
    }
    std::size_t mark = 0;
};

TEST_F(PenaltyScene, ShootingATouristLocksThePlayerBehindBars) {
    bool behindBars = false;
    shoot(isTourist, [&] {
        behindBars = !Form1->Label5->Visible() && Form1->schuss->Visible() &&
                     !unit1.currentFigure->Visible() &&
                     std::all_of(Form1->barImages.begin(), Form1->barImages.end(),
                                 [](const auto& bar) { return bar->Visible(); });
    });
    EXPECT_TRUE(behindBars);
    const std::vector<std::string> sounds = soundsSince(mark);
    ASSERT_GE(sounds.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 3),
              (std::vector<std::string>{"BOTH!", "ZU!", "KLCK!"}));
    // The synchronous sounds pace the scene: 0.838 s, then 0.581 s.
    EXPECT_NEAR(double(soundTime("ZU", mark) - soundTime("BOTH", mark)), 838.0, 3.0);
    EXPECT_NEAR(double(soundTime("KLCK", mark) - soundTime("ZU", mark)), 581.0, 3.0);

    Form1->okClick(Form1);
    EXPECT_FALSE(Form1->schuss->Visible());
    EXPECT_FALSE(Form1->barImages[4]->Visible());
    EXPECT_TRUE(Form1->Label5->Visible());
    EXPECT_TRUE(Form1->start->Enabled());
    expectIdle();
}

TEST_F(PenaltyScene, ShootingSantaLetsHisEmptyCoatFall) {
    std::vector<int> tops;
    std::vector<std::uint32_t> times;
    int height = 0;
    onTick = [&] {
        if (!unit1.currentFigure || !unit1.currentFigure->Visible()) {
            return;
        }
        if (!unit1.gameOver) {
            // The figure still stands where it was placed.
            tops = {unit1.currentFigure->Top()};
            times = {now()};
            height = unit1.currentFigure->Height();
        } else if (tops.back() != unit1.currentFigure->Top()) {
            tops.push_back(unit1.currentFigure->Top());
            times.push_back(now());
        }
    };
    bool signUp = false;
    shoot(isSanta, [&] {
        signUp = Form1->nowei->Visible() && Form1->kappe->Visible() && Form1->stil->Visible();
    });
    EXPECT_TRUE(signUp);
    EXPECT_TRUE(showsStretched(*unit1.currentFigure, "totw"));
    // It falls in 3-pixel steps until 10 pixels or fewer remain.
    ASSERT_GE(tops.size(), 3u);
    for (std::size_t i = 1; i < tops.size(); ++i) {
        EXPECT_EQ(tops[i] - tops[i - 1], 3);
    }
    // The hidden coat keeps the place where it stopped.
    EXPECT_EQ(unit1.currentFigure->Top() - tops.front(), 3 * ((height - 10 + 2) / 3));
    EXPECT_EQ(unit1.currentFigure->Top() - tops.front(), height - unit1.fallRest);
    const double step = unit1.figureKind == 1 ? 10.0 : 17.0;
    EXPECT_NEAR(double(times.back() - times[1]) / double(times.size() - 2), step, 1.0);
    const std::vector<std::string> sounds = soundsSince(mark);
    ASSERT_GE(sounds.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 3),
              (std::vector<std::string>{"WEI", "ZSCH!", "KLCK!"}));
    // The sign stands 250 ms before its sound.
    EXPECT_GE(soundTime("ZSCH", mark) - times.back(), 250u);

    Form1->okClick(Form1);
    expectIdle();
}

TEST_F(PenaltyScene, ShootingASnowmanBuriesTheSceneInSnow) {
    // The snow rises one pixel per 31 ms, per 32 ms above 118, and stops at the top.
    std::vector<std::pair<std::uint32_t, int>> steps;
    onTick = [&] {
        if (Form1->snowLayer->Visible() &&
            (steps.empty() || steps.back().second != Form1->snowLayer->Top())) {
            steps.push_back({now(), Form1->snowLayer->Top()});
        }
    };
    const int bottom = Form1->snowLayer->Top() + Form1->snowLayer->Height();
    bool signUp = false;
    shoot(isSnowman, [&] { signUp = Form1->snowmanSign->Visible(); });
    EXPECT_TRUE(signUp);
    EXPECT_TRUE(showsStretched(*unit1.currentFigure, "mat2"));
    const std::vector<std::string> sounds = soundsSince(mark);
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 2),
              (std::vector<std::string>{"POW", "KLCK!"}));
    // 130 + 150 + 400 ms of waits between the splash and the sign.
    EXPECT_GE(soundTime("KLCK", mark) - soundTime("POW", mark), 680u);

    EXPECT_EQ(Form1->snowLayer->Top(), 4);
    EXPECT_EQ(Form1->snowLayer->Top() + Form1->snowLayer->Height(), bottom);
    EXPECT_EQ(Form1->snowLayer->Picture().Height(), Form1->snowLayer->Height());
    // Plain white grows below the drift outline.
    EXPECT_EQ(Form1->snowLayer->Picture().Pixel(500, Form1->snowLayer->Height() - 1), ui::clWhite);
    ASSERT_GT(steps.size(), 500u);
    for (std::size_t i = 2; i < steps.size(); ++i) {
        const std::uint32_t gap = steps[i].first - steps[i - 1].first;
        const std::uint32_t expected = steps[i - 1].second < 118 ? 32 : 31;
        EXPECT_EQ(gap, expected) << "at top " << steps[i].second;
    }

    // Closing the game puts the snow back at the bottom, hidden and 81 pixels high.
    Form1->okClick(Form1);
    EXPECT_FALSE(Form1->snowLayer->Visible());
    EXPECT_FALSE(Form1->snowmanSign->Visible());
    EXPECT_EQ(Form1->snowLayer->Height(), 81);
    EXPECT_EQ(Form1->snowLayer->Top(), Form1->Height() - 81 - 5);
    expectIdle();
}

} // namespace
