#pragma once
// Where a benchmark's player aims: a point of the figure now shown that the game's pixel test
// counts as a hit (blue below red or green), read from the main window's canvas.

#include "game/Unit1.h"
#include "platform/pictures/TCanvas.h"

#include <optional>

inline std::optional<ui::TPoint> figureHitPoint() {
    const ui::TRect r = unit1.currentFigure->BoundsRect();
    for (int y = r.top + r.Height() / 3; y < r.bottom; y += 3) {
        for (int x = r.left + 2; x < r.right - 2; x += 3) {
            const ui::TColor c = Form1->Canvas().Pixel(x, y);
            if (c != ui::clInvalid &&
                (ui::GetBValue(c) < ui::GetRValue(c) || ui::GetBValue(c) < ui::GetGValue(c))) {
                return ui::TPoint{x, y};
            }
        }
    }
    return std::nullopt;
}
