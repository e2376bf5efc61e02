#pragma once
// Top-level windows of other processes on the X11 display, for the single-instance rule: a
// second copy finds the first copy's main window by its exact title and brings it back.
// Each call opens its own display connection (these calls are rare) and survives windows
// that vanish meanwhile. Without a display every call does nothing.

#include "platform/forms/Backend.h"

#include <string>

namespace ui::x11 {

class Link;

// The program's mark on the display: a selection that a window of the link's connection owns
// while the program runs, and the server forgets with the connection.
void MarkDisplay(const Link& link);
// Whether a program holds the mark on the link's display.
bool DisplayMarked(const Link& link);

// The first top-level window whose _NET_WM_NAME (else WM_NAME) is exactly `title`; 0 = none.
ForeignWindow FindTopLevelByTitle(const std::u16string& title);
// Minimised (iconic) and not mapped.
bool IsIconic(ForeignWindow w);
// Maps a minimised window again.
void Restore(ForeignWindow w);
// Raises the window and gives it the input focus (_NET_ACTIVE_WINDOW for a window manager,
// and directly when none runs).
void Activate(ForeignWindow w);

} // namespace ui::x11
