// Clicks into the scene: what they cost, what they hit, and when they do nothing.

#include "controls/PictBtn.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TScreen.h"
#include "support/GameSession.h"

#include <algorithm>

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
    EXPECT_EQ(unit1.lastCartridge, 13);
    EXPECT_FALSE(Form1->cartridgeImages[14]->Visible());
    EXPECT_TRUE(Form1->spentImages[14]->Visible());
    clickClient({500, 12}, ui::TMouseButton::mbRight);
    ui::Application.ProcessMessages();
    EXPECT_EQ(unit1.lastCartridge, 13);

    play({{isGrum, 200, Aim::SnowInFigure}, {isGrum, 200, Aim::Figure}});
    ASSERT_TRUE(runUntil([] { return unit1.lastGrum == 8; }, 60000));
    EXPECT_EQ(unit1.lastCartridge, 11);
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
        if (unit1.currentFigure && unit1.currentFigure->Visible()) {
            figure = {unit1.currentFigure->Left(), unit1.currentFigure->Top()};
            figureHeight = unit1.currentFigure->Height();
        }
    };
    // Clicks while the head flies find the cursor hidden and do nothing.
    when([] { return Form1->kopf123->Visible(); }, [this] { clickClient({500, 12}); });
    play({{isGrum, 300, Aim::Figure}});
    startGame();
    ASSERT_TRUE(runUntil([] { return unit1.lastGrum == 8; }, 60000));
    runUntil([] { return !Form1->kopf123->Visible(); }, 1000);
    EXPECT_EQ(unit1.lastCartridge, 13);

    // The first figure is a middle Grum: its head rises 29 pixels a step.
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(figureHeight, 102);
    EXPECT_EQ(frames[0].headTop, figure.y - 12);
    EXPECT_TRUE(frames[0].splash);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i - 1].headTop - frames[i].headTop, 29);
        EXPECT_EQ(frames[i].headLeft - frames[i - 1].headLeft, unit1.headDrift);
        EXPECT_EQ(frames[i].splash, i < 2) << i;
        // One step every 18 ms (the first frame is seen some time after the hit).
        if (i >= 2) {
            EXPECT_EQ(frames[i].at - frames[i - 1].at, 18u) << i;
        }
    }
    EXPECT_TRUE(unit1.headDrift == -17 || unit1.headDrift == 0 || unit1.headDrift == 15);
    EXPECT_FALSE(Form1->links->Visible());
    EXPECT_FALSE(Form1->fleck->Visible());
    EXPECT_EQ(ui::Screen.Cursor(), ui::crDefault);
}

// Each depth's Grum has its own head piece and rise; the pieces start around the figure, at
// places given per depth and figure place.
TEST_F(Shots, EachDepthsGrumLosesItsOwnHead) {
    struct Case {
        std::uint8_t kind;
        const char* head;
        int rise;
        FigurePlaces places;
        int headLeft;  // from the figure's left: the head piece centred over the figure
        int rightLeft; // from the figure's left: the figure's width
    };
    const std::vector<Case> cases = {
        {4, "k2", 29, {{{120, 330}, {250, 330}, {444, 230}, {600, 280}, {815, 330}}}, 15, 82},
        {0, "k1", 38, {{{99, 400}, {338, 400}, {530, 390}, {710, 433}, {860, 460}}}, 21, 109},
        {8, "k3", 10, {{{60, 37}, {259, 39}, {420, 125}, {700, 68}, {880, 59}}}, 11, 58},
    };
    struct Seen {
        std::uint8_t kind = 0xFF;
        int rise = 0;
        bool headPicture = false;
        ui::TPoint figure, head, left, right, splash;
        bool splashShown = false;
    };
    std::vector<Seen> seen;
    int grumsSeen = 9;
    onTick = [&] {
        if (unit1.lastGrum >= grumsSeen || !Form1->kopf123->Visible()) {
            return;
        }
        grumsSeen = unit1.lastGrum;
        const ui::TImage &f = *unit1.currentFigure, &head = *Form1->kopf123;
        const ui::TImage &left = *Form1->links, &right = *Form1->rechts, &splash = *Form1->fleck;
        ui::TBitmap expected;
        expected.LoadFromResourceName(cases[seen.size() % cases.size()].head);
        bool same = head.Width() == expected.Width() && head.Height() == expected.Height();
        for (int y = 0; same && y < expected.Height(); ++y) {
            for (int x = 0; same && x < expected.Width(); ++x) {
                same = head.Picture().Pixel(x, y) == expected.Pixel(x, y);
            }
        }
        seen.push_back({unit1.figureKind,
                        unit1.headRise,
                        same,
                        {f.Left(), f.Top()},
                        {head.Left(), head.Top()},
                        {left.Left(), left.Top()},
                        {right.Left(), right.Top()},
                        {splash.Left(), splash.Top()},
                        splash.Visible()});
    };
    std::vector<Order> orders;
    for (const Case& c : cases) {
        const std::uint8_t kind = c.kind;
        orders.push_back({[kind](std::uint8_t k) { return k == kind; }, 250, Aim::Figure});
    }
    play(orders);
    startGame();
    ASSERT_TRUE(runUntil([&] { return seen.size() == cases.size(); }, 600000));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Seen& s = seen[i];
        SCOPED_TRACE(c.head);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.rise, c.rise);
        EXPECT_TRUE(s.headPicture);
        ASSERT_NE(std::find(c.places.begin(), c.places.end(), s.figure), c.places.end());
        const ui::TPoint p = s.figure;
        EXPECT_EQ(s.head, (ui::TPoint{p.x + c.headLeft, p.y - 12}));
        EXPECT_EQ(s.left, (ui::TPoint{p.x - 12, p.y + 55}));
        EXPECT_EQ(s.right, (ui::TPoint{p.x + c.rightLeft, p.y + 55}));
        EXPECT_EQ(s.splash, (ui::TPoint{p.x + c.headLeft, p.y + 18}));
        EXPECT_TRUE(s.splashShown);
    }
}

// A hit needs a warm pixel: blue below red or below green. Snow, grey ice and sky, where blue
// is the largest or equal to both, are misses.
TEST_F(Shots, ThePixelUnderThePointerDecides) {
    struct Case {
        ui::TColor colour;
        bool hit;
    };
    const Case cases[] = {
        {ui::RGB(255, 255, 255), false}, {ui::RGB(128, 128, 128), false},
        {ui::RGB(100, 150, 250), false}, {ui::RGB(90, 100, 100), false},
        {ui::RGB(200, 199, 199), true},  {ui::RGB(199, 200, 199), true},
        {ui::RGB(120, 80, 40), true},
    };
    startGame();
    // The figure is put up by hand, in front of the sky and the mountains.
    Form1->Timer1->SetInterval(0);
    ui::TImage& figure = *Form1->mitte;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.colour);
        const int w = figure.Width(), h = figure.Height();
        figure.Canvas().Brush().Color = c.colour;
        figure.Canvas().FillRect({0, 0, w, h});
        // The lower-left pixel is the see-through colour.
        figure.Canvas().SetPixel(0, h - 1, ui::RGB(1, 2, 3));
        figure.SetLeft(120);
        figure.SetTop(100);
        unit1.figureKind = middleGrum;
        unit1.currentFigure = &figure;
        figure.Show();
        unit1.shownAt = now();
        runFor(5);
        const int grums = unit1.lastGrum;
        const std::size_t mark = soundMark();
        clickClient({120 + w / 2, 100 + h / 2});
        runFor(300);
        EXPECT_EQ(unit1.lastGrum == grums - 1, c.hit);
        EXPECT_EQ(soundsSince(mark), std::vector<std::string>{c.hit ? "EX" : "SHOT"});
        figure.Hide();
    }
    EXPECT_EQ(unit1.lastCartridge, 14 - 7);
}

// Two clicks in quick succession are two shots: the second one, handled while the first is
// still being taken, spends its own cartridge, and the game ends only once.
TEST_F(Shots, QuickClicksEachSpendTheirOwnCartridge) {
    struct Case {
        const char* name;
        int missesBefore;
        int cartridgesLeft;
        bool ends;
    };
    const Case cases[] = {
        {"the first two shots", 0, 13, false},
        {"the fifth and the sixth miss", 4, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startGame();
        for (int i = 0; i < c.missesBefore; ++i) {
            clickClient({500, 12});
            runFor(5);
        }
        const std::size_t mark = soundMark();
        clickClient({500, 12});
        clickClient({500, 12});
        runFor(50);
        ASSERT_EQ(runUntil([] { return Form1->ok->Visible(); }, 30000), c.ends);
        EXPECT_EQ(unit1.lastCartridge + 1, c.cartridgesLeft);
        EXPECT_EQ(visibleCartridges(), c.cartridgesLeft);
        const std::vector<std::string> sounds = soundsSince(mark);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "EN!"), c.ends ? 1 : 0);
        Form1->okClick(Form1);
    }
}

TEST_F(Shots, ClicksAfterTheEndDoNothing) {
    play(std::vector<Order>(6, {anyFigure, 100, Aim::Sky}));
    startGame();
    ASSERT_TRUE(runUntil([] { return Form1->ok->Visible(); }));
    const std::size_t mark = soundMark();
    clickClient({500, 12});
    runFor(100);
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{});
    EXPECT_EQ(unit1.lastCartridge, 8);
    EXPECT_FALSE(Form1->bitte->Visible());
}

} // namespace
