#pragma once
// The thread that shows the figures sleeps nearly all the time and must run the moment its
// timer ends. Beside busy programs the scheduler lets it wait up to a whole slice of theirs
// for a core; a short slice of its own (a request any program may make of Linux) puts it
// first when it wakes. It changes nothing but when the thread runs.

namespace ui::sdl {

// Asks for short slices for the calling thread; threads and processes started later get
// the usual ones. Where the kernel knows no such request, nothing changes.
void AskForShortSlices();

} // namespace ui::sdl
