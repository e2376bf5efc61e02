/*
 * Translates the history's enums to and from their stored names, and finds a game's best reaction
 * time. Both directions use the same arrays, so a name written by nameOf() is read back as the
 * same value.
 */
#include "history/Records.h"

#include <array>

namespace {
// The order must match the enums, whose values serve as indexes. Changing a text would leave rows
// already stored under the old name unreadable.
constexpr std::array<std::string_view, 3> depthNames{"back", "middle", "front"};
constexpr std::array<std::string_view, 4> figureNames{"grum", "tourist", "santa", "snowman"};
constexpr std::array<std::string_view, 3> endingNames{"all_caught", "ammunition", "penalty"};

template <class E, std::size_t N>
std::optional<E> named(const std::array<std::string_view, N>& names, std::string_view name) {
    // The position found becomes the enum value: "tourist" is at index 1 and gives
    // FigureKind::tourist. The match is exact, including case.
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return E(i);
        }
    }
    return std::nullopt;
}
} // namespace

std::string_view nameOf(Depth d) {
    return depthNames[std::size_t(d)];
}
std::string_view nameOf(FigureKind k) {
    return figureNames[std::size_t(k)];
}
std::string_view nameOf(Ending e) {
    return endingNames[std::size_t(e)];
}
std::optional<Depth> depthNamed(std::string_view name) {
    return named<Depth>(depthNames, name);
}
std::optional<FigureKind> figureNamed(std::string_view name) {
    return named<FigureKind>(figureNames, name);
}
std::optional<Ending> endingNamed(std::string_view name) {
    return named<Ending>(endingNames, name);
}

std::optional<std::uint32_t> GameRecord::bestMs() const {
    std::optional<std::uint32_t> best;
    for (const ShotRecord& s : shots) {
        // Shots without a measurement are passed over, so a game with none gives an empty result
        // instead of 0.
        if (s.reactionMs && (!best || *s.reactionMs < *best)) {
            best = s.reactionMs;
        }
    }
    return best;
}
