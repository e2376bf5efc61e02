#pragma once
// The one source of milliseconds for the layer and the game: real time in the program,
// virtual time in tests, so that scenario tests run fast and deterministically.

#include <cstdint>

namespace ui {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; wraps like a 32-bit tick count.
    virtual std::uint32_t Ticks() const = 0;
    // Blocks for ms milliseconds without processing anything.
    virtual void Sleep(std::uint32_t ms) = 0;
};

// Monotonic wall-clock time.
class RealClock final : public Clock {
public:
    RealClock();
    std::uint32_t Ticks() const override;
    void Sleep(std::uint32_t ms) override;

private:
    std::int64_t startNs_;
};

// Time that moves only when told to; Sleep advances it at once.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::uint32_t start = 1000) : now_(start) {}
    std::uint32_t Ticks() const override { return now_; }
    void Sleep(std::uint32_t ms) override { now_ += ms; }
    void Advance(std::uint32_t ms) { now_ += ms; }

private:
    std::uint32_t now_;
};

// The clock of the running application (Application's backend).
std::uint32_t GetTickCount();
void Sleep(std::uint32_t ms);

} // namespace ui
