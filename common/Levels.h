#pragma once
// The three difficulty levels and what each puts the program into.

#include <array>
#include <cstdint>
#include <string>

struct Level {
    // The stored letter (stufe).
    const char16_t* stufe;
    // How long a figure stays visible, in ms.
    int showTime;
    // The word the main window shows.
    const char16_t* label;
    // The pause before the next figure: pauseMin ms plus a random 0..pauseSpread-1 ms, or
    // exactly pauseMin when pauseSpread is 0 (no random number is drawn then).
    int pauseMin;
    int pauseSpread;
};

// In the order of the dialog's boxes: normal, leicht, schwer.
extern const std::array<Level, 3> levels;

// The level of a letter, or null for a text that names none. Case matters: "l" and "s" are
// not levels.
const Level* findLevel(const std::u16string& stufe);
// The same, with any text that names no level read as normal.
const Level& levelOf(const std::u16string& stufe);
// The position of a level in `levels`.
std::size_t levelIndex(const Level& level);
