#pragma once
// The icons of the message box: the warning (a yellow triangle with an exclamation mark) and
// the stop icon of the error report (a red disc with a white cross). Each is drawn from its
// outline at any size and blended onto what lies beneath, so its edges stay smooth on any
// background.

#include "platform/base/Types.h"

namespace ui {

class TCanvas;

enum class TMessageIcon { miWarning, miStop };

// Draws `icon` into the square of `size` pixels whose top-left corner is `at` (canvas
// coordinates).
void DrawMessageIcon(TCanvas& canvas, TPoint at, int size, TMessageIcon icon);

} // namespace ui
