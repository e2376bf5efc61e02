#pragma once
// The X server's clock, read at once. Events carry the server's time in milliseconds; how it
// lies against ours shows in events read the moment they arrive, but a program that was busy
// (or a machine under load) reads all of them late. A round trip that the server stamps
// gives the offset to within the trip's own length, and tells when the server carried out
// what was sent before it: when it took a frame, whatever waits the program has after.

#include <cstdint>
#include <optional>

struct _XDisplay;

namespace ui::x11 {

class Link;

class ServerClock {
public:
    explicit ServerClock(const Link& link);
    ~ServerClock();
    ServerClock(const ServerClock&) = delete;
    ServerClock& operator=(const ServerClock&) = delete;

    // Returns once the server has carried out every request sent so far on the link, with
    // its time as it did; nothing without a display or when it cannot tell (then it has
    // still synced).
    std::optional<std::uint32_t> SyncStamped();

private:
    const Link& link_;
    unsigned long window_ = 0; // made at the first stamp: never mapped, this link's alone
};

} // namespace ui::x11
