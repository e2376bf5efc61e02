#pragma once
// The figures the history window shows for one level: the reaction times of all Grum hits,
// their distribution over all games and over the last games, and each game's median and best.

#include "common/Levels.h"
#include "history/Records.h"

#include <cstdint>
#include <optional>
#include <vector>

// The nearest-rank percentile of `sorted` (ascending): the smallest value that at least p
// percent of the values do not exceed. The median is the 50th (the lower middle of an even
// count). Empty for no values.
std::optional<std::uint32_t> percentile(const std::vector<std::uint32_t>& sorted, int p);

struct LevelFigures {
    int games = 0;
    int hits = 0;
    std::optional<std::uint32_t> median;
    std::optional<std::uint32_t> best;
    std::optional<std::uint32_t> p10;
    std::optional<std::uint32_t> p90;
};

// One game with at least one Grum hit.
struct GamePoint {
    std::int64_t started = 0;
    std::uint32_t median = 0;
    std::uint32_t best = 0;
};

struct LevelView {
    static constexpr int binMs = 50;
    static constexpr std::size_t recentGames = 20;

    LevelFigures figures;
    // Hits per bin of binMs: bin i holds i * binMs up to (i + 1) * binMs - 1 ms; the last bin
    // also takes anything slower. The bins reach past the level's longest showing.
    std::vector<int> allTime;
    std::vector<int> recent; // the same for the level's last recentGames games
    std::vector<GamePoint> perGame;

    int rangeMs() const { return int(allTime.size()) * binMs; }
};

// The level's word as the history keeps it.
std::string levelWord(const Level& level);
LevelView viewOf(const std::vector<GameRecord>& games, const Level& level);
