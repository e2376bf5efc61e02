/*
 * Searches a constant level table by its stored letter.
 */
#include "common/Levels.h"

const std::array<Level, 3> levels{{
    {u"", 953, u"normal", 500, 1500},
    {u"L", 1305, u"leicht", 1750, 0},
    {u"S", 831, u"schwer", 1000, 2500},
}};

const Level* findLevel(const std::u16string& stufe) {
    for (const Level& level : levels) {
        if (stufe == level.stufe) {
            return &level;
        }
    }
    return nullptr;
}

const Level& levelOf(const std::u16string& stufe) {
    const Level* level = findLevel(stufe);
    // Row 0 must stay normal: it is the fallback.
    return level ? *level : levels[0];
}

std::size_t levelIndex(const Level& level) {
    // Subtracts addresses, so level must be an element of the table, not a copy.
    return std::size_t(&level - levels.data());
}
