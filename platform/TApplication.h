#pragma once
// The program object: its forms, the message loop and the general error report.
//
// Re-entrancy: everything runs on one thread. ProcessMessages dispatches all pending input,
// fires due timers and paints what changed, then returns; event handlers may call it from
// inside their own wait loops, and handlers may then run nested inside those loops (a click
// during a timer handler's wait, a timer during a click handler's wait). A timer does not
// re-enter its own handler. Forms closed from inside a handler are only hidden until the
// dispatch that closed them has returned. An exception escaping a handler is caught by the
// loop and shown in a message box (the general error report); the program goes on.

#include "Backend.h"
#include "TComponent.h"
#include "TForm.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class TTimer;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Takes the backend for windows, input, sound and time. Must come first.
    void Initialize(std::unique_ptr<Backend> backend);
    // Destroys the forms (OnDestroy first, last created first) and the backend.
    void Finalize();
    Backend& GetBackend();
    bool HasBackend() const { return bool(backend_); }

    const std::u16string& Title() const { return title_; }
    void SetTitle(const std::u16string& t) { title_ = t; }
    void SetMainFormOnTaskBar(bool) {}

    // Constructs a form owned by the application and runs its OnCreate; the first one
    // created becomes the main form.
    template <class T> T& CreateForm() {
        auto form = std::make_unique<T>(this);
        T& ref = *form;
        AdoptForm(std::move(form));
        ref.DoCreate();
        return ref;
    }
    // Destroys a form made by CreateForm (OnDestroy first).
    void FreeForm(TForm& form);
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and processes messages until it closes.
    void Run();
    void ProcessMessages();
    // Waits for the next event or due timer (about 1 ms at the most when idle), then
    // processes messages once.
    void HandleMessage();
    bool Terminated() const { return terminated_; }
    void Terminate() { terminated_ = true; }

    void Minimize();
    void Restore();
    TNotifyEvent OnRestore;

    // While on, no mouse or keyboard input reaches any window of the program.
    void SetInputBlocked(bool on) { inputBlocked_ = on; }
    bool InputBlocked() const { return inputBlocked_; }

    void ShowException(const std::exception& e);

    // For timers and forms.
    void RegisterTimer(TTimer* t);
    void UnregisterTimer(TTimer* t);
    void ReleaseCapture();

private:
    void AdoptForm(std::unique_ptr<TForm> form);
    std::unique_ptr<Backend> backend_;
    std::vector<std::unique_ptr<TForm>> forms_;
    std::vector<TTimer*> timers_;
    TForm* mainForm_ = nullptr;
    std::u16string title_;
    bool terminated_ = false;
    bool inputBlocked_ = false;
};

extern TApplication Application;

// The mouse pointer, in screen coordinates.
TPoint GetCursorPos();
void SetCursorPos(int x, int y);
void ReleaseCapture();

} // namespace ui
