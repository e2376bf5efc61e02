#pragma once
// What the history keeps: every game with how it ended, and every shot of it with the figure
// on the screen at that moment, as plain values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Depth : std::uint8_t { back, middle, front };
enum class FigureKind : std::uint8_t { grum, tourist, santa, snowman };
enum class Ending : std::uint8_t { allCaught, ammunition, penalty };

// The names the database and the export use.
std::string_view nameOf(Depth d);
std::string_view nameOf(FigureKind k);
std::string_view nameOf(Ending e);
std::optional<Depth> depthNamed(std::string_view name);
std::optional<FigureKind> figureNamed(std::string_view name);
std::optional<Ending> endingNamed(std::string_view name);

// The figure that was showing when a shot was fired.
struct FigureShown {
    Depth depth = Depth::middle;
    int place = 0; // index 0 to 4 of the depth's places
    FigureKind kind = FigureKind::grum;
};

struct ShotRecord {
    std::int64_t at = 0; // wall clock, ms since 1970 (UTC)
    std::optional<FigureShown> figure;
    bool hit = false;
    // Only a Grum hit measures a reaction.
    std::optional<std::uint32_t> reactionMs;
};

struct GameRecord {
    std::int64_t started = 0;
    std::int64_t ended = 0;
    std::string level; // the level's word: normal, leicht, schwer
    Ending ending = Ending::penalty;
    std::vector<ShotRecord> shots;

    std::optional<std::uint32_t> bestMs() const;
};
