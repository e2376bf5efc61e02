#pragma once
// A backend without a display, for tests: windows live in memory and keep a copy of the
// pixels last presented, time is a virtual clock, and input is scripted in screen
// coordinates, now or at a virtual time. Waiting for events advances the clock, so code
// that waits in loops progresses deterministically and fast.

#include "platform/forms/Backend.h"
#include "platform/pictures/TBitmap.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class HeadlessBackend : public Backend {
public:
    struct Window {
        WindowId id = 0;
        std::u16string title;
        TRect bounds;
        WindowId owner = 0;
        bool topmost = false;
        std::uint8_t opacity = 255;
        bool visible = false;
        bool minimized = false;
        TBitmap pixels; // as last presented; the size of the outer rectangle
        int presents = 0;
        TRect lastDirty;
    };
    struct SoundRecord {
        std::string name;
        bool sync = false;
        std::uint32_t time = 0;
    };
    struct MessageRecord {
        std::u16string caption;
        std::u16string text;
    };
    struct CursorState {
        CursorHandle handle; // null: the system arrow
        int frame = 0;
        bool hidden = false;
        int changes = 0;
    };
    struct ForeignRecord {
        ForeignWindow window = 0;
        std::string action; // "restore" or "activate"
    };

    HeadlessBackend();
    ~HeadlessBackend() override;

    VirtualClock& Clock() { return clock_; }
    std::uint32_t Now() const { return clock_.Ticks(); }
    void SetScreenSize(TSize s) { screen_ = s; }

    // Windows.
    const Window* Find(WindowId w) const;
    std::vector<WindowId> Windows() const; // bottom to top
    WindowId ActiveWindow() const { return active_; }
    WindowId WindowAt(TPoint screen) const; // topmost visible window there, 0 if none
    // A pixel as last presented, in the window's outer coordinates (clInvalid outside).
    TColor PixelAt(WindowId w, int x, int y) const;

    // Scripted input, in screen coordinates. Events go to the window under the pointer
    // (or the one holding the capture); keys go to the active window.
    void MoveMouse(TPoint screen);
    void Press(TMouseButton button = TMouseButton::mbLeft);
    void Release(TMouseButton button = TMouseButton::mbLeft);
    void Click(TPoint screen, TMouseButton button = TMouseButton::mbLeft);
    // Shift, Ctrl and Alt as held during the mouse events that follow.
    void HoldKeys(TShiftState keys) { heldKeys_ = keys; }
    // Backspace, Return and Escape also type their character, as a keyboard does.
    void KeyDown(std::uint16_t vk, TShiftState shift = {});
    void KeyUp(std::uint16_t vk, TShiftState shift = {});
    void PressKey(std::uint16_t vk, TShiftState shift = {}); // down and up
    void Type(char16_t ch);
    void TypeText(const std::u16string& text); // one Char per UTF-16 unit
    // Runs `action` once the virtual clock reaches `ms` (absolute) or `ms` from now.
    void At(std::uint32_t ms, std::function<void()> action);
    void After(std::uint32_t ms, std::function<void()> action) {
        At(Now() + ms, std::move(action));
    }
    // The window system's own requests.
    void RequestClose(WindowId w);
    // An event as the window system delivers it, for what scripted input cannot make (a
    // release another program took).
    void Queue(BackendEvent e);
    void Expose(WindowId w);

    // What the program did.
    const std::vector<SoundRecord>& Sounds() const { return sounds_; }
    const std::vector<MessageRecord>& MessageBoxes() const { return messageBoxes_; }
    // Each warning box is answered with Enter as soon as it is up, unless this is off and
    // the test answers it itself.
    void SetAnswerMessageBoxes(bool on) { answerMessageBoxes_ = on; }
    const CursorState& CursorShown() const { return cursor_; }
    bool Captured() const { return capture_ != 0; }
    int WaitsForever() const { return waitsForever_; }

    // The clipboard and the primary selection are plain texts: a test sets them as another
    // program would and reads what the program put there.

    // Windows of other programs.
    ForeignWindow AddForeignWindow(const std::u16string& title, bool iconic);
    const std::vector<ForeignRecord>& ForeignLog() const { return foreignLog_; }

    // Backend.
    ui::Clock& GetClock() override { return clock_; }
    TSize ScreenSize() override { return screen_; }
    WindowId CreateWindow(const WindowSpec& spec) override;
    void DestroyWindow(WindowId w) override;
    void ShowWindow(WindowId w, bool visible) override;
    void SetWindowBounds(WindowId w, TRect outer) override;
    TRect WindowBounds(WindowId w) override;
    void SetWindowTitle(WindowId w, const std::u16string& title) override;
    void SetWindowOpacity(WindowId w, std::uint8_t alpha) override;
    void SetWindowTopmost(WindowId w, bool topmost) override;
    void MinimizeWindow(WindowId w) override;
    void RestoreWindow(WindowId w) override;
    void ActivateWindow(WindowId w) override;
    bool IsMinimized(WindowId w) override;
    void Present(WindowId w, const TBitmap& frame, TRect dirty) override;
    // A queued event whose time has come; else runs the scripted actions due within
    // timeoutMs (advancing the clock to each) and returns the first event they cause, or
    // advances the clock by timeoutMs and returns nothing. 0 only looks; kWaitForever advances
    // the clock to the next scripted action and runs it, and with none returns nothing.
    // WaitsForever counts the waits without a limit, so tests can see that the program
    // asked for one.
    std::optional<BackendEvent> WaitEvent(std::uint32_t timeoutMs) override;
    TPoint CursorPos() override { return pointer_; }
    void SetCursorPos(TPoint screen) override;
    bool LeftButtonHeld() override { return leftHeld_; }
    void CaptureMouse(WindowId w, bool on) override;
    void SetCursor(const CursorHandle& cursor, int frame, bool hidden) override;
    void PlaySound(std::string_view name, const Wave& wave, bool sync) override;
    void MessageBoxOpening(const std::u16string& caption, const std::u16string& text) override;
    std::u16string ClipboardText() override { return clipboard_; }
    void SetClipboardText(const std::u16string& text) override { clipboard_ = text; }
    std::u16string PrimarySelectionText() override { return primary_; }
    void SetPrimarySelectionText(const std::u16string& text) override { primary_ = text; }
    ForeignWindow FindWindow(const std::u16string& title) override;
    bool IsForeignIconic(ForeignWindow w) override;
    void RestoreForeign(ForeignWindow w) override;
    void ActivateForeign(ForeignWindow w) override;

private:
    struct Scheduled {
        std::uint32_t at;
        std::uint64_t seq;
        std::function<void()> action;
    };
    struct Foreign {
        std::u16string title;
        bool iconic = false;
    };
    Window* Get(WindowId w);
    void QueueMouse(BackendEvent::Kind kind, TMouseButton button);
    WindowId MouseTarget() const;
    void Raise(WindowId w);
    void Deactivate();
    bool RunDueActions(std::uint32_t upTo);
    std::uint32_t NextActionAt() const; // the earliest scheduled action; some must exist

    VirtualClock clock_;
    TSize screen_{1280, 800};
    std::map<WindowId, std::unique_ptr<Window>> windows_;
    std::vector<WindowId> zorder_; // bottom to top
    WindowId nextId_ = 1;
    WindowId active_ = 0;
    WindowId capture_ = 0;
    WindowId lastMouseWindow_ = 0;
    std::deque<BackendEvent> queue_;
    std::vector<Scheduled> scheduled_;
    std::uint64_t nextSeq_ = 0;
    TPoint pointer_;
    bool leftHeld_ = false;
    unsigned buttons_ = 0;
    std::vector<SoundRecord> sounds_;
    std::vector<MessageRecord> messageBoxes_;
    bool answerMessageBoxes_ = true;
    CursorState cursor_;
    std::map<ForeignWindow, Foreign> foreign_;
    std::vector<ForeignRecord> foreignLog_;
    std::u16string clipboard_;
    std::u16string primary_;
    TShiftState heldKeys_;
    int waitsForever_ = 0;
};

// Installs a fresh headless backend into Application for the lifetime of the object and
// finalizes the application afterwards: one per test.
class HeadlessSession {
public:
    HeadlessSession();
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;
    HeadlessBackend& Backend() { return *backend_; }

private:
    HeadlessBackend* backend_;
};

} // namespace ui
