#include "history/History.h"

#include "platform/Utf.h"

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

// Opened again after a failure: a lock another program held may be gone by now.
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
} // namespace

void historyGameStarted(const std::u16string& level) {
    history.game = GameRecord{};
    history.game->started = wallNow();
    history.game->level = ui::ToUtf8(level);
    // A game has at most 15 shots: none of them allocates.
    history.game->shots.reserve(15);
    openStore();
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
    GameRecord game = std::move(*history.game);
    history.game.reset();
    game.ended = wallNow();
    game.ending = how;
    if (HistoryStore* store = openStore(); store && !store->Add(game)) {
        tell(store->Problem());
    }
}

std::vector<GameRecord> historyGames() {
    HistoryStore* store = openStore();
    if (!store) {
        return {};
    }
    std::optional<std::vector<GameRecord>> games = store->ReadAll();
    if (!games) {
        tell(store->Problem());
        return {};
    }
    return std::move(*games);
}
