#pragma once
// The real backend: one borderless SDL window per form on X11, presented in software (only
// the changed rectangle) straight from the frame over the backend's own X connection (from
// memory shared with the server where it is local, scaled up by the server on a large
// screen), or through SDL's window surface where the window's pixels differ from the
// frame's; SDL input
// translated to the layer's events, colour cursors, sound through SdlAudio and other
// processes' windows through X11.
// Waiting for input blocks in SDL_WaitEvent(Timeout), so an idle program uses no CPU.

#include "platform/forms/Backend.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/X11Clock.h"
#include "platform/sdl/X11Frames.h"
#include "platform/sdl/X11Link.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;
struct SDL_Surface;
union SDL_Event;

namespace ui {

// Raised when the display cannot be opened.
class ESdlInitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SdlBackend final : public Backend {
public:
    // Large screens show the windows scaled by the largest whole factor that still holds
    // `largestWindow` (SKARNVOLDER_SCALE may ask for a smaller one); the layer sees a screen of the
    // game's own pixels, and every position and size in them. A frame of that size is made
    // ahead, for the first window of that size to take.
    explicit SdlBackend(TSize largestWindow = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Clock& GetClock() override { return clock_; }
    TSize ScreenSize() override;
    std::string DisplayName() override;
    void MarkDisplay() override;
    bool DisplayMarked() override;
    int Scale() const { return scale_; }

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
    std::shared_ptr<PixelStore> FrameStore(WindowId w) override;
    std::optional<std::uint32_t> LastFrameTicks() const override { return lastFrameTicks_; }

    std::optional<BackendEvent> WaitEvent(std::uint32_t timeoutMs) override;
    TPoint CursorPos() override;
    void SetCursorPos(TPoint screen) override;
    bool LeftButtonHeld() override;
    void CaptureMouse(WindowId w, bool on) override;
    void SetCursor(const CursorHandle& cursor, int frame, bool hidden) override;

    void PlaySound(std::string_view name, const Wave& wave, bool sync) override;

    std::u16string ClipboardText() override;
    void SetClipboardText(const std::u16string& text) override;
    std::u16string PrimarySelectionText() override;
    void SetPrimarySelectionText(const std::u16string& text) override;

    ForeignWindow FindWindow(const std::u16string& title) override;
    bool IsForeignIconic(ForeignWindow w) override;
    void RestoreForeign(ForeignWindow w) override;
    void ActivateForeign(ForeignWindow w) override;

private:
    // The SDL cursors made from one cursor image, one per frame, made when first shown.
    struct CursorSet {
        std::weak_ptr<const CursorImage> image;
        std::vector<SDL_Cursor*> frames;
    };

    SDL_Window* Find(WindowId w) const;
    WindowId IdOfXWindow(unsigned long xwindow) const; // 0: none of ours
    // The window's top-left corner in screen pixels, as the X server has it where it can tell.
    static TPoint PositionOf(SDL_Window* window);
    TPoint Down(int x, int y) const; // screen pixels to the game's
    x11::PointerState Pointer();
    void PresentScaled(SDL_Window* window, SDL_Surface* surface, const TBitmap& frame, TRect r);
    void PresentDirect(x11::FrameTarget& target, const TBitmap& frame, TRect dirty);
    x11::FrameTarget* TargetOf(WindowId w);
    static void SetProgramIcon(SDL_Window* window);
    void Translate(const SDL_Event& e);
    void Push(BackendEvent::Kind kind, std::uint32_t window);
    SDL_Cursor* CursorFor(const CursorHandle& cursor, int frame);
    void ApplyCursor(const CursorHandle& cursor, int frame, bool hidden);
    void ApplyWaitingCursor();
    void PresentFrame(WindowId w, const TBitmap& frame, TRect dirty);
    // Server timestamps: each one seen narrows the offset between the server's clock and
    // ours, and so does a round trip the server stamps at each press; ButtonTime is the
    // layer time of the last X button event's timestamp (SDL's own button event follows
    // it), else now.
    void NoteServerTime(std::uint32_t serverMs);
    // The layer time of a server time; now while the offset is unknown.
    std::uint32_t TicksOf(std::uint32_t serverMs);
    std::uint32_t ButtonTime();
    void DropUnusedCursors();

    // Initialises SDL before every other member and shuts it down after them.
    struct Session {
        Session();
        ~Session();
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
    };

    Session session_;
    x11::Link link_;
    x11::ServerClock serverClock_{link_};
    // Looked for at the first frame, once the link is open; null: frames on the heap, put
    // through the link. The main window's frame is made ahead, before the link is open.
    std::shared_ptr<x11::SharedFrames> shared_;
    bool sharedLookedFor_ = false;
    std::unique_ptr<x11::SegmentAhead> spare_;
    int scale_ = 1;
    std::vector<std::uint32_t> scaled_; // staging for SDL's window surface of another format
    // Decided when a window is first shown; nothing there means SDL's window surface.
    std::map<WindowId, std::optional<x11::FrameTarget>> targets_;
    RealClock clock_;
    SdlAudio audio_;
    std::map<WindowId, SDL_Window*> windows_;
    std::map<WindowId, WindowId> owners_; // owned window -> its owner
    std::deque<BackendEvent> pending_;
    std::map<const CursorImage*, CursorSet> cursors_;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* shownCursor_ = nullptr;
    bool cursorHidden_ = false;
    struct CursorRequest {
        CursorHandle cursor;
        int frame = 0;
        bool hidden = false;
    };
    std::optional<CursorRequest> waitingCursor_; // asked for before any window was shown
    bool windowShown_ = false;
    std::optional<std::int64_t> serverOffset_; // our monotonic ms minus the server's
    std::optional<std::uint32_t> lastButtonServerMs_;
    std::optional<std::uint32_t> lastFrameTicks_; // when the server took the last frame
};

} // namespace ui
