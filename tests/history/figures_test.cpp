// The figures the window and the command line show: percentiles by nearest rank, the bins of
// a level, the last games against all, each game's median and best, and the export's text.

#include "history/Export.h"
#include "history/Stats.h"

#include <gtest/gtest.h>

namespace {

// Each reaction becomes a hit on a middle Grum, followed by one miss, so even an empty list gives
// a game with one shot. All shots carry the game's start as their time.
GameRecord gameWith(const std::string& level, std::vector<std::uint32_t> reactions,
                    std::int64_t started = 0) {
    GameRecord g;
    g.level = level;
    g.started = started;
    for (std::uint32_t r : reactions) {
        g.shots.push_back({started, FigureShown{Depth::middle, 1, FigureKind::grum}, true, r});
    }
    // A miss has no time and counts for nothing.
    g.shots.push_back({started, std::nullopt, false, std::nullopt});
    return g;
}

TEST(HistoryFigures, PercentilesTakeTheNearestRank) {
    // The rank is p percent of the count, rounded up and at least 1. Of ten values, p11 gives 1.1,
    // so the second, 200; p91 gives 9.1, so the tenth. No values are averaged: p50 of 1, 2, 3, 4
    // is 2. An empty list has no percentile.
    const std::vector<std::uint32_t> ten = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    const struct {
        std::vector<std::uint32_t> values;
        int p;
        std::optional<std::uint32_t> expected;
    } cases[] = {
        {{}, 50, std::nullopt}, {{42}, 0, 42},    {{42}, 90, 42},     {ten, 0, 100},
        {ten, 10, 100},         {ten, 11, 200},   {ten, 50, 500},     {ten, 90, 900},
        {ten, 91, 1000},        {ten, 100, 1000}, {{1, 2, 3}, 50, 2}, {{1, 2, 3, 4}, 50, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percentile(c.values, c.p), c.expected) << c.values.size() << " values, p" << c.p;
    }
}

TEST(HistoryFigures, ALevelsBinsFiguresAndGamesComeFromItsOwnGamesOnly) {
    const Level& normal = levels[0];
    std::vector<GameRecord> games;
    // 22 games: the first two fall out of the last 20.
    games.push_back(gameWith("normal", {120, 130}, 1));
    games.push_back(gameWith("normal", {}, 2));
    for (int i = 0; i < 20; ++i) {
        games.push_back(gameWith("normal", {300, 310, 2000}, 10 + i));
    }
    // Another level's game, faster than all the others: if it leaked in, best would be 50 instead
    // of 120.
    games.push_back(gameWith("schwer", {50}, 99));

    const LevelView v = viewOf(games, normal);
    // Up to the back figure's 953 + 60 ms, in 50 ms bins; slower lands in the last.
    ASSERT_EQ(v.allTime.size(), 21u);
    // 120 and 130 both fall in bin 2 (100 to 149). They belong to the oldest game, so the recent
    // bins lack them, while 300 and 310 from each of the 20 later games make 40 in bin 6.
    EXPECT_EQ(v.allTime[2], 2);
    EXPECT_EQ(v.allTime[6], 40);
    EXPECT_EQ(v.allTime[20], 20);
    EXPECT_EQ(v.recent[2], 0);
    EXPECT_EQ(v.recent[6], 40);
    EXPECT_EQ(v.recent[20], 20);
    // The game without hits still counts as a game; the hits are 2 + 20 * 3 = 62.
    EXPECT_EQ(v.figures.games, 22);
    EXPECT_EQ(v.figures.hits, 62);
    EXPECT_EQ(v.figures.best, 120u);
    // In ascending order, ranks 3 to 22 are 300, 23 to 42 are 310 and 43 to 62 are 2000. The
    // median is rank 31, p10 rank 7 (6.2 rounded up) and p90 rank 56 (55.8 rounded up).
    EXPECT_EQ(v.figures.median, 310u);
    EXPECT_EQ(v.figures.p10, 300u);
    EXPECT_EQ(v.figures.p90, 2000u);
    // The game without a hit has no point.
    ASSERT_EQ(v.perGame.size(), 21u);
    EXPECT_EQ(v.perGame[0].started, 1);
    EXPECT_EQ(v.perGame[0].median, 120u);
    EXPECT_EQ(v.perGame[0].best, 120u);
    // The second point is the game started at 10, since the one started at 2 is left out.
    EXPECT_EQ(v.perGame[1].median, 310u);
    EXPECT_EQ(v.perGame[1].best, 300u);

    const LevelView easy = viewOf(games, levels[1]);
    EXPECT_EQ(easy.figures.games, 0);
    EXPECT_FALSE(easy.figures.median);
    // The bins are there even without games, and their number differs from the normal level's 21.
    EXPECT_EQ(easy.allTime.size(), 28u);
}

TEST(HistoryExport, TimesAreIsoUtcWithMilliseconds) {
    const struct {
        std::int64_t ms;
        const char* text;
    } cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1'798'761'600'123, "2027-01-01T00:00:00.123Z"},
        {951'782'400'007, "2000-02-29T00:00:00.007Z"},
        {-1, "1969-12-31T23:59:59.999Z"},
    };
    // The cases cover milliseconds padded to three digits, the leap day of a century year, and a
    // time before 1970, where the division must round down: -1 is the last millisecond of the day
    // before, not a negative fraction.
    for (const auto& c : cases) {
        EXPECT_EQ(isoTime(c.ms), c.text);
    }
}

TEST(HistoryExport, OneRowPerShotAndASummaryPerLevel) {
    GameRecord g;
    g.level = "leicht";
    // A hit, a miss and a hit without a time. The miss leaves depth, place, figure and reaction
    // empty, whereas place 0 of the last shot must still be written as 0.
    g.shots = {{1000, FigureShown{Depth::back, 4, FigureKind::grum}, true, 412},
               {2500, std::nullopt, false, std::nullopt},
               {4000, FigureShown{Depth::front, 0, FigureKind::snowman}, true, std::nullopt}};
    EXPECT_EQ(csvOf({g}), "time,level,depth,place,figure,hit,reaction_ms\n"
                          "1970-01-01T00:00:01.000Z,leicht,back,4,grum,1,412\n"
                          "1970-01-01T00:00:02.500Z,leicht,,,,0,\n"
                          "1970-01-01T00:00:04.000Z,leicht,front,0,snowman,1,\n");
    EXPECT_EQ(csvOf({}), "time,level,depth,place,figure,hit,reaction_ms\n");

    // The snowman counts as a shot but not among the hits, since it has no reaction time. With 412
    // as the only time, every percentile is 412, and levels without games still get their line.
    EXPECT_EQ(summaryOf({g}),
              "normal     0 games     0 shots     0 hits  median -  best -  10% -  90% -\n"
              "leicht     1 games     3 shots     1 hits  median 412 ms  best 412 ms  10% 412 ms  "
              "90% 412 ms\n"
              "schwer     0 games     0 shots     0 hits  median -  best -  10% -  90% -\n");
}

} // namespace
