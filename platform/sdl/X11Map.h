#pragma once
// Showing a window without waiting for ever. A window manager decides when a window appears,
// and one that is still starting can drop the request: SDL would then wait for the map
// without end, the program stuck and invisible. Here the request is repeated while the
// window stays unmapped, and the wait ends after a while in any case.

#include <chrono>

namespace ui::x11 {

class Link;

constexpr std::chrono::milliseconds kMapPatience{5000};

// Asks for the window to be mapped (raised) over the backend's own connection and waits until
// it is, asking again every half second. False when the patience ran out first: the window
// appears whenever the window manager maps it after all.
bool MapAndWait(const Link& link, unsigned long window,
                std::chrono::milliseconds patience = kMapPatience);

} // namespace ui::x11
