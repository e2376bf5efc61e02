#pragma once
// The seam between the layer and the machine. The SDL backend drives real X11 windows,
// audio and cursors; the headless backend keeps windows in memory, runs on a virtual clock
// and takes scripted input. Forms never talk to a backend directly: the layer does.

#include "platform/base/PixelStore.h"
#include "platform/base/Types.h"
#include "platform/forms/Clock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TBitmap;

using WindowId = std::uint32_t; // 0 = no window
// A top-level window of any process, as the window system names it; 0 = none.
using ForeignWindow = std::uint64_t;

struct WindowSpec {
    std::u16string title;
    TRect bounds;       // outer rectangle in screen pixels
    WindowId owner = 0; // shown above its owner; 0 = none
    bool topmost = false;
    std::uint8_t opacity = 255;
};

struct BackendEvent {
    enum class Kind {
        MouseMove,
        MouseDown,
        MouseUp,
        KeyDown,
        KeyUp,
        Char,      // a typed character (after KeyDown)
        Activated, // the window became the active one
        Deactivated,
        CloseRequested,
        Minimized,
        Restored,
        Exposed, // the window system lost the window's pixels
        Moved,
        Quit,
    };
    Kind kind = Kind::MouseMove;
    WindowId window = 0;
    TPoint pos; // mouse position in the window's outer coordinates
    TMouseButton button = TMouseButton::mbLeft;
    std::uint16_t key = 0; // virtual key code
    char16_t ch = 0;       // for Char
    TShiftState shift;
    // The layer's clock when the event happened: for mouse buttons the window system's own
    // timestamp where it gives one, else when the event was taken off the queue.
    std::uint32_t time = 0;
};

// One image of a cursor: straight-alpha ARGB pixels (0xAARRGGBB), row-major, plus the
// pixels that invert the screen underneath.
struct CursorFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    std::vector<bool> invert;
};

struct CursorImage {
    TPoint hotspot;
    std::vector<CursorFrame> frames;
    std::vector<int> sequence;        // frame indices in play order (empty: frames in order)
    std::vector<std::uint32_t> rates; // per step in ms (empty: frameMs for every step)
    std::uint32_t frameMs = 0;        // 0: not animated
};
using CursorHandle = std::shared_ptr<const CursorImage>; // null = the system arrow

// A wait for the next event with no time limit: what an idle program does, so that it
// wakes for nothing but input and the window system.
constexpr std::uint32_t kWaitForever = 0xFFFFFFFFu;

struct Wave {
    int rate = 11025;
    int bits = 8; // 8 (unsigned) or 16 (signed little endian)
    int channels = 1;
    std::vector<std::uint8_t> data;
    std::uint32_t DurationMs() const;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual Clock& GetClock() = 0;
    virtual TSize ScreenSize() = 0;
    // The display the windows are on, one spelling per display; empty when there is none.
    virtual std::string DisplayName() { return {}; }
    // The program marks the display it runs on, for as long as it runs, so that a second
    // start can tell by the display itself, not by the name each copy was given for it,
    // whether the first copy runs there. A backend without a display has only the one.
    virtual void MarkDisplay() {}
    virtual bool DisplayMarked() { return true; }

    // Windows. Pixels are presented from a frame the size of the outer rectangle.
    virtual WindowId CreateWindow(const WindowSpec& spec) = 0;
    virtual void DestroyWindow(WindowId w) = 0;
    virtual void ShowWindow(WindowId w, bool visible) = 0;
    virtual void SetWindowBounds(WindowId w, TRect outer) = 0;
    virtual TRect WindowBounds(WindowId w) = 0;
    virtual void SetWindowTitle(WindowId w, const std::u16string& title) = 0;
    virtual void SetWindowOpacity(WindowId w, std::uint8_t alpha) = 0;
    virtual void SetWindowTopmost(WindowId w, bool topmost) = 0;
    virtual void MinimizeWindow(WindowId w) = 0;
    virtual void RestoreWindow(WindowId w) = 0;
    virtual void ActivateWindow(WindowId w) = 0; // raise and give it the input focus
    virtual bool IsMinimized(WindowId w) = 0;
    virtual void Present(WindowId w, const TBitmap& frame, TRect dirty) = 0;
    // The clock's time at which the window system took the frame of the last Present, where
    // it can tell; nothing: when Present returned.
    virtual std::optional<std::uint32_t> LastFrameTicks() const { return std::nullopt; }
    // Where the window's frame is best kept; null: on the heap.
    virtual std::shared_ptr<PixelStore> FrameStore(WindowId) { return nullptr; }

    // Input. Waits at most timeoutMs for an event (0 = just look, kWaitForever = no limit).
    virtual std::optional<BackendEvent> WaitEvent(std::uint32_t timeoutMs) = 0;
    virtual TPoint CursorPos() = 0; // screen coordinates
    virtual void SetCursorPos(TPoint screen) = 0;
    virtual bool LeftButtonHeld() = 0;
    virtual void CaptureMouse(WindowId w, bool on) = 0;
    // Shows frame `frame` of `cursor` (null: the system arrow), or hides the pointer.
    virtual void SetCursor(const CursorHandle& cursor, int frame, bool hidden) = 0;

    // Sound: a new sound cuts off the one playing. Sync returns when it has finished.
    // The name is the resource's, for the record the headless backend keeps.
    virtual void PlaySound(std::string_view name, const Wave& wave, bool sync) = 0;

    // The layer is about to show its warning box (a form of its own, see TMessageForm). The
    // headless backend records it, and answers it unless a test does.
    virtual void MessageBoxOpening(const std::u16string& /*caption*/,
                                   const std::u16string& /*text*/) {}

    // The clipboard, and the X primary selection (the text last selected, which the middle
    // button pastes). A backend without them keeps nothing and offers empty text.
    virtual std::u16string ClipboardText() { return {}; }
    virtual void SetClipboardText(const std::u16string&) {}
    virtual std::u16string PrimarySelectionText() { return {}; }
    virtual void SetPrimarySelectionText(const std::u16string&) {}

    // Top-level windows of other processes, found by their exact title.
    virtual ForeignWindow FindWindow(const std::u16string& title) = 0;
    virtual bool IsForeignIconic(ForeignWindow w) = 0;
    virtual void RestoreForeign(ForeignWindow w) = 0;
    virtual void ActivateForeign(ForeignWindow w) = 0;
};

} // namespace ui
