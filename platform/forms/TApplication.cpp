/*
 * Runs the program's message loop, routes input to forms and controls, and owns the forms it
 * adopts. Run repeats HandleMessage, which takes events from the backend, passes them to Dispatch
 * and ends with Idle, where timers fire, forms paint and queued forms are freed. Input, timer and
 * paint handlers run through Guarded, which reports their exceptions and counts nesting in
 * dispatchDepth_; that count decides whether FreeForm destroys a form at once or queues it. Since
 * a handler may destroy controls and timers or finalize the application, later steps consult
 * live_, the registration lists and backend_ before going on. Initialize must come before
 * GetBackend.
 */
#include "platform/forms/TApplication.h"

#include "platform/base/Utf.h"
#include "platform/files/RestingPages.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TScreen.h"
#include "platform/forms/TTimer.h"
#include "platform/shell/Shell.h"

#include <algorithm>
#include <limits>
#include <malloc.h>
#include <stdexcept>

namespace ui {

// Defined here, before Application, so that the screen outlives the forms that
// Application destroys at exit.
TScreen Screen;
TApplication Application;

namespace {
// Caps the event loops of one pass, so that handlers that keep producing events cannot hold off
// the timers, painting and freeing in Idle.
constexpr int kMaxEventsPerPass = 1000;

// Compares addresses only and never reads through p, so it also serves for an object already being
// destroyed. A pointer that is not in the list changes nothing.
template <class T> void Erase(std::vector<T*>& v, const T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

// Counts nested dispatches, so that forms freed inside a handler outlive it.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

bool IsMouse(BackendEvent::Kind k) {
    using K = BackendEvent::Kind;
    return k == K::MouseMove || k == K::MouseDown || k == K::MouseUp;
}
bool IsKey(BackendEvent::Kind k) {
    using K = BackendEvent::Kind;
    return k == K::KeyDown || k == K::KeyUp || k == K::Char;
}
} // namespace

TApplication::TApplication() : TComponent(nullptr, "Application") {}

TApplication::~TApplication() {
    Finalize();
}

void TApplication::Initialize(std::unique_ptr<Backend> backend) {
    backend_ = std::move(backend);
    terminated_ = false;
    // Timers made before the backend count from the new clock.
    for (TTimer* t : timers_) {
        t->SetInterval(t->Interval());
    }
}

void TApplication::Finalize() {
    // The list is read anew each round because a destroy handler may itself change forms_.
    while (!forms_.empty()) {
        TForm& f = *forms_.back();
        DestroyForm(f);
    }
    pendingFree_.clear();
    modal_.clear();
    mainForm_ = nullptr;
    activeForm_ = nullptr;
    mouseForm_ = nullptr;
    hover_ = capture_ = pressed_ = nullptr;
    title_.clear();
    OnRestore = nullptr;
    terminated_ = false;
    inputBlocked_ = false;
    swallowUntilUp_ = false;
    resting_ = false;
    Screen.Reset();
    // The backend goes last, so that the destroy handlers and Screen.Reset above still run with it
    // in place.
    backend_.reset();
}

Backend& TApplication::GetBackend() {
    if (!backend_) {
        throw std::logic_error("Application.Initialize has not been called");
    }
    return *backend_;
}

// CreateForm calls this before DoCreate, so MainForm is already set when the first form's create
// handler runs. If the main form has been unregistered, the next form adopted takes its place.
void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    if (!mainForm_) {
        mainForm_ = form.get();
    }
    forms_.push_back(std::move(form));
}

// Destroys at once only when no handler is on the stack and the form has no modal loop running,
// since either would return into a deleted object. Otherwise the form is hidden and queued once,
// however often this is called, and FreePending destroys it later.
void TApplication::FreeForm(TForm& form) {
    const bool inModalLoop = std::find(modal_.begin(), modal_.end(), &form) != modal_.end();
    if (dispatchDepth_ > 0 || inModalLoop) {
        form.Hide();
        if (std::find(pendingFree_.begin(), pendingFree_.end(), &form) == pendingFree_.end()) {
            pendingFree_.push_back(&form);
        }
        return;
    }
    DestroyForm(form);
}

void TApplication::DestroyForm(TForm& form) {
    auto it = std::find_if(forms_.begin(), forms_.end(),
                           [&form](const auto& p) { return p.get() == &form; });
    // A form not held in forms_ is not owned here and is left alone.
    if (it == forms_.end()) {
        return;
    }
    // The handler runs with dispatchDepth_ above zero, so a FreeForm call inside it only queues,
    // even for this same form; UnregisterForm then takes the entry out of the queue.
    Guarded([&form] { form.DoDestroy(); });
    // Found again: the destroy handler may have freed other forms.
    it = std::find_if(forms_.begin(), forms_.end(),
                      [&form](const auto& p) { return p.get() == &form; });
    if (it == forms_.end()) {
        return;
    }
    // Ownership is moved out and the entry erased before the destructor runs, so that code called
    // from it never meets a half-removed entry in forms_.
    std::unique_ptr<TForm> doomed = std::move(*it);
    forms_.erase(it);
    doomed.reset();
}

void TApplication::FreePending() {
    if (dispatchDepth_ > 0) {
        return;
    }
    // A form whose modal loop is still running is freed once the loop has returned.
    std::vector<TForm*> later;
    // Each entry is popped before its form is destroyed, and the list is tested again every round,
    // so forms queued by a destroy handler are freed in the same pass. The list is empty when the
    // postponed forms are put back.
    while (!pendingFree_.empty()) {
        TForm* f = pendingFree_.back();
        pendingFree_.pop_back();
        if (std::find(modal_.begin(), modal_.end(), f) != modal_.end()) {
            later.push_back(f);
        } else {
            DestroyForm(*f);
        }
    }
    pendingFree_ = std::move(later);
}

void TApplication::RegisterForm(TForm* f) {
    allForms_.push_back(f);
}

// Clears the form out of the lists and the main, active and mouse pointers, so that no later event
// or paint pass reaches it through them. Ownership in forms_ is not touched here.
void TApplication::UnregisterForm(TForm* f) {
    Erase(allForms_, f);
    Erase(pendingFree_, f);
    Erase(modal_, f);
    if (mainForm_ == f) {
        mainForm_ = nullptr;
    }
    if (activeForm_ == f) {
        activeForm_ = nullptr;
    }
    if (mouseForm_ == f) {
        mouseForm_ = nullptr;
    }
}

void TApplication::RegisterControl(TControl* c) {
    live_.insert(c);
}

// Forgets the control in the input routing at once, even in the middle of a dispatch. IsLive looks
// up the address without reading the object, which is why callers can test a pointer they kept
// across a handler.
void TApplication::ControlDestroyed(TControl* c) {
    live_.erase(c);
    if (hover_ == c) {
        hover_ = nullptr;
    }
    if (pressed_ == c) {
        pressed_ = nullptr;
    }
    if (capture_ == c) {
        // Goes through ReleaseCapture rather than just clearing the pointer, so that the backend
        // lets go of the mouse too.
        ReleaseCapture();
    }
    // With activeControl_ cleared, DispatchKey sends the form's keys to the form itself.
    for (TForm* f : allForms_) {
        if (f->activeControl_ == c) {
            f->activeControl_ = nullptr;
        }
    }
}

TForm* TApplication::FormOfWindow(WindowId w) const {
    // Zero stands for no window; without this test it would match a form whose window_ is still
    // zero.
    if (w == 0) {
        return nullptr;
    }
    for (TForm* f : allForms_) {
        if (f->window_ == w) {
            return f;
        }
    }
    return nullptr;
}

void TApplication::RegisterTimer(TTimer* t) {
    timers_.push_back(t);
}
void TApplication::UnregisterTimer(TTimer* t) {
    Erase(timers_, t);
}

void TApplication::ReleaseCapture() {
    capture_ = nullptr;
    // A released capture also forgets the press, so no click follows the release.
    pressed_ = nullptr;
    if (backend_) {
        backend_->CaptureMouse(mouseForm_ ? mouseForm_->window_ : 0, false);
    }
}

void TApplication::Guarded(const std::function<void()>& handler) {
    // Declared outside the try block, so the count is still raised while ShowException runs its
    // message box, and forms freed meanwhile stay queued.
    DepthGuard depth(dispatchDepth_);
    try {
        handler();
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(std::runtime_error("unknown exception"));
    }
}

void TApplication::ShowException(const std::exception& e) {
    if (!backend_) {
        return;
    }
    // As the framework reports an error: with the stop icon, and closed with a full stop.
    std::u16string text = FromUtf8(e.what());
    // "Disk full" becomes "Disk full.", while a text that already ends in a full stop, or is
    // empty, stays as it is.
    if (!text.empty() && text.back() != u'.') {
        text += u'.';
    }
    MessageBox(mainForm_, text, title_, TMessageIcon::miStop);
}

void TApplication::Run() {
    if (!backend_ || !mainForm_) {
        return;
    }
    if (!mainForm_->Visible()) {
        Guarded([this] { mainForm_->Show(); });
    }
    // Finalize sets terminated_ back to false, so after a handler has called it the backend_ test
    // is what ends the loop.
    while (!terminated_ && backend_) {
        HandleMessage();
    }
}

void TApplication::ProcessMessages() {
    if (!backend_) {
        return;
    }
    bool busy = false;
    for (int i = 0; i < kMaxEventsPerPass && backend_; ++i) {
        auto e = backend_->WaitEvent(0);
        if (!e) {
            break;
        }
        busy = true;
        Dispatch(*e);
    }
    if (!backend_) {
        return;
    }
    Idle();
    // Only a call that found no event goes on to the short wait; after real work the caller gets
    // control back at once.
    if (busy || !backend_) {
        return;
    }
    // Nothing was pending: wait a moment, so that wait loops calling this do not spin.
    if (auto e = backend_->WaitEvent(1)) {
        Dispatch(*e);
        Idle();
    }
}

void TApplication::HandleMessage() {
    HandleMessage(kWaitForever);
}

void TApplication::HandleMessage(std::uint32_t maxWaitMs) {
    if (!backend_) {
        return;
    }
    auto e = backend_->WaitEvent(0);
    if (!e) {
        const std::uint32_t wake = NextWakeDelay();
        // The shorter limit wins: with a timer due in 40 and maxWaitMs 15, the wait is 15. Whether
        // to rest is decided by wake alone, so a caller's deadline does not prevent it.
        const std::uint32_t delay = std::min(wake, maxWaitMs);
        if (wake == kWaitForever) {
            // A caret blink or cursor frame also makes wake finite, but only an armed timer ends
            // the rest.
            Rest();
        } else if (resting_ && AnyTimerArmed()) {
            // Timed work begins (a game): what the drawing read before is mapped again now,
            // so that no figure's drawing waits for a page.
            resting_ = false;
            ProgramPages().TakeBack();
        }
        if (delay > 0) {
            e = backend_->WaitEvent(delay);
        }
    }
    if (e) {
        Dispatch(*e);
    }
    for (int i = 0; i < kMaxEventsPerPass && backend_; ++i) {
        auto more = backend_->WaitEvent(0);
        if (!more) {
            break;
        }
        Dispatch(*more);
    }
    if (backend_) {
        Idle();
    }
}

// Does its work once per rest: resting_ stays set until HandleMessage finds an armed timer, so an
// idle loop that wakes for single events does not repeat it.
void TApplication::Rest() {
    if (resting_) {
        return;
    }
    resting_ = true;
    ProgramPages().GiveBack();
    if (!restedAfterStart_) {
        // The first rest: the start is over. Its passing allocations (the windows' icons
        // above all) left free heap that malloc keeps resident.
        restedAfterStart_ = true;
#ifdef _WIN32
        ::_heapmin();
#else
        ::malloc_trim(0);
#endif
    }
}

bool TApplication::AnyTimerArmed() const {
    return std::any_of(timers_.begin(), timers_.end(), [](const TTimer* t) { return t->Armed(); });
}

// The time until something other than an event is due: a timer, a cursor frame, a caret
// blink or a paint. With none of them, kWaitForever: the loop then sleeps until an event.
std::uint32_t TApplication::NextWakeDelay() {
    const std::uint32_t now = backend_->GetClock().Ticks();
    std::uint32_t delay = kWaitForever;
    for (TTimer* t : timers_) {
        // A running timer is skipped here as in FireTimers; if it counted while overdue, a wait
        // loop inside its handler would get a delay of 0 and spin.
        if (!t->Armed() || t->Running()) {
            continue;
        }
        // The signed difference survives the wrap of the 32-bit tick count: due at 5 with now at
        // 0xFFFFFFFB gives 10. A timer 3 ticks overdue gives -3, which becomes 0.
        const auto left = std::int32_t(t->DueAt() - now);
        delay = std::min(delay, std::uint32_t(std::max(left, 0)));
    }
    delay = std::min(delay, Screen.NextStepDelay(now));
    delay = std::min(delay, StepCaretBlink(now));
    for (TForm* f : allForms_) {
        if (f->Visible() && (!f->dirty_.IsEmpty() || f->presentAll_)) {
            delay = 0;
        }
    }
    // While a dispatch is on the stack FreePending returns at once, so a zero delay would only
    // make a nested wait loop spin.
    if (!pendingFree_.empty() && dispatchDepth_ == 0) {
        delay = 0;
    }
    return delay;
}

// Timers come first so that what their handlers change is painted in the same pass, and freeing
// comes last.
void TApplication::Idle() {
    if (!backend_) {
        return;
    }
    FireTimers();
    if (!backend_) {
        return;
    }
    // Read after the timers, whose handlers may have taken a while.
    const std::uint32_t now = backend_->GetClock().Ticks();
    Screen.StepAnimation(now);
    StepCaretBlink(now);
    PaintForms();
    FreePending();
}

void TApplication::FireTimers() {
    // One reading serves the whole pass, so a timer that falls due while another's handler runs
    // waits for the next pass.
    const std::uint32_t now = backend_->GetClock().Ticks();
    // A copy: handlers may create and destroy timers.
    const std::vector<TTimer*> snapshot = timers_;
    for (TTimer* t : snapshot) {
        // The snapshot may hold timers that an earlier handler destroyed, so membership is checked
        // before the pointer is used.
        if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) {
            continue;
        }
        // Signed as in NextWakeDelay: due at 103 with now at 100 gives -3 and is skipped, while
        // due at 100 gives 0 and fires.
        if (!t->Armed() || t->Running() || std::int32_t(now - t->DueAt()) < 0) {
            continue;
        }
        Guarded([t] { t->Fire(); });
        if (!backend_) {
            return;
        }
    }
}

void TApplication::PaintForms() {
    // Paint handlers may add or remove forms, so the loop walks a copy and looks each form up in
    // the live list before touching it.
    const std::vector<TForm*> forms = allForms_;
    for (TForm* f : forms) {
        if (std::find(allForms_.begin(), allForms_.end(), f) != allForms_.end() && f->Visible()) {
            Guarded([f] { f->PaintNow(); });
        }
    }
}

// Input passes its gates in order: the input block, the swallowing after a drag, visibility, then
// the modal form. The message time is recorded even for input that is then dropped.
void TApplication::Dispatch(const BackendEvent& e) {
    using K = BackendEvent::Kind;
    TForm* f = FormOfWindow(e.window);
    if (IsMouse(e.kind) || IsKey(e.kind)) {
        messageTime_ = e.time;
        if (inputBlocked_) {
            // The release still ends a press made before the lock: a capture left standing
            // would keep the pointer grabbed and route later moves to the pressed control.
            if (e.kind == K::MouseUp && e.button == TMouseButton::mbLeft) {
                swallowUntilUp_ = false;
                if (capture_ || pressed_) {
                    ReleaseCapture();
                }
            }
            return;
        }
        // The left release that ends the swallowing is itself dropped, so no control sees a
        // release without its press. Keys still pass.
        if (IsMouse(e.kind) && swallowUntilUp_) {
            if (e.kind == K::MouseUp && e.button == TMouseButton::mbLeft) {
                swallowUntilUp_ = false;
            }
            return;
        }
        if (!f || !f->Visible()) {
            return;
        }
        // A modal form takes all input of the program.
        if (!modal_.empty() && modal_.back() != f) {
            return;
        }
        if (IsMouse(e.kind)) {
            DispatchMouse(*f, e);
        } else {
            DispatchKey(*f, e);
        }
        return;
    }
    // An event without a known form matters only if it asks the program to quit.
    if (!f) {
        if (e.kind == K::Quit) {
            Terminate();
        }
        return;
    }
    switch (e.kind) {
    case K::Activated:
        // A window beneath a modal form hands the activation on to it, as a disabled owner
        // does, so that the keys that answer the modal form reach it after a click elsewhere.
        if (!modal_.empty() && modal_.back() != f && modal_.back()->Visible()) {
            modal_.back()->Activate();
            break;
        }
        if (activeForm_ == f) {
            break;
        }
        if (activeForm_) {
            TForm* old = activeForm_;
            // Cleared before the handler runs, so that ActiveForm does not name a form that is
            // being told it lost the activation.
            activeForm_ = nullptr;
            Guarded([old] { old->WindowActivated(false); });
        }
        activeForm_ = f;
        Guarded([f] { f->WindowActivated(true); });
        break;
    case K::Deactivated:
        // If another form's activation arrived first, this one has already been told, and its late
        // event must not clear the new active form.
        if (activeForm_ != f) {
            break;
        }
        activeForm_ = nullptr;
        Guarded([f] { f->WindowActivated(false); });
        break;
    case K::CloseRequested:
        Guarded([f] { f->Close(); });
        break;
    case K::Minimized:
        Guarded([f] { f->Resize(); });
        break;
    case K::Restored:
        Guarded([f] { f->Resize(); });
        if (f == mainForm_ || !mainForm_) {
            // Windows that went down with the application come back with its main window.
            for (TForm* other : allForms_) {
                if (other != f && other->window_ && other->Visible() &&
                    backend_->IsMinimized(other->window_)) {
                    backend_->RestoreWindow(other->window_);
                }
            }
            if (OnRestore) {
                Guarded([this] { OnRestore(this); });
            }
        }
        break;
    case K::Exposed:
        // Only marks the form: NextWakeDelay then returns 0 for a visible one, and PaintForms does
        // the work, so several exposures in one pass cost one paint call.
        f->presentAll_ = true;
        break;
    case K::Moved: {
        // The fields are set directly because the window has already moved; only its position is
        // taken over.
        const TRect r = backend_->WindowBounds(f->window_);
        f->left_ = r.left;
        f->top_ = r.top;
        break;
    }
    case K::Quit:
        Terminate();
        break;
    default:
        break;
    }
}

void TApplication::DispatchMouse(TForm& form, const BackendEvent& e) {
    using K = BackendEvent::Kind;
    mouseForm_ = &form;
    // Event positions count from the window's corner, client positions from inside the border:
    // with a border of 2, (12, 7) becomes (10, 5). Outside the client area hit stays null; inside
    // it, the form stands in where no control is found.
    const TPoint client{e.pos.x - form.BorderWidth(), e.pos.y - form.BorderWidth()};
    TControl* hit = nullptr;
    if (form.ClientRect().Contains(client)) {
        hit = form.ControlAtPos(client);
        if (!hit) {
            hit = &form;
        }
    }
    const TPoint screen{form.ClientOrigin().x + client.x, form.ClientOrigin().y + client.y};
    auto local = [&screen](const TControl* c) { return c->ScreenToClient(screen); };
    const bool left = e.button == TMouseButton::mbLeft;

    switch (e.kind) {
    case K::MouseMove: {
        // A move without the left button held means its release never came (a modal message
        // box took it): the capture of that press ends here.
        if ((capture_ || pressed_) && !(e.shift.bits & TShiftState::ssLeft)) {
            ReleaseCapture();
        }
        SetHover(hit);
        // The capturing control keeps getting moves when the pointer has left it. SetHover may
        // have run a leave handler, hence the IsLive test before the call.
        TControl* target = capture_ ? capture_ : hit;
        if (target && IsLive(target)) {
            const TPoint p = local(target);
            Guarded([&] { target->DispatchMouseMove(e.shift, p.x, p.y); });
        }
        break;
    }
    case K::MouseDown: {
        SetHover(hit);
        TControl* target = capture_ ? capture_ : hit;
        if (!target) {
            break;
        }
        if (left) {
            if (target->ControlStyle() & csCaptureMouse) {
                capture_ = target;
                backend_->CaptureMouse(form.window_, true);
            }
            // Set before the handler runs, so a ReleaseCapture call inside it cancels both the
            // capture and the coming click.
            pressed_ = (target->ControlStyle() & csClickEvents) ? target : nullptr;
        }
        const TPoint p = local(target);
        Guarded([&] { target->DispatchMouseDown(e.button, e.shift, p.x, p.y); });
        break;
    }
    case K::MouseUp: {
        TControl* target = capture_ ? capture_ : hit;
        bool click = false;
        // Press and capture are cleared before any handler runs, so a click handler that opens its
        // own message loop starts without a held mouse.
        if (left) {
            click = target && pressed_ == target;
            pressed_ = nullptr;
            if (capture_) {
                capture_ = nullptr;
                backend_->CaptureMouse(form.window_, false);
            }
        }
        if (target && IsLive(target)) {
            const TPoint p = local(target);
            // With a capture, target is the pressed control wherever the button is released, so
            // the position decides: a release at x = 95 on a control 80 wide gives no click, but
            // still a mouse-up.
            if (click && target->ClientRect().Contains(p)) {
                Guarded([&] { target->DispatchClick(); });
            }
            // The click comes before the mouse-up, and its handler may have destroyed the control.
            if (IsLive(target)) {
                Guarded([&] { target->DispatchMouseUp(e.button, e.shift, p.x, p.y); });
            }
        }
        SetHover(hit && IsLive(hit) ? hit : nullptr);
        break;
    }
    default:
        break;
    }
    UpdateCursor();
}

void TApplication::SetHover(TControl* c) {
    if (c == hover_) {
        return;
    }
    TControl* old = hover_;
    // Changed before the leave handler runs, so that a nested dispatch compares against the new
    // control and does not send the leave twice.
    hover_ = c;
    if (old && IsLive(old)) {
        Guarded([old] { old->DispatchMouseLeave(); });
    }
}

void TApplication::DispatchKey(TForm& form, const BackendEvent& e) {
    using K = BackendEvent::Kind;
    TWinControl* focus = form.activeControl_;
    if (!focus || !IsLive(focus) || !focus->CanFocus()) {
        focus = &form;
    }
    // Without a separate focus control the form receives the key as the target anyway, and a
    // preview would deliver it twice.
    const bool preview = form.keyPreview_ && focus != &form;

    if (e.kind == K::KeyDown || e.kind == K::KeyUp) {
        const bool down = e.kind == K::KeyDown;
        std::uint16_t key = e.key;
        if (preview) {
            Guarded([&] {
                if (down) {
                    form.KeyDown(key, e.shift);
                } else {
                    form.KeyUp(key, e.shift);
                }
            });
            // A key that is 0 after the preview counts as taken, and a handler may also have
            // destroyed the focus control.
            if (key == 0 || !IsLive(focus)) {
                return;
            }
        }
        TMessage m{down ? WM_KEYDOWN : WM_KEYUP, key, std::intptr_t(e.shift.bits), 0};
        Guarded([&] { focus->Perform(m); });
        return;
    }

    char16_t ch = e.ch;
    if (preview) {
        Guarded([&] { form.KeyPress(ch); });
        if (ch == 0 || !IsLive(focus)) {
            return;
        }
    }
    TMessage m{WM_CHAR, ch, 0, 0};
    Guarded([&] { focus->Perform(m); });
    // Read back from the message, where 0 means that the character was taken. A control that wants
    // characters also ends the search, so typing in it does not trigger accelerators.
    ch = char16_t(m.WParam);
    if (ch == 0 || !IsLive(focus) || focus->WantsChars()) {
        return;
    }
    // A character nobody took is offered to the form's windowed controls as an
    // accelerator, until one of them takes it.
    std::vector<TWinControl*> order;
    // Lists a parent before its children: A holding A1, followed by B, gives A, A1, B. The list is
    // complete before any handler runs, since handlers may change the tree, and each entry is
    // tested with IsLive before use.
    auto collect = [&order](auto& self, TWinControl* w) -> void {
        for (TControl* c : w->Controls()) {
            if (c->IsWindowed()) {
                auto* child = static_cast<TWinControl*>(c);
                order.push_back(child);
                self(self, child);
            }
        }
    };
    collect(collect, &form);
    for (TWinControl* w : order) {
        if (!IsLive(w) || !w->Showing() || !w->Enabled()) {
            continue;
        }
        std::intptr_t taken = 0;
        Guarded([&] { taken = w->Perform(CM_DIALOGCHAR, ch); });
        if (taken) {
            return;
        }
    }
}

void TApplication::UpdateCursor() {
    if (!backend_) {
        return;
    }
    const TControl* c = hover_ && IsLive(hover_) ? hover_ : nullptr;
    // A control with the default cursor shows its parent's.
    while (c && c->Cursor() == crDefault) {
        c = c->Parent();
    }
    // If no control up the parent chain sets a cursor, or nothing is hovered, the default one is
    // shown.
    Screen.UpdateCursor(c ? c->Cursor() : crDefault);
}

void TApplication::Minimize() {
    if (!backend_) {
        return;
    }
    for (TForm* f : allForms_) {
        if (f->window_ && f->Visible() && !backend_->IsMinimized(f->window_)) {
            backend_->MinimizeWindow(f->window_);
        }
    }
}

void TApplication::Restore() {
    if (!backend_) {
        return;
    }
    // Only the main window is restored here; its Restored event makes Dispatch bring back the
    // other minimized forms. The loop below serves when the main window is not minimized or does
    // not exist.
    if (mainForm_ && mainForm_->window_ && backend_->IsMinimized(mainForm_->window_)) {
        backend_->RestoreWindow(mainForm_->window_);
        return;
    }
    for (TForm* f : allForms_) {
        if (f->window_ && f->Visible() && backend_->IsMinimized(f->window_)) {
            backend_->RestoreWindow(f->window_);
        }
    }
}

TPoint GetCursorPos() {
    return Application.HasBackend() ? Application.GetBackend().CursorPos() : TPoint{};
}

void SetCursorPos(int x, int y) {
    if (Application.HasBackend()) {
        Application.GetBackend().SetCursorPos({x, y});
    }
}

void ReleaseCapture() {
    Application.ReleaseCapture();
}

} // namespace ui
