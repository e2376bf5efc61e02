// The fur pieces of a hit Grum: they fly apart sideways and fall, the left one ahead.

#include "support/GameSession.h"

#include <vector>

namespace {

// Shoots one Grum and records both fur pieces on each tick where the right one has moved sideways,
// then checks the recorded path against the figure's last visible bounds and the game's own
// pieceFall.
class Effects : public GameTest {};

TEST_F(Effects, FurPiecesFlyApartAndFallUntilTheHeadIsGone) {
    struct Pieces {
        ui::TPoint left;
        ui::TPoint right;
    };
    std::vector<Pieces> steps;
    ui::TRect figure;
    onTick = [&] {
        if (unit1.currentFigure && unit1.currentFigure->Visible()) {
            // Keeps the last bounds seen while the figure was visible; the starting places are
            // measured from them.
            figure = unit1.currentFigure->BoundsRect();
        }
        if (!Form1->rechts->Visible()) {
            return;
        }
        const Pieces now{{Form1->links->Left(), Form1->links->Top()},
                         {Form1->rechts->Left(), Form1->rechts->Top()}};
        // Comparing the right piece's x is enough to tell steps apart, because each step moves it
        // 22 pixels.
        if (steps.empty() || steps.back().right.x != now.right.x) {
            steps.push_back(now);
        }
    };
    play({{isGrum, 300, Aim::Figure}});
    startGame();
    // lastGrum drops from 9 to 8 when the hit counts.
    ASSERT_TRUE(runUntil([] { return unit1.lastGrum == 8; }, 60000));
    runUntil([] { return unit1.headDone; }, 1000);

    // Where the hit put them, then five steps; the sixth hides them.
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].left, (ui::TPoint{figure.left - 12, figure.top + 55}));
    EXPECT_EQ(steps[0].right, (ui::TPoint{figure.right, figure.top + 55}));
    ASSERT_GE(unit1.pieceFall, 3);
    ASSERT_LE(unit1.pieceFall, 12);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].right.x - steps[i - 1].right.x, 22);
        EXPECT_EQ(steps[i].left.x - steps[i - 1].left.x, -22);
        EXPECT_EQ(steps[i].right.y - steps[i - 1].right.y, unit1.pieceFall);
        // The lead arises in the first step and then stays. With a pieceFall of 5, the right piece
        // drops 5 and the left 15, which puts it 10 lower; afterwards both drop 5 a step.
        EXPECT_EQ(steps[i].left.y, steps[i].right.y + 2 * unit1.pieceFall);
    }
    EXPECT_FALSE(Form1->rechts->Visible());
    EXPECT_FALSE(Form1->kopf123->Visible());
    EXPECT_EQ(Form1->Timer2->Interval(), 0u);
}

} // namespace
