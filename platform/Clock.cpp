/*
 * Counts milliseconds since construction on the steady clock, which changes to the system time do
 * not move, and sleeps by blocking the calling thread.
 */
#include "Clock.h"

#include <chrono>
#include <thread>

namespace ui {

namespace {
std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

RealClock::RealClock() : startNs_(NowNs()) {}

std::uint32_t RealClock::Ticks() const {
    // The cast wraps to 0 after about 49.7 days.
    return static_cast<std::uint32_t>((NowNs() - startNs_) / 1'000'000);
}

void RealClock::Sleep(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace ui
