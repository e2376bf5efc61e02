// The target cycle: where and how long figures show, and the pauses between them.

#include "bestlist/Unit2.h"
#include "common/Common.h"
#include "controls/PictBtn.h"
#include "platform/base/Utf.h"
#include "platform/forms/TApplication.h"
#include "support/GameSession.h"

#include <algorithm>
#include <map>

namespace {

// One showing of a figure as the player saw it.
struct Showing {
    ui::TImage* picture;
    ui::TPoint place;
    // Both times are those of the tick that noticed the change; hidden stays 0 while the figure is
    // still up.
    std::uint32_t shown;
    std::uint32_t hidden;
};

// The tests sample the game from onTick and detect showings by the change between visible and
// hidden. A measured time can therefore lie slightly after the event itself, which is why the
// bounds below leave a few milliseconds.
class TargetCycle : public GameTest {
protected:
    // Stops the running game and closes it, as after any ending.
    void endGame() {
        // Loops over several games call this at the top of each round, so it also runs before the
        // first game has started.
        Form1->ende();
        Form1->okClick(Form1);
    }

    // Watches the figures without shooting until `count` showings are over.
    std::vector<Showing> watch(std::size_t count) {
        std::vector<Showing> showings;
        // The figure being followed, or null between showings. Its own visibility ends the
        // showing, so a change of currentFigure meanwhile does no harm.
        ui::TImage* open = nullptr;
        onTick = [&] {
            if (!open && unit1.currentFigure && unit1.currentFigure->Visible()) {
                open = unit1.currentFigure;
                showings.push_back({open, {open->Left(), open->Top()}, now(), 0});
            } else if (open && !open->Visible()) {
                showings.back().hidden = now();
                open = nullptr;
            }
        };
        // Waits for one showing more than asked: a new one is recorded only after the previous one
        // closed, so the first `count` entries then have their end time. The extra one is cut off.
        runUntil([&] { return showings.size() > count; });
        showings.resize(count);
        // The callback refers to locals of this method and must not outlive it.
        onTick = nullptr;
        return showings;
    }
};

TEST_F(TargetCycle, TheBackDepthShowsSixtyMillisecondsLonger) {
    startGame();
    const std::vector<Showing> showings = watch(40);
    std::vector<std::uint32_t> back, other;
    for (const Showing& s : showings) {
        (s.picture == Form1->hinten.get() ? back : other).push_back(s.hidden - s.shown);
    }
    // Without these two checks the loops below would pass on an empty list.
    ASSERT_FALSE(back.empty());
    ASSERT_FALSE(other.empty());
    // Shown for showTime (953 ms at the normal level) and hidden on the next pass.
    for (std::uint32_t d : other) {
        EXPECT_GE(d, 954u);
        EXPECT_LE(d, 955u);
    }
    for (std::uint32_t d : back) {
        // The same one-millisecond window moved by 60, so 1014 to 1015 ms.
        EXPECT_GE(d, 954u + 60);
        EXPECT_LE(d, 955u + 60);
    }
}

// Back figures come as often as front and middle ones together; a Grum as often as two
// of any spared kind. Wrong draws shift the counts far outside these bounds.
TEST_F(TargetCycle, DepthsAndKindsComeInTheirShares) {
    std::map<ui::TImage*, int> depths;
    std::map<std::string, int> kinds;
    ui::TImage* open = nullptr;
    int seen = 0;
    onTick = [&] {
        if (!open && unit1.currentFigure && unit1.currentFigure->Visible()) {
            open = unit1.currentFigure;
            ++depths[open];
            ++seen;
            // Read on the first visible tick, so each showing counts once, under the kind it
            // appeared with.
            const std::uint8_t k = unit1.figureKind;
            const char* kind = isSnowman(k) ? "snowman"
                               : isGrum(k)  ? "Grum"
                               : isSanta(k) ? "Santa"
                                            : "tourist";
            ++kinds[kind];
        } else if (open && !open->Visible()) {
            open = nullptr;
        }
    };
    startGame();
    // At the normal level a figure takes about 1 s plus a pause averaging 1.25 s, so 300 need
    // roughly 670 s of the 900 s allowed.
    runUntil([&] { return seen == 300; }, 900000);
    ASSERT_EQ(seen, 300);
    // Shares of 2:1:1 among 300 figures give 150, 75 and 75.
    EXPECT_NEAR(depths[Form1->hinten.get()], 150, 30);
    EXPECT_NEAR(depths[Form1->mitte.get()], 75, 25);
    EXPECT_NEAR(depths[Form1->vorn.get()], 75, 25);
    // Shares of 2:1:1:1 make five parts of 60, two of them for the Grum.
    EXPECT_NEAR(kinds["Grum"], 120, 25);
    for (const char* spared : {"tourist", "Santa", "snowman"}) {
        SCOPED_TRACE(spared);
        EXPECT_NEAR(kinds[spared], 60, 25);
    }
}

TEST_F(TargetCycle, NoFigureIsPlacedUnderTheRestingPointer) {
    struct Rest {
        const char* depth;
        ui::TImage* picture;
        ui::TPoint place;
    };
    const Rest rests[] = {
        {"front", Form1->vorn.get(), frontPositions[2]},
        {"middle", Form1->mitte.get(), middlePositions[0]},
        {"back", Form1->hinten.get(), backPositions[4]},
    };
    for (const Rest& rest : rests) {
        SCOPED_TRACE(rest.depth);
        endGame();
        startGame();
        // Rests the pointer where the figure would cover it: halfway across the picture and 10
        // pixels below its top edge.
        backend().MoveMouse(
            screenOf({rest.place.x + rest.picture->Width() / 2, rest.place.y + 10}));
        std::vector<Showing> showings = watch(80);
        // The first figure of a game is placed without looking at the pointer.
        showings.erase(showings.begin());
        int atDepth = 0;
        for (const Showing& s : showings) {
            if (s.picture == rest.picture) {
                ++atDepth;
                EXPECT_NE(s.place, rest.place);
            }
        }
        // Proves that the depth came up often enough for the avoided place to mean something.
        EXPECT_GT(atDepth, 10);
    }
}

TEST_F(TargetCycle, PausesBetweenFiguresFollowTheLevel) {
    struct Level {
        const char16_t* stufe;
        int showTime;
        std::uint32_t shortest;
        std::uint32_t longest;
    };
    // The pause for "L" is fixed, so its required spread is 0; for "S" it is (3499 - 1000) / 2 =
    // 1249 ms.
    const Level levels[] = {
        {u"", 953, 500, 1999}, {u"L", 1305, 1750, 1750}, {u"S", 831, 1000, 3499}};
    for (const Level& level : levels) {
        SCOPED_TRACE(ui::ToUtf8(level.stufe));
        endGame();
        // Level and show time are set together while no game is running, before startGame.
        common.stufe = level.stufe;
        common.showTime = level.showTime;
        startGame();
        const std::vector<Showing> showings = watch(30);
        // Starting from the largest and smallest values lets the first pause replace both.
        std::uint32_t shortest = 0xFFFFFFFFu, longest = 0;
        for (std::size_t i = 1; i < showings.size(); ++i) {
            // The pause counts from the end of the previous showing.
            const std::uint32_t pause = showings[i].shown - showings[i - 1].hidden;
            shortest = std::min(shortest, pause);
            longest = std::max(longest, pause);
        }
        EXPECT_GE(shortest, level.shortest);
        EXPECT_LE(longest, level.longest + 2);
        // Random pauses spread over most of their range.
        EXPECT_GE(longest - shortest, (level.longest - level.shortest) / 2);
    }
}

TEST_F(TargetCycle, AnUnknownLevelLetterStopsAfterTheFirstFigure) {
    common.stufe = u"X";
    int showings = 0;
    bool wasVisible = false;
    onTick = [&] {
        const bool visible = unit1.currentFigure->Visible();
        // Adds one only on the tick where the figure turns visible, however long it then stays.
        showings += visible && !wasVisible;
        wasVisible = visible;
    };
    startGame();
    runFor(12000);
    EXPECT_EQ(showings, 1);
    EXPECT_EQ(unit1.currentFigure, Form1->mitte.get());
    // An interval of 0 means that the timer is stopped, so no further figure is due.
    EXPECT_EQ(Form1->Timer1->Interval(), 0u);
}

TEST_F(TargetCycle, TheCycleStopsForGoodWhenTheGameEnds) {
    // Six misses leave nine of the fifteen cartridges for ten Grums, which loses the game.
    play(std::vector<Order>(6, {anyFigure, 100, Aim::Sky}));
    startGame();
    ASSERT_TRUE(runUntil([] { return Form1->ok->Visible(); }));
    bool figureSeen = false;
    // Installed only after the ending is complete, so figures of the game itself do not count.
    onTick = [&] { figureSeen = figureSeen || unit1.currentFigure->Visible(); };
    runFor(10000);
    EXPECT_FALSE(figureSeen);
    EXPECT_EQ(Form1->Timer1->Interval(), 0u);
}

TEST_F(TargetCycle, ClosingTheWindowEndsAShowingAtOnce) {
    std::uint32_t closedAt = 0, hiddenAt = 0;
    when([] { return unit1.currentFigure && unit1.currentFigure->Visible(); },
         [&] {
             // Closes the window 200 ms into a showing, well before the figure would go by itself.
             backend().After(200, [&] {
                 closedAt = now();
                 backend().RequestClose(Form1->Handle());
             });
         });
    // Waits for closedAt as well, since the figure is also hidden before its first showing.
    when([&] { return closedAt && !unit1.currentFigure->Visible(); }, [&] { hiddenAt = now(); });
    startGame();
    runUntil([] { return ui::Application.Terminated(); }, 10000);
    // The figure's deadline was still 750 ms away.
    runFor(5);
    ASSERT_GT(closedAt, 0u);
    EXPECT_GT(hiddenAt, 0u);
    // Three milliseconds rule out the normal end of the showing. Had hiddenAt stayed 0, the
    // unsigned difference would wrap and fail here too.
    EXPECT_LE(hiddenAt - closedAt, 3u);
}

} // namespace
