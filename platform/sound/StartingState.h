#pragma once
// The layer keeps a little state of its own outside any component: the one caret and the
// command line's mute. A program run or a test starts from these values.

namespace ui {

// No caret, the standard blink time, sounds on.
void RestoreStartingState();

} // namespace ui
