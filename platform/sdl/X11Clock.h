#pragma once
// The X server's clock, read at once. Events carry the server's time of day in milliseconds;
// how it lies against ours shows in events read the moment they arrive, but a program that
// was busy (or a machine under load) reads all of them late. A round trip that the server
// stamps gives the offset to within the trip's own length.

#include <cstdint>
#include <optional>

namespace ui::x11 {

class Link;

// The server's time as it carried out a request made now; nothing without a display.
std::optional<std::uint32_t> ServerTimeNow(const Link& link);

} // namespace ui::x11
