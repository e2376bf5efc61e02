/*
 * Keeps a repeating timer's due time and runs its handler when Fire is called. Construction
 * registers the timer with the application and destruction unregisters it.
 */
#include "TTimer.h"

#include "Clock.h"
#include "TApplication.h"

namespace ui {

TTimer::TTimer(TComponent* owner, std::string name) : TComponent(owner, std::move(name)) {
    due_ = GetTickCount() + interval_;
    Application.RegisterTimer(this);
}

TTimer::~TTimer() {
    Application.UnregisterTimer(this);
}

void TTimer::SetInterval(std::uint32_t ms) {
    interval_ = ms;
    due_ = GetTickCount() + ms;
}

void TTimer::SetEnabled(bool on) {
    if (on && !enabled_) {
        due_ = GetTickCount() + interval_;
    }
    enabled_ = on;
}

void TTimer::Fire() {
    if (running_ || !Armed()) {
        return;
    }
    // A copy: the handler may rebind OnTimer, which would destroy the running function.
    const TNotifyEvent handler = OnTimer;
    const std::weak_ptr<int> alive = alive_;
    running_ = true;
    struct Rearm {
        TTimer* timer;
        const std::weak_ptr<int>& alive;
        // Runs even if the handler throws. The handler may delete the timer, so alive is checked
        // before any member is touched; the new period counts from the handler's end.
        ~Rearm() {
            if (alive.expired()) {
                return;
            }
            timer->running_ = false;
            timer->due_ = GetTickCount() + timer->interval_;
        }
    } rearm{this, alive};
    handler(this);
}

} // namespace ui
