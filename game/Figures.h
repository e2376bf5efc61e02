#pragma once
// The figure codes the target cycle gives a figure (unit1.figureKind): at each depth (front 0,
// middle 4, back 8) a Grum (+0), a Santa (+1) or a tourist (+2); the snowmen have 11 to 13.

#include <cstdint>

// The code of each depth's Grum; its Santa and tourist follow it.
constexpr std::uint8_t frontGrum = 0;
constexpr std::uint8_t middleGrum = 4;
constexpr std::uint8_t backGrum = 8;
constexpr std::uint8_t santaOffset = 1;
constexpr std::uint8_t touristOffset = 2;
constexpr std::uint8_t frontSanta = frontGrum + santaOffset;
// The snowmen, front to back.
constexpr std::uint8_t snowmanCodes[3] = {11, 12, 13};

// A game has this many cartridges and Grums to catch.
constexpr int cartridgeCount = 15;
constexpr int grumCount = 10;

constexpr bool isSnowman(std::uint8_t kind) {
    return kind >= snowmanCodes[0];
}
constexpr bool isGrum(std::uint8_t kind) {
    return !isSnowman(kind) && (kind & 3) == 0;
}
constexpr bool isSanta(std::uint8_t kind) {
    return !isSnowman(kind) && (kind & 3) == santaOffset;
}
constexpr bool isTourist(std::uint8_t kind) {
    return !isSnowman(kind) && (kind & 3) == touristOffset;
}
