/*
 * Chooses the cursor the backend shows and steps its animation. UpdateCursor resolves the
 * override, or else the control's number, through the table and passes the result on when it
 * differs from what was last sent. NextStepDelay tells how long the current step still lasts, and
 * StepAnimation moves on once that time is over. Both work on the handle kept in shown_, so a
 * change to the table takes effect through UpdateCursor.
 */
#include "platform/forms/TScreen.h"

#include "platform/forms/TApplication.h"

#include <algorithm>
#include <limits>

namespace ui {

namespace {
// Steps shorter than this are stretched: a damaged rate must not make the loop spin.
constexpr std::uint32_t kMinStepMs = 10;
constexpr std::uint32_t kNotAnimated = std::numeric_limits<std::uint32_t>::max();
} // namespace

int TScreen::Width() const {
    return Application.HasBackend() ? Application.GetBackend().ScreenSize().cx : 0;
}

int TScreen::Height() const {
    return Application.HasBackend() ? Application.GetBackend().ScreenSize().cy : 0;
}

void TScreen::SetCursor(int cursor) {
    cursor_ = cursor;
    UpdateCursor(lastControlCursor_);
}

void TScreen::SetCursors(int index, CursorHandle cursor) {
    if (cursor) {
        cursors_[index] = std::move(cursor);
    } else {
        cursors_.erase(index);
    }
    UpdateCursor(lastControlCursor_);
}

CursorHandle TScreen::Cursors(int index) const {
    auto it = cursors_.find(index);
    return it == cursors_.end() ? nullptr : it->second;
}

TForm* TScreen::ActiveForm() const {
    return Application.ActiveForm();
}

std::size_t TScreen::StepCount() const {
    if (!shown_) {
        return 0;
    }
    return shown_->sequence.empty() ? shown_->frames.size() : shown_->sequence.size();
}

bool TScreen::Animated() const {
    return shown_ && !hidden_ && StepCount() > 1 && (shown_->frameMs > 0 || !shown_->rates.empty());
}

// Dereferences shown_ unchecked, so callers test Animated first. Rates repeat when there are fewer
// of them than steps: with 2 rates, step 5 uses rate 1.
std::uint32_t TScreen::StepMs(std::size_t step) const {
    std::uint32_t ms = shown_->frameMs;
    if (!shown_->rates.empty()) {
        ms = shown_->rates[step % shown_->rates.size()];
    }
    return std::max(ms, kMinStepMs);
}

int TScreen::FrameOf(std::size_t step) const {
    if (!shown_ || shown_->frames.empty()) {
        return 0;
    }
    const std::size_t n = StepCount();
    const std::size_t s = n ? step % n : 0;
    if (shown_->sequence.empty()) {
        return int(s);
    }
    const int f = shown_->sequence[s];
    // A sequence entry outside the frame list falls back to frame 0.
    return f >= 0 && std::size_t(f) < shown_->frames.size() ? f : 0;
}

void TScreen::UpdateCursor(int controlCursor) {
    lastControlCursor_ = controlCursor;
    if (!Application.HasBackend()) {
        return;
    }
    const int n = cursor_ != crDefault ? cursor_ : controlCursor;
    const bool hide = n == crNone;
    CursorHandle h = hide ? nullptr : Cursors(n);
    // Sending an unchanged cursor again would restart its animation at step 0. applied_ lets the
    // first call through even when the handle is null, as shown_ is at the start.
    if (applied_ && h == shown_ && hide == hidden_) {
        return;
    }
    Backend& b = Application.GetBackend();
    shown_ = std::move(h);
    hidden_ = hide;
    applied_ = true;
    step_ = 0;
    stepAt_ = b.GetClock().Ticks();
    b.SetCursor(shown_, FrameOf(0), hidden_);
}

void TScreen::StepAnimation(std::uint32_t now) {
    if (!Animated() || !Application.HasBackend()) {
        return;
    }
    // Unsigned subtraction keeps the elapsed time right when the tick counter wraps past zero.
    if (now - stepAt_ < StepMs(step_)) {
        return;
    }
    step_ = (step_ + 1) % StepCount();
    stepAt_ = now;
    Application.GetBackend().SetCursor(shown_, FrameOf(step_), false);
}

std::uint32_t TScreen::NextStepDelay(std::uint32_t now) const {
    if (!Animated()) {
        return kNotAnimated;
    }
    const std::uint32_t elapsed = now - stepAt_;
    const std::uint32_t ms = StepMs(step_);
    return elapsed >= ms ? 0 : ms - elapsed;
}

void TScreen::Reset() {
    cursor_ = crDefault;
    cursors_.clear();
    shown_.reset();
    hidden_ = false;
    // Makes the next UpdateCursor reach the backend, which is not told of the reset here.
    applied_ = false;
    lastControlCursor_ = crDefault;
    step_ = 0;
    stepAt_ = 0;
}

} // namespace ui
