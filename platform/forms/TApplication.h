#pragma once
// The program object: its forms, the message loop and the general error report.
//
// Re-entrancy: everything runs on one thread. ProcessMessages dispatches all pending input,
// fires due timers, steps animated cursors and paints what changed, then returns; event
// handlers may call it from inside their own wait loops, and handlers may then run nested
// inside those loops (a click during a timer handler's wait, a timer during a click
// handler's wait). A timer never re-enters its own handler: while it runs, the timer is
// skipped, and a tick that fell due meanwhile comes once it has returned. A form freed from
// inside a handler is only hidden until the outermost dispatch has returned; a control
// destroyed inside a handler is forgotten by the input routing at once. An exception
// escaping a handler is caught by the loop and shown in a message box (the general error
// report); the program goes on. When nothing is pending, ProcessMessages waits about 1 ms
// for the backend, so that wait loops that call it do not burn a core and, on the virtual
// clock, make progress; HandleMessage sleeps until the next event or due step, and an idle
// program does not wake at all.

#include "platform/forms/Backend.h"
#include "platform/forms/TComponent.h"
#include "platform/forms/TForm.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace ui {

class TTimer;
class TControl;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Takes the backend for windows, input, sound and time. Must come first.
    void Initialize(std::unique_ptr<Backend> backend);
    // Destroys the forms (OnDestroy first, last created first) and the backend, and resets
    // the application and the screen for a fresh Initialize.
    void Finalize();
    Backend& GetBackend(); // throws std::logic_error before Initialize
    bool HasBackend() const { return bool(backend_); }

    const std::u16string& Title() const { return title_; }
    void SetTitle(const std::u16string& t) { title_ = t; }
    void SetMainFormOnTaskBar(bool) {}

    // Constructs a form owned by the application (further arguments go to its constructor)
    // and runs its OnCreate; the first one created becomes the main form.
    template <class T, class... Args> T& CreateForm(Args&&... args) {
        auto form = std::make_unique<T>(this, std::forward<Args>(args)...);
        T& ref = *form;
        AdoptForm(std::move(form));
        ref.DoCreate();
        return ref;
    }
    // Destroys a form made by CreateForm (OnDestroy first); from inside a handler the form
    // is hidden now and destroyed once the dispatch has returned.
    void FreeForm(TForm& form);
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and processes messages until it closes.
    void Run();
    void ProcessMessages();
    // Waits for the next event, due timer, cursor frame or caret blink (with none of these
    // due, without a time limit), then processes messages once.
    void HandleMessage();
    // The same, waiting at most maxWaitMs: wait loops with a deadline wait here rather than
    // polling, and still see their deadline on time.
    void HandleMessage(std::uint32_t maxWaitMs);
    bool Terminated() const { return terminated_; }
    void Terminate() { terminated_ = true; }
    // The time of the input event being dispatched (or of the last one), on the layer's
    // clock: when the button was pressed, not when its handler got to run.
    std::uint32_t MessageTime() const { return messageTime_; }

    void Minimize();
    void Restore();
    TNotifyEvent OnRestore;

    // While on, no mouse or keyboard input reaches any window of the program.
    void SetInputBlocked(bool on) { inputBlocked_ = on; }
    bool InputBlocked() const { return inputBlocked_; }

    // The general error report: `e`'s message in a message box with the stop icon.
    void ShowException(const std::exception& e);

    // A control not yet destroyed; the form and window a backend window belongs to.
    bool IsLive(const TControl* c) const { return live_.contains(c); }
    TForm* ActiveForm() const { return activeForm_; }
    TForm* FormOfWindow(WindowId w) const;

private:
    // The layer's own plumbing, for its timers, forms and controls only.
    friend class TTimer;
    friend class TForm;
    friend class TControl;
    friend void ReleaseCapture();

    void RegisterTimer(TTimer* t);
    void UnregisterTimer(TTimer* t);
    void ReleaseCapture();
    void RegisterForm(TForm* f);
    void UnregisterForm(TForm* f);
    void RegisterControl(TControl* c);
    void ControlDestroyed(TControl* c);
    // The screen cursor follows the control under the mouse; called when a cursor changes.
    void UpdateCursor();
    // Runs a handler with the general error report around it.
    void Guarded(const std::function<void()>& handler);
    // Forms visible in a modal loop block input to the others.
    void PushModal(TForm* f) { modal_.push_back(f); }
    void PopModal() { modal_.pop_back(); }
    // Mouse events are dropped until the next left button release (after a window drag).
    void SwallowUntilMouseUp() { swallowUntilUp_ = true; }
    // Dispatches one backend event (the drag loop forwards what is not mouse input).
    void Dispatch(const BackendEvent& e);
    // Fires due timers, steps cursor animations and caret blinking, paints changed forms.
    void Idle();

    void AdoptForm(std::unique_ptr<TForm> form);
    void DestroyForm(TForm& form);
    void FreePending();
    void FireTimers();
    void PaintForms();
    void DispatchMouse(TForm& form, const BackendEvent& e);
    void DispatchKey(TForm& form, const BackendEvent& e);
    void SetHover(TControl* c);
    std::uint32_t NextWakeDelay();
    // Nothing due but the next event: memory the start and the drawing left goes back.
    void Rest();
    bool AnyTimerArmed() const;

    std::unique_ptr<Backend> backend_;
    std::vector<std::unique_ptr<TForm>> forms_;
    std::vector<TForm*> allForms_;
    std::vector<TForm*> pendingFree_;
    std::vector<TForm*> modal_;
    std::vector<TTimer*> timers_;
    std::unordered_set<const TControl*> live_;
    TForm* mainForm_ = nullptr;
    TForm* activeForm_ = nullptr;
    TControl* hover_ = nullptr;
    TControl* capture_ = nullptr;
    TControl* pressed_ = nullptr;
    TForm* mouseForm_ = nullptr;
    std::u16string title_;
    int dispatchDepth_ = 0;
    std::uint32_t messageTime_ = 0;
    bool terminated_ = false;
    bool restedAfterStart_ = false;
    bool resting_ = false;
    bool inputBlocked_ = false;
    bool swallowUntilUp_ = false;
};

extern TApplication Application;

// The mouse pointer, in screen coordinates.
TPoint GetCursorPos();
void SetCursorPos(int x, int y);
void ReleaseCapture();

} // namespace ui
