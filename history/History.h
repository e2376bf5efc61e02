#pragma once
// The game's side of the history. The shot and end code hands it facts; the facts of the
// running game are gathered in memory and written in one transaction once the game has
// ended, so that no write ever lies between a figure and its measurement. The end never
// waits: a game that meets another program's lock is kept in memory and written when the
// next game starts (before its first figure) or the window opens, where waiting costs
// nothing. A database that cannot be opened, read or written costs the history only: the
// game goes on, and the problem is said once on stderr.

#include "history/HistoryStore.h"
#include "history/Records.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The unit's state, with the values the program starts with; `history = {}` starts afresh.
struct HistoryState {
    // The game being played, from its start to its end.
    std::optional<GameRecord> game;
    // Ended games not written yet, oldest first; at most maxPending.
    std::vector<GameRecord> pending;
    std::unique_ptr<HistoryStore> store;
    // A problem has been said; later ones are not.
    bool told = false;
    // The database file; empty: HistoryStore::DefaultPath().
    std::string path;
    // ms since 1970 (UTC); empty: the system's clock.
    std::function<std::int64_t()> wallClock;
};

extern HistoryState history;

inline constexpr std::size_t maxPending = 100;

// `level` is the level's word (normal, leicht, schwer); a game fires at most `shots` shots.
// Writes what is pending first.
void historyGameStarted(const std::u16string& level, int shots);
// A cartridge spent: the figure on the screen then (if any), whether it was hit, and the
// reaction time of a Grum hit.
void historyShot(std::optional<FigureShown> figure, bool hit,
                 std::optional<std::uint32_t> reactionMs = std::nullopt);
// The game is over: it is written now.
void historyGameEnded(Ending how);
// Every game kept, oldest first, with those not written yet; only these when the database
// cannot be read.
std::vector<GameRecord> historyGames();
