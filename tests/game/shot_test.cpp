// Clicks into the scene: what they cost, what they hit, and when they do nothing.

#include "PictBtn.h"
#include "TApplication.h"
#include "TScreen.h"
#include "support/GameSession.h"

namespace {

class Shots : public GameTest {};

TEST_F(Shots, AClickBeforeStartOnlyInvitesToStart) {
    const std::size_t mark = soundMark();
    clickClient({500, 12});
    ui::Application.ProcessMessages();
    EXPECT_TRUE(Form1->bitte->Visible());
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"BUMP"});
    EXPECT_EQ(visibleCartridges(), 15);

    // Start takes the invitation away again.
    startGame();
    EXPECT_FALSE(Form1->bitte->Visible());
}

TEST_F(Shots, AMissSpendsACartridgeAndARightClickNothing) {
    startGame();
    const std::size_t mark = soundMark();
    // Before the first figure, on the sky, the right button, and a Grum's snowy edge.
    clickClient({500, 12});
    ui::Application.ProcessMessages();
    EXPECT_EQ(lastCartridge, 13);
    EXPECT_FALSE(Form1->cartridgeImages[14]->Visible());
    EXPECT_TRUE(Form1->spentImages[14]->Visible());
    clickClient({500, 12}, ui::TMouseButton::mbRight);
    ui::Application.ProcessMessages();
    EXPECT_EQ(lastCartridge, 13);

    play({{isGrum, 200, Aim::SnowInFigure}, {isGrum, 200, Aim::Figure}});
    ASSERT_TRUE(runUntil([] { return lastGrum == 8; }, 60000));
    EXPECT_EQ(lastCartridge, 11);
    EXPECT_EQ(soundsSince(mark), (std::vector<std::string>{"SHOT", "SHOT", "EX"}));
    EXPECT_FALSE(Form1->grumIcons[9]->Visible());
    EXPECT_TRUE(Form1->caughtIcons[9]->Visible());
}

TEST_F(Shots, AHitGrumLosesItsHeadInSixSteps) {
    struct Frame {
        int headTop;
        int headLeft;
        bool splash;
        std::uint32_t at;
    };
    std::vector<Frame> frames;
    ui::TPoint figure;
    int figureHeight = 0;
    onTick = [&] {
        if (Form1->kopf123->Visible() &&
            (frames.empty() || frames.back().headTop != Form1->kopf123->Top())) {
            frames.push_back(
                {Form1->kopf123->Top(), Form1->kopf123->Left(), Form1->fleck->Visible(), now()});
        }
        if (currentFigure && currentFigure->Visible()) {
            figure = {currentFigure->Left(), currentFigure->Top()};
            figureHeight = currentFigure->Height();
        }
    };
    // Clicks while the head flies find the cursor hidden and do nothing.
    when([] { return Form1->kopf123->Visible(); }, [this] { clickClient({500, 12}); });
    play({{isGrum, 300, Aim::Figure}});
    startGame();
    ASSERT_TRUE(runUntil([] { return lastGrum == 8; }, 60000));
    runUntil([] { return !Form1->kopf123->Visible(); }, 1000);
    EXPECT_EQ(lastCartridge, 13);

    // The first figure is a middle Grum: its head rises 29 pixels a step.
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(figureHeight, 102);
    EXPECT_EQ(frames[0].headTop, figure.y - 12);
    EXPECT_TRUE(frames[0].splash);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i - 1].headTop - frames[i].headTop, 29);
        EXPECT_EQ(frames[i].headLeft - frames[i - 1].headLeft, headDrift);
        EXPECT_EQ(frames[i].splash, i < 2) << i;
        // One step every 18 ms (the first frame is seen some time after the hit).
        if (i >= 2) {
            EXPECT_EQ(frames[i].at - frames[i - 1].at, 18u) << i;
        }
    }
    EXPECT_TRUE(headDrift == -17 || headDrift == 0 || headDrift == 15);
    EXPECT_FALSE(Form1->links->Visible());
    EXPECT_FALSE(Form1->fleck->Visible());
    EXPECT_EQ(ui::Screen.Cursor(), ui::crDefault);
}

TEST_F(Shots, ClicksAfterTheEndDoNothing) {
    play(std::vector<Order>(6, {anyFigure, 100, Aim::Sky}));
    startGame();
    ASSERT_TRUE(runUntil([] { return Form1->ok->Visible(); }));
    const std::size_t mark = soundMark();
    clickClient({500, 12});
    runFor(100);
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{});
    EXPECT_EQ(lastCartridge, 8);
    EXPECT_FALSE(Form1->bitte->Visible());
}

} // namespace
