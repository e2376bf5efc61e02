#pragma once
// The warning icon of the message box: a yellow triangle with an exclamation mark, drawn from
// its outline at any size and blended onto what lies beneath, so its edges stay smooth on any
// background.

#include "TCanvas.h"
#include "Types.h"

namespace ui {

// Draws the icon into the square of `size` pixels whose top-left corner is `at` (canvas
// coordinates).
void DrawWarningIcon(TCanvas& canvas, TPoint at, int size);

} // namespace ui
