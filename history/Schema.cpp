#include "history/Schema.h"

namespace {
constexpr const char* steps[] = {
    // 1: the games and their shots. Times are ms since 1970, UTC. A shot at no figure has
    // no depth, place or figure; only a Grum hit has a reaction time.
    "CREATE TABLE games("
    " id INTEGER PRIMARY KEY,"
    " started INTEGER NOT NULL,"
    " ended INTEGER NOT NULL,"
    " level TEXT NOT NULL CHECK (level IN ('normal', 'leicht', 'schwer')),"
    " ending TEXT NOT NULL CHECK (ending IN ('all_caught', 'ammunition', 'penalty')));"
    "CREATE TABLE shots("
    " id INTEGER PRIMARY KEY,"
    " game INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,"
    " at INTEGER NOT NULL,"
    " depth TEXT CHECK (depth IN ('back', 'middle', 'front')),"
    " place INTEGER CHECK (place BETWEEN 0 AND 4),"
    " figure TEXT CHECK (figure IN ('grum', 'tourist', 'santa', 'snowman')),"
    " hit INTEGER NOT NULL CHECK (hit IN (0, 1)),"
    " reaction_ms INTEGER CHECK (reaction_ms >= 0));",
    // 2: a game's shots found without a scan, and each game's shots and best time for
    // whoever reads the file with other tools (derived, so they are not stored twice).
    "CREATE INDEX shots_by_game ON shots(game, id);"
    "CREATE VIEW game_summary AS SELECT g.id, g.started, g.ended, g.level, g.ending,"
    " (SELECT count(*) FROM shots s WHERE s.game = g.id) AS shots,"
    " (SELECT min(reaction_ms) FROM shots s WHERE s.game = g.id) AS best_ms FROM games g;",
};
} // namespace

std::span<const char* const> schemaSteps() {
    return steps;
}
