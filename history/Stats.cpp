/*
 * Turns stored games into the numbers, histograms and per-game points for one level. viewOf walks
 * the games in order, keeps those whose level word matches, and counts each reaction time into its
 * bin. It sorts every game's times and then all of them, because percentile reads by position and
 * needs ascending input. A game without any reaction time still counts as a game but adds no
 * point.
 */
#include "history/Stats.h"

#include "platform/base/Utf.h"

#include <algorithm>

std::optional<std::uint32_t> percentile(const std::vector<std::uint32_t>& sorted, int p) {
    if (sorted.empty()) {
        return std::nullopt;
    }
    const std::size_t n = sorted.size();
    // p percent of n, rounded up: five values at p = 50 give (250 + 99) / 100 = 3, the third. At p
    // = 0 the rank would be 0; it is raised to 1, which is how viewOf gets the best time.
    const std::size_t rank = std::max<std::size_t>(1, (std::size_t(p) * n + 99) / 100);
    return sorted[std::min(rank, n) - 1];
}

std::string levelWord(const Level& level) {
    return ui::ToUtf8(level.label);
}

namespace {
std::vector<std::uint32_t> reactionsOf(const GameRecord& game) {
    std::vector<std::uint32_t> out;
    for (const ShotRecord& s : game.shots) {
        if (s.reactionMs) {
            out.push_back(*s.reactionMs);
        }
    }
    return out;
}
} // namespace

LevelView viewOf(const std::vector<GameRecord>& games, const Level& level) {
    LevelView view;
    // The back figure stays 60 ms longer; a press just at its end still counts.
    const int longest = level.showTime + 60;
    // Rounded up to whole bins: a showTime of 1000 gives 1060, hence 22 bins.
    const std::size_t bins = std::size_t((longest + LevelView::binMs - 1) / LevelView::binMs);
    view.allTime.assign(bins, 0);
    view.recent.assign(bins, 0);
    const auto binOf = [bins](std::uint32_t ms) {
        return std::min(std::size_t(ms / LevelView::binMs), bins - 1);
    };

    const std::string word = levelWord(level);
    std::vector<const GameRecord*> ofLevel;
    for (const GameRecord& g : games) {
        if (g.level == word) {
            ofLevel.push_back(&g);
        }
    }
    // With 25 games the recent ones start at index 5. "Recent" means last in the list, so games
    // must come oldest first.
    const std::size_t firstRecent =
        ofLevel.size() > LevelView::recentGames ? ofLevel.size() - LevelView::recentGames : 0;

    std::vector<std::uint32_t> all;
    for (std::size_t i = 0; i < ofLevel.size(); ++i) {
        std::vector<std::uint32_t> times = reactionsOf(*ofLevel[i]);
        for (std::uint32_t ms : times) {
            ++view.allTime[binOf(ms)];
            if (i >= firstRecent) {
                ++view.recent[binOf(ms)];
            }
        }
        if (!times.empty()) {
            std::sort(times.begin(), times.end());
            view.perGame.push_back({ofLevel[i]->started, *percentile(times, 50), times.front()});
        }
        all.insert(all.end(), times.begin(), times.end());
    }
    std::sort(all.begin(), all.end());
    view.figures.games = int(ofLevel.size());
    view.figures.hits = int(all.size());
    view.figures.median = percentile(all, 50);
    view.figures.best = percentile(all, 0);
    view.figures.p10 = percentile(all, 10);
    view.figures.p90 = percentile(all, 90);
    return view;
}
