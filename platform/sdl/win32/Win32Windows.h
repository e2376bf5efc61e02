#pragma once
// Top-level windows of other processes on the Windows desktop, for the single-instance rule:
// a second copy finds the first copy's main window by its exact caption and brings it back.

#include "platform/forms/Backend.h"

#include <string>

namespace ui::win32 {

// The first top-level window whose caption is exactly `title`; 0 = none.
ForeignWindow FindTopLevelByTitle(const std::u16string& title);
bool IsIconic(ForeignWindow w);
void Restore(ForeignWindow w);
// Brings the window to the foreground, as far as Windows lets a program hand it on.
void Activate(ForeignWindow w);

} // namespace ui::win32
