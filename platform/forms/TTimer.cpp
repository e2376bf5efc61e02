#include "platform/forms/TTimer.h"

#include "platform/forms/Clock.h"
#include "platform/forms/TApplication.h"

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
    ++restarts_;
}

void TTimer::SetEnabled(bool on) {
    if (on && !enabled_) {
        due_ = GetTickCount() + interval_;
        ++restarts_;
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
        std::uint32_t restarts;
        ~Rearm() {
            if (alive.expired()) {
                return;
            }
            timer->running_ = false;
            // A handler that restarted the period keeps its new one.
            if (timer->restarts_ != restarts) {
                return;
            }
            // The next period runs from this one's due time, so that ticks do not drift by
            // the handler's time; a tick missed meanwhile comes once, at once.
            const std::uint32_t now = GetTickCount();
            const std::uint32_t next = timer->due_ + timer->interval_;
            timer->due_ = std::int32_t(next - now) > 0 ? next : now;
        }
    } rearm{this, alive, restarts_};
    handler(this);
}

} // namespace ui
