#include "history/History.h"

#include "platform/base/Utf.h"

#include <chrono>
#include <cstdio>

HistoryState history;

namespace {
std::int64_t wallNow() {
    if (history.wallClock) {
        return history.wallClock();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void tell(const std::string& problem) {
    if (!history.told) {
        history.told = true;
        std::fprintf(stderr, "skarnvolder: the history is not kept: %s\n", problem.c_str());
    }
}

// Opened again after a failure: a lock another program held may be gone by now. Opening
// may wait for such a lock, so it is never done at a game's end.
HistoryStore* openStore() {
    if (!history.store || !history.store->Usable()) {
        history.store = std::make_unique<HistoryStore>(
            history.path.empty() ? HistoryStore::DefaultPath() : history.path);
        if (!history.store->Usable()) {
            tell(history.store->Problem());
            return nullptr;
        }
    }
    return history.store.get();
}
// Writes the pending games in order. At a game's end nothing waits: another program's
// lock leaves them pending, unsaid.
void flush(bool mayWait) {
    HistoryStore* store = mayWait ? openStore() : history.store.get();
    if (!store || !store->Usable()) {
        return;
    }
    while (!history.pending.empty()) {
        if (!store->Add(history.pending.front(), mayWait ? HistoryStore::busyTimeoutMs : 0)) {
            if (mayWait || !store->Busy()) {
                tell(store->Problem());
            }
            return;
        }
        history.pending.erase(history.pending.begin());
    }
}
} // namespace

void historyGameStarted(const std::u16string& level, int shots) {
    flush(true);
    history.game = GameRecord{};
    history.game->started = wallNow();
    history.game->level = ui::ToUtf8(level);
    // No shot allocates while the game runs.
    history.game->shots.reserve(std::size_t(shots));
}

void historyShot(std::optional<FigureShown> figure, bool hit,
                 std::optional<std::uint32_t> reactionMs) {
    if (history.game) {
        history.game->shots.push_back({wallNow(), figure, hit, reactionMs});
    }
}

void historyGameEnded(Ending how) {
    if (!history.game) {
        return;
    }
    history.game->ended = wallNow();
    history.game->ending = how;
    if (history.pending.size() == maxPending) {
        history.pending.erase(history.pending.begin());
    }
    history.pending.push_back(std::move(*history.game));
    history.game.reset();
    flush(false);
}

std::vector<GameRecord> historyGames() {
    flush(true);
    std::vector<GameRecord> games;
    if (HistoryStore* store = openStore()) {
        if (std::optional<std::vector<GameRecord>> kept = store->ReadAll()) {
            games = std::move(*kept);
        } else {
            tell(store->Problem());
        }
    }
    games.insert(games.end(), history.pending.begin(), history.pending.end());
    return games;
}
