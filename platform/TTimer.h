#pragma once
// Calls OnTimer every Interval milliseconds while Interval is not 0. The application fires
// due timers from its message processing; a timer never fires again while its own handler
// runs, unless that handler processes messages and the timer is due again.

#include "TComponent.h"

#include <cstdint>

namespace ui {

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner, std::string name = {});
    ~TTimer() override;

    std::uint32_t Interval() const { return interval_; }
    void SetInterval(std::uint32_t ms); // restarts the period; 0 stops the timer
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);

    TNotifyEvent OnTimer;

    // For the application's loop.
    bool Armed() const { return enabled_ && interval_ != 0 && bool(OnTimer); }
    std::uint32_t DueAt() const { return due_; }
    void Fire();

private:
    std::uint32_t interval_ = 1000;
    bool enabled_ = true;
    bool running_ = false;
    std::uint32_t due_ = 0;
};

} // namespace ui
