#include "platform/sdl/ShortSlices.h"

// Windows runs a thread whose wait has ended ahead of busy threads of its priority (the
// boost it gives on every wake-up), and SDL asks for the 1 ms timer resolution: there is
// nothing more to ask for.

namespace ui::sdl {

void AskForShortSlices() {}

} // namespace ui::sdl
