/*
 * Computes the pixels of one cursor frame from geometry alone. SightFrame asks InkAt for the ink
 * at each position, InkAt measures the distance from the hotspot and asks CrossAt about the arms,
 * and the ink is then split into a colour and a mask bit.
 */
#include "Sight.h"

#include <cmath>
#include <cstdlib>

namespace assets {
namespace {

constexpr int kSize = 32;

enum class Ink { Clear, Black, White, Invert };

// The cross of each frame: full, dotted, short arms, dotted the other way, full again;
// played in a loop the arms seem to pulse.
bool CrossAt(int frame, int along) {
    // Arms run from 2 to 11 pixels out, leaving the centre open. Frame 1 lights 2, 4, 6, 8, 10 and
    // frame 3 lights 3, 5, 7, 9, 11.
    const int a = std::abs(along);
    if (a < 2 || a > 11) {
        return false;
    }
    switch (frame % 5) {
    case 1:
        return a % 2 == 0;
    case 2:
        return a <= 5;
    case 3:
        return a % 2 == 1;
    default:
        return true;
    }
}

Ink InkAt(int frame, Hotspot c, int x, int y) {
    const int dx = x - c.x;
    const int dy = y - c.y;
    const double d = std::sqrt(double(dx * dx + dy * dy));
    if ((dy == 0 && CrossAt(frame, dx)) || (dx == 0 && CrossAt(frame, dy))) {
        return Ink::Invert;
    }
    if (std::abs(d - 13.0) < 0.5) {
        return Ink::Black;
    }
    if (std::abs(d - 12.0) < 0.5) {
        return Ink::White;
    }
    // On the axes distances are whole numbers, and 7 and 8 both miss the strict limit, so this
    // ring has gaps where the arms pass.
    if (std::abs(d - 7.5) < 0.5) {
        return Ink::Invert;
    }
    return Ink::Clear;
}

} // namespace

MaskedImage SightFrame(int frame, Hotspot centre) {
    MaskedImage image;
    image.width = kSize;
    image.height = kSize;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Ink ink = InkAt(frame, centre, x, y);
            // Colour and mask together encode the ink: Clear is black with 1, Invert white with 1,
            // Black black with 0, White white with 0.
            const bool white = ink == Ink::White || ink == Ink::Invert;
            image.colours.push_back(white ? Rgb{255, 255, 255} : Rgb{0, 0, 0});
            image.mask.push_back(ink == Ink::Clear || ink == Ink::Invert ? 1 : 0);
        }
    }
    return image;
}

} // namespace assets
