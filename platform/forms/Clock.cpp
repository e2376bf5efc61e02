/*
 * Supplies milliseconds from a steady clock, or from the backend's clock once the application has
 * one; the free functions choose between them on each call.
 */
#include "platform/forms/Clock.h"

#include "platform/forms/TApplication.h"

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
    // Cutting to 32 bits makes the count wrap after about 49.7 days; unsigned subtraction still
    // gives correct shorter intervals.
    return static_cast<std::uint32_t>((NowNs() - startNs_) / 1'000'000);
}

void RealClock::Sleep(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {
// Before Initialize there is no backend clock; real time stands in.
Clock& CurrentClock() {
    static RealClock fallback;
    return Application.HasBackend() ? Application.GetBackend().GetClock() : fallback;
}
} // namespace

std::uint32_t GetTickCount() {
    return CurrentClock().Ticks();
}
void Sleep(std::uint32_t ms) {
    CurrentClock().Sleep(ms);
}

} // namespace ui
