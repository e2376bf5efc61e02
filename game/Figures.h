#pragma once
// The figure codes the target cycle gives a figure (unit1.figureKind): at each depth (front 0,
// middle 4, back 8) a Grum (+0), a Santa (+1) or a tourist (+2); the snowmen have 11 to 13.

#include <cstdint>

constexpr bool isGrum(std::uint8_t kind) {
    return kind < 11 && (kind & 3) == 0;
}
constexpr bool isSanta(std::uint8_t kind) {
    return kind < 11 && (kind & 3) == 1;
}
constexpr bool isTourist(std::uint8_t kind) {
    return kind < 11 && (kind & 3) == 2;
}
constexpr bool isSnowman(std::uint8_t kind) {
    return kind >= 11;
}
