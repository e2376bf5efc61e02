#pragma once
// Calls OnTimer every Interval milliseconds while Interval is not 0. The application fires
// due timers from its message processing; a timer never fires while its own handler runs
// (also when that handler processes messages). Each period counts from the previous one's
// due time, as a system timer's does; a tick that fell due while the handler still ran
// comes once as soon as it returns, however many periods it ran over. Setting the interval
// or switching the timer on restarts the period from now.

#include "platform/forms/TComponent.h"

#include <cstdint>
#include <memory>

namespace ui {

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner, std::string name = {});
    ~TTimer() override;

    std::uint32_t Interval() const { return interval_; }
    void SetInterval(std::uint32_t ms); // restarts the period; 0 stops the timer
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on); // switching on restarts the period

    TNotifyEvent OnTimer; // may be rebound, also from inside the handler

    // For the application's loop.
    bool Armed() const { return enabled_ && interval_ != 0 && bool(OnTimer); }
    bool Running() const { return running_; }
    std::uint32_t DueAt() const { return due_; }
    void Fire();

private:
    std::uint32_t interval_ = 1000;
    bool enabled_ = true;
    bool running_ = false;
    std::uint32_t due_ = 0;
    std::uint32_t restarts_ = 0; // counts the restarts of the period, for Fire
    // Tells Fire whether the handler destroyed the timer.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace ui
