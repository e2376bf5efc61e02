#pragma once
// What the game's windows share in their look: the cursor numbers the screen's cursor table
// holds, the light blue of the main window, the dialog's frame and the best list's border, and
// the best list's own colours, which the history window wears too.

#include "platform/base/Types.h"

// The arrow, the hand over buttons and the sight over the scene.
constexpr int cursorArrow = 50;
constexpr int cursorHand = 66;
constexpr int cursorScene = 100;

constexpr ui::TColor windowColor = ui::RGB(133, 159, 250);

// The best list's background and its level line.
constexpr ui::TColor listColor = ui::RGB(55, 106, 149);
constexpr ui::TColor listHeaderColor = ui::RGB(170, 170, 255);
