/*
 * Plays the part of a window system in memory, so that a program can run under a script without a
 * display. Input calls and window changes append events to one queue, and WaitEvent hands them out
 * one at a time. Waiting does not block: it advances a simulated clock and runs the actions
 * scheduled with At on the way. Present copies frames into the window's own bitmap, where PixelAt
 * reads them, while cursors, sounds, message boxes and foreign window calls are recorded.
 * HeadlessSession installs the backend in Application for as long as the session lives.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/forms/TApplication.h"

#include <algorithm>

namespace ui {

namespace {
unsigned ButtonBit(TMouseButton b) {
    switch (b) {
    case TMouseButton::mbLeft:
        return TShiftState::ssLeft;
    case TMouseButton::mbRight:
        return TShiftState::ssRight;
    case TMouseButton::mbMiddle:
        return TShiftState::ssMiddle;
    }
    return 0;
}
BackendEvent MakeEvent(BackendEvent::Kind kind, WindowId w) {
    BackendEvent e;
    e.kind = kind;
    e.window = w;
    return e;
}

BackendEvent KeyEvent(BackendEvent::Kind kind, WindowId w, std::uint16_t vk, TShiftState shift) {
    BackendEvent e = MakeEvent(kind, w);
    e.key = vk;
    e.shift = shift;
    return e;
}
} // namespace

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

HeadlessBackend::Window* HeadlessBackend::Get(WindowId w) {
    auto it = windows_.find(w);
    return it == windows_.end() ? nullptr : it->second.get();
}

const HeadlessBackend::Window* HeadlessBackend::Find(WindowId w) const {
    auto it = windows_.find(w);
    return it == windows_.end() ? nullptr : it->second.get();
}

std::vector<WindowId> HeadlessBackend::Windows() const {
    return zorder_;
}

void HeadlessBackend::Queue(BackendEvent e) {
    queue_.push_back(e);
}

void HeadlessBackend::Raise(WindowId w) {
    zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), w), zorder_.end());
    zorder_.push_back(w);
    // Owned windows stay above their owner, as the window system keeps them.
    std::vector<WindowId> owned;
    // The owned windows are collected first, since each recursive Raise reorders zorder_. With the
    // stack A, B, C and B owned by A, raising A gives B, C, A and then C, A, B.
    for (WindowId id : zorder_) {
        if (id != w && windows_.at(id)->owner == w) {
            owned.push_back(id);
        }
    }
    for (WindowId id : owned) {
        Raise(id);
    }
}

WindowId HeadlessBackend::WindowAt(TPoint screen) const {
    // Topmost windows first, then the others, each from the top of the stacking order.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it) {
            const Window& w = *windows_.at(*it);
            // Pass 0 skips the ordinary windows and pass 1 the topmost ones, so a topmost window
            // wins even when it is lower in zorder_.
            if (w.topmost != (pass == 0)) {
                continue;
            }
            if (w.visible && !w.minimized && w.bounds.Contains(screen)) {
                return w.id;
            }
        }
    }
    return 0;
}

TColor HeadlessBackend::PixelAt(WindowId w, int x, int y) const {
    const Window* win = Find(w);
    return win ? win->pixels.Pixel(x, y) : clInvalid;
}

WindowId HeadlessBackend::CreateWindow(const WindowSpec& spec) {
    auto win = std::make_unique<Window>();
    win->id = nextId_++;
    win->title = spec.title;
    win->bounds = spec.bounds;
    win->owner = spec.owner;
    win->topmost = spec.topmost;
    win->opacity = spec.opacity;
    const WindowId id = win->id;
    windows_[id] = std::move(win);
    // The new window starts at the top of the stack, but creating it neither activates it nor
    // queues an event.
    zorder_.push_back(id);
    return id;
}

void HeadlessBackend::DestroyWindow(WindowId w) {
    if (!Get(w)) {
        return;
    }
    windows_.erase(w);
    zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), w), zorder_.end());
    // Cleared directly rather than through Deactivate, as an event for this window would be
    // dropped from the queue below anyway.
    if (active_ == w) {
        active_ = 0;
    }
    if (capture_ == w) {
        capture_ = 0;
    }
    if (lastMouseWindow_ == w) {
        lastMouseWindow_ = 0;
    }
    // Events for a window that is gone are never delivered.
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [w](const BackendEvent& e) { return e.window == w; }),
                 queue_.end());
}

void HeadlessBackend::Deactivate() {
    if (active_ == 0) {
        return;
    }
    Queue(MakeEvent(BackendEvent::Kind::Deactivated, active_));
    // No window is active from here on, so keys are dropped until ActivateWindow names another
    // one.
    active_ = 0;
}

void HeadlessBackend::ShowWindow(WindowId w, bool visible) {
    Window* win = Get(w);
    // Showing a window that is already visible changes nothing, not even its place in the stack.
    if (!win || win->visible == visible) {
        return;
    }
    win->visible = visible;
    if (visible) {
        // Showing raises the window without activating it; that takes a separate ActivateWindow
        // call.
        Raise(w);
        return;
    }
    if (active_ != w) {
        return;
    }
    Deactivate();
    // The window system hands the activation to the owner, else to the top window left.
    Window* owner = Get(win->owner);
    if (owner && owner->visible && !owner->minimized) {
        ActivateWindow(owner->id);
        return;
    }
    // The window being hidden is already marked invisible, so this search cannot pick it again.
    for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it) {
        const Window& other = *windows_.at(*it);
        if (other.visible && !other.minimized) {
            ActivateWindow(other.id);
            return;
        }
    }
}

void HeadlessBackend::SetWindowBounds(WindowId w, TRect outer) {
    if (Window* win = Get(w)) {
        win->bounds = outer;
    }
}

TRect HeadlessBackend::WindowBounds(WindowId w) {
    const Window* win = Get(w);
    return win ? win->bounds : TRect{};
}

void HeadlessBackend::SetWindowTitle(WindowId w, const std::u16string& title) {
    if (Window* win = Get(w)) {
        win->title = title;
    }
}

void HeadlessBackend::SetWindowOpacity(WindowId w, std::uint8_t alpha) {
    if (Window* win = Get(w)) {
        win->opacity = alpha;
    }
}

void HeadlessBackend::SetWindowTopmost(WindowId w, bool topmost) {
    if (Window* win = Get(w)) {
        win->topmost = topmost;
    }
}

void HeadlessBackend::MinimizeWindow(WindowId w) {
    Window* win = Get(w);
    if (!win || win->minimized) {
        return;
    }
    win->minimized = true;
    // Unlike hiding, minimizing the active window passes the activation to no other window.
    // Deactivated is queued ahead of Minimized.
    if (active_ == w) {
        Deactivate();
    }
    Queue(MakeEvent(BackendEvent::Kind::Minimized, w));
}

void HeadlessBackend::RestoreWindow(WindowId w) {
    Window* win = Get(w);
    if (!win || !win->minimized) {
        return;
    }
    win->minimized = false;
    Queue(MakeEvent(BackendEvent::Kind::Restored, w));
    // Queued after Restored. A window that is restored while hidden is not activated.
    ActivateWindow(w);
}

void HeadlessBackend::ActivateWindow(WindowId w) {
    Window* win = Get(w);
    if (!win || !win->visible) {
        return;
    }
    // Raised even when it is already active, since another window may have been shown above it
    // meanwhile.
    Raise(w);
    if (active_ == w) {
        return;
    }
    // The old window's Deactivated must be queued before the new one's Activated, and Deactivate
    // also clears active_, so active_ is set afterwards.
    Deactivate();
    active_ = w;
    Queue(MakeEvent(BackendEvent::Kind::Activated, w));
}

bool HeadlessBackend::IsMinimized(WindowId w) {
    const Window* win = Get(w);
    return win && win->minimized;
}

void HeadlessBackend::Present(WindowId w, const TBitmap& frame, TRect dirty) {
    Window* win = Get(w);
    if (!win) {
        return;
    }
    ++win->presents;
    // Records the rectangle as the caller passed it, before it is widened or clipped below.
    win->lastDirty = dirty;
    // After a size change the old pixels no longer match the frame, so the whole frame is copied
    // instead of the dirty part.
    if (win->pixels.Width() != frame.Width() || win->pixels.Height() != frame.Height()) {
        win->pixels.SetSize(frame.Width(), frame.Height());
        dirty = {0, 0, frame.Width(), frame.Height()};
    }
    const TRect r = dirty.Intersect({0, 0, frame.Width(), frame.Height()});
    for (int y = r.top; y < r.bottom; ++y) {
        std::copy_n(frame.ScanLine(y) + r.left, r.Width(), win->pixels.ScanLine(y) + r.left);
    }
}

WindowId HeadlessBackend::MouseTarget() const {
    // A capturing window gets the mouse wherever the pointer is. The lookup skips a capture set
    // for a window that does not exist.
    if (capture_ && windows_.contains(capture_)) {
        return capture_;
    }
    return WindowAt(pointer_);
}

void HeadlessBackend::QueueMouse(BackendEvent::Kind kind, TMouseButton button) {
    WindowId target = MouseTarget();
    // Leaving a window tells that window once, with a point outside it.
    if (!target && kind == BackendEvent::Kind::MouseMove) {
        target = lastMouseWindow_;
    }
    if (kind == BackendEvent::Kind::MouseMove || target) {
        // On leaving, this becomes 0 after target has taken the old window, so a second move
        // outside finds no target and queues nothing.
        lastMouseWindow_ = MouseTarget();
    }
    const Window* win = Find(target);
    if (!win) {
        return;
    }
    BackendEvent e = MakeEvent(kind, target);
    // Relative to the window's outer bounds, and negative when the pointer is left of or above
    // them: with the left edge at 100, a pointer at 90 gives -10.
    e.pos = {pointer_.x - win->bounds.left, pointer_.y - win->bounds.top};
    e.button = button;
    e.shift.bits = buttons_ | heldKeys_.bits;
    Queue(e);
}

void HeadlessBackend::MoveMouse(TPoint screen) {
    pointer_ = screen;
    QueueMouse(BackendEvent::Kind::MouseMove, TMouseButton::mbLeft);
}

void HeadlessBackend::SetCursorPos(TPoint screen) {
    MoveMouse(screen);
}

void HeadlessBackend::Press(TMouseButton button) {
    // The press that activates a window reaches it as well.
    if (!capture_) {
        // While the mouse is captured, a press goes to the capturing window and activates nothing.
        if (WindowId w = WindowAt(pointer_); w && w != active_) {
            ActivateWindow(w);
        }
    }
    // Set before the event is queued, so a MouseDown carries its own button's bit; Release clears
    // it first, so a MouseUp does not.
    buttons_ |= ButtonBit(button);
    if (button == TMouseButton::mbLeft) {
        leftHeld_ = true;
    }
    QueueMouse(BackendEvent::Kind::MouseDown, button);
}

void HeadlessBackend::Release(TMouseButton button) {
    buttons_ &= ~ButtonBit(button);
    if (button == TMouseButton::mbLeft) {
        leftHeld_ = false;
    }
    QueueMouse(BackendEvent::Kind::MouseUp, button);
}

void HeadlessBackend::Click(TPoint screen, TMouseButton button) {
    MoveMouse(screen);
    Press(button);
    Release(button);
}

void HeadlessBackend::KeyDown(std::uint16_t vk, TShiftState shift) {
    if (!active_) {
        return;
    }
    Queue(KeyEvent(BackendEvent::Kind::KeyDown, active_, vk, shift));
    // These keys also yield a character, queued right behind the key press and so ahead of the
    // release that PressKey adds.
    if (vk == VK_BACK || vk == VK_RETURN || vk == VK_ESCAPE) {
        Type(char16_t(vk));
    }
}

void HeadlessBackend::KeyUp(std::uint16_t vk, TShiftState shift) {
    if (!active_) {
        return;
    }
    Queue(KeyEvent(BackendEvent::Kind::KeyUp, active_, vk, shift));
}

void HeadlessBackend::PressKey(std::uint16_t vk, TShiftState shift) {
    KeyDown(vk, shift);
    KeyUp(vk, shift);
}

void HeadlessBackend::Type(char16_t ch) {
    if (!active_) {
        return;
    }
    BackendEvent e = MakeEvent(BackendEvent::Kind::Char, active_);
    e.ch = ch;
    Queue(e);
}

void HeadlessBackend::TypeText(const std::u16string& text) {
    for (char16_t ch : text) {
        Type(ch);
    }
}

void HeadlessBackend::At(std::uint32_t ms, std::function<void()> action) {
    // The time is an absolute clock value, not a delay. The sequence number keeps actions with
    // equal times in order.
    scheduled_.push_back({ms, nextSeq_++, std::move(action)});
}

void HeadlessBackend::RequestClose(WindowId w) {
    if (Get(w)) {
        Queue(MakeEvent(BackendEvent::Kind::CloseRequested, w));
    }
}

void HeadlessBackend::Expose(WindowId w) {
    if (Get(w)) {
        Queue(MakeEvent(BackendEvent::Kind::Exposed, w));
    }
}

std::uint32_t HeadlessBackend::NextActionAt() const {
    // Needs at least one scheduled action; WaitEvent checks that before calling.
    std::uint32_t at = scheduled_.front().at;
    for (const Scheduled& s : scheduled_) {
        // The signed difference orders times correctly across a wrap of the tick counter, provided
        // they lie less than half its range apart.
        if (std::int32_t(s.at - at) < 0) {
            at = s.at;
        }
    }
    return at;
}

bool HeadlessBackend::RunDueActions(std::uint32_t upTo) {
    bool ran = false;
    for (;;) {
        // Earliest first; equal times in the order they were scheduled.
        auto due = std::min_element(
            scheduled_.begin(), scheduled_.end(), [](const Scheduled& a, const Scheduled& b) {
                return a.at != b.at ? std::int32_t(a.at - b.at) < 0 : a.seq < b.seq;
            });
        if (due == scheduled_.end() || std::int32_t(due->at - upTo) > 0) {
            return ran;
        }
        // An overdue action runs at the present time; the clock is not turned back for it.
        if (std::int32_t(due->at - clock_.Ticks()) > 0) {
            clock_.Advance(due->at - clock_.Ticks());
        }
        // Taken out and erased before it runs, because the action may call At, which can move the
        // elements of scheduled_.
        std::function<void()> action = std::move(due->action);
        scheduled_.erase(due);
        action();
        ran = true;
        // Stops at the first action that queues something, so that its event is delivered at that
        // action's time. With actions at 100 and 200 and upTo 300, a key pressed by the first is
        // handed out at 100 and the second waits for a later call.
        if (!queue_.empty()) {
            return ran;
        }
    }
}

std::optional<BackendEvent> HeadlessBackend::WaitEvent(std::uint32_t timeoutMs) {
    // Overdue actions run first, even with a timeout of 0; this does not move the clock.
    if (queue_.empty()) {
        RunDueActions(clock_.Ticks());
    }
    if (queue_.empty() && timeoutMs == kWaitForever) {
        // Only scripted input can ever come: the clock moves on to the next action.
        ++waitsForever_;
        if (!scheduled_.empty()) {
            RunDueActions(NextActionAt());
        }
    } else if (queue_.empty() && timeoutMs > 0) {
        // A wait of 50 from time 1000 ends at 1050, unless an action queues an event sooner: one
        // at 1030 returns its event with the clock at 1030.
        const std::uint32_t deadline = clock_.Ticks() + timeoutMs;
        RunDueActions(deadline);
        if (queue_.empty() && std::int32_t(deadline - clock_.Ticks()) > 0) {
            clock_.Advance(deadline - clock_.Ticks());
        }
    }
    if (queue_.empty()) {
        return std::nullopt;
    }
    BackendEvent e = queue_.front();
    queue_.pop_front();
    // Stamped on delivery, so an event that sat in the queue carries the time it was handed out.
    e.time = clock_.Ticks();
    return e;
}

// A window that does not hold the capture cannot release it, but passing 0 with on false releases
// it whoever holds it.
void HeadlessBackend::CaptureMouse(WindowId w, bool on) {
    if (on) {
        capture_ = w;
    } else if (capture_ == w || w == 0) {
        capture_ = 0;
    }
}

void HeadlessBackend::SetCursor(const CursorHandle& cursor, int frame, bool hidden) {
    cursor_.handle = cursor;
    cursor_.frame = frame;
    cursor_.hidden = hidden;
    ++cursor_.changes;
}

void HeadlessBackend::PlaySound(std::string_view name, const Wave& wave, bool sync) {
    // The start time is recorded before a synchronous sound moves the clock on by its length.
    sounds_.push_back({std::string(name), sync, clock_.Ticks()});
    if (sync) {
        clock_.Advance(wave.DurationMs());
    }
}

void HeadlessBackend::MessageBoxOpening(const std::u16string& caption, const std::u16string& text) {
    messageBoxes_.push_back({caption, text});
    // Once the box is up and active, as a player at the keyboard would.
    if (answerMessageBoxes_) {
        // Scheduling puts the key off until a WaitEvent that finds the queue empty. Pressed right
        // here, it would go to the window that is active now.
        At(Now(), [this] { PressKey(VK_RETURN); });
    }
}

ForeignWindow HeadlessBackend::AddForeignWindow(const std::u16string& title, bool iconic) {
    // Handles count up from the number of entries, so they stay distinct as long as none is
    // removed from foreign_.
    const ForeignWindow id = 0x1000 + foreign_.size();
    foreign_[id] = {title, iconic};
    return id;
}

ForeignWindow HeadlessBackend::FindWindow(const std::u16string& title) {
    for (const auto& [id, w] : foreign_) {
        if (w.title == title) {
            return id;
        }
    }
    return 0;
}

bool HeadlessBackend::IsForeignIconic(ForeignWindow w) {
    auto it = foreign_.find(w);
    return it != foreign_.end() && it->second.iconic;
}

void HeadlessBackend::RestoreForeign(ForeignWindow w) {
    // The call is logged even when the handle is unknown.
    foreignLog_.push_back({w, "restore"});
    if (auto it = foreign_.find(w); it != foreign_.end()) {
        it->second.iconic = false;
    }
}

void HeadlessBackend::ActivateForeign(ForeignWindow w) {
    // Activation is recorded and nothing more: the foreign window stays iconic if it was, and the
    // program's own active window keeps its state.
    foreignLog_.push_back({w, "activate"});
}

HeadlessSession::HeadlessSession() {
    auto backend = std::make_unique<HeadlessBackend>();
    // Read before the move below, which leaves the local pointer null. Application owns the
    // backend afterwards, so backend_ must not be used once Application has let go of it.
    backend_ = backend.get();
    // Ends whatever session came before, so that Initialize starts from a finalized application.
    Application.Finalize();
    Application.Initialize(std::move(backend));
}

HeadlessSession::~HeadlessSession() {
    Application.Finalize();
}

} // namespace ui
