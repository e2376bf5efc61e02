#include "platform/sdl/SdlBackend.h"

#include "platform/base/Utf.h"
#include "platform/files/Resources.h"
#include "platform/files/Termination.h"
#include "platform/forms/Cursors.h"
#include "platform/pictures/TBitmap.h"
#include "platform/sdl/CursorPixels.h"
#include "platform/sdl/KeyMap.h"
#include "platform/sdl/Scale.h"
#include "platform/sdl/ShortSlices.h"
#include "platform/sdl/WindowHints.h"
#include "platform/sdl/X11Map.h"
#include "platform/sdl/X11Position.h"
#include "platform/sdl/X11Windows.h"
#ifdef _WIN32
#include "platform/sdl/win32/Win32Windows.h"
#endif

#include <SDL.h>
#ifdef SDL_VIDEO_DRIVER_X11
#include <SDL_syswm.h>
#endif
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

namespace ui {

// Other programs' windows, through the window system's own calls.
#ifdef _WIN32
namespace desktop = win32;
#else
namespace desktop = x11;
#endif

namespace {

TShiftState ShiftFrom(Uint16 mod, Uint32 buttons) {
    TShiftState s;
    if (mod & KMOD_SHIFT) {
        s.bits |= TShiftState::ssShift;
    }
    if (mod & KMOD_ALT) {
        s.bits |= TShiftState::ssAlt;
    }
    if (mod & KMOD_CTRL) {
        s.bits |= TShiftState::ssCtrl;
    }
    if (buttons & SDL_BUTTON_LMASK) {
        s.bits |= TShiftState::ssLeft;
    }
    if (buttons & SDL_BUTTON_RMASK) {
        s.bits |= TShiftState::ssRight;
    }
    if (buttons & SDL_BUTTON_MMASK) {
        s.bits |= TShiftState::ssMiddle;
    }
    return s;
}

std::int64_t MonotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TShiftState CurrentShift() {
    return ShiftFrom(SDL_GetModState(), SDL_GetMouseState(nullptr, nullptr));
}

std::optional<TMouseButton> ButtonFrom(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT:
        return TMouseButton::mbLeft;
    case SDL_BUTTON_RIGHT:
        return TMouseButton::mbRight;
    case SDL_BUTTON_MIDDLE:
        return TMouseButton::mbMiddle;
    default:
        return std::nullopt;
    }
}

} // namespace

SdlBackend::Session::Session() {
    // The frame is composed in software: without the GL path the window surface is an X11
    // shared-memory image, which halves the start-up and saves about 96 MB.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The click that activates a window must reach it: the main window acts on it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Capture is the layer's decision (a press on some controls, released for a drag).
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // Keep the compositor, so that the window opacity of the fade-in shows.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
#ifndef _WIN32
    // Owners, titles and other programs' windows are reached through X11; without a display
    // SDL would otherwise fall back to a driver that shows nothing. SDL_VIDEODRIVER still
    // overrides this.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // The window class the desktop entry names; SDL would take the executable's file name,
    // which a renamed or wrapped program does not keep.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", "skarnvolder", 0);
#endif
    // SDL would turn SIGINT and SIGTERM into a quit event, which a nested wait of the game
    // does not see; the program ends on them itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Before SDL's video start: SDL chains to the handler it finds there and puts it back when
    // it quits, so ours also answers the errors that arrive during SDL's own teardown.
    x11::InstallErrorHandlers();
    // Only video: an opened joystick subsystem would make SDL poll every millisecond.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw ESdlInitError(std::string("cannot open the display: ") + SDL_GetError());
    }
    termination::InstallSignalHandlers();
}

SdlBackend::Session::~Session() {
    SDL_Quit();
}

SdlBackend::SdlBackend(TSize largestWindow) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(0, &r) == 0) {
        const char* setting = std::getenv("SKARNVOLDER_SCALE");
        scale_ = sdl::ChooseScale(setting ? setting : "", {r.w, r.h}, largestWindow);
    }
    // The main window's frame, made while the program starts and the link connects: on a
    // local display the server will attach it (see FrameStore).
    if (link_.DisplayName().starts_with(':')) {
        spare_ = x11::SegmentAhead::Make(std::size_t(std::max(largestWindow.cx, 0)) *
                                         std::size_t(std::max(largestWindow.cy, 0)) *
                                         sizeof(std::uint32_t));
    }
#ifdef SDL_VIDEO_DRIVER_X11
    // The X events come along as well, for the server's timestamp of each button press.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#endif
    // The backend is made on the thread that runs the windows and the game's timing.
    sdl::AskForShortSlices();
}

void SdlBackend::NoteServerTime(std::uint32_t serverMs) {
    // The server's clock has a base of its own (on this machine usually the same monotonic
    // clock): the smallest lag seen between it and ours, over every event that carries a
    // timestamp, is taken as their offset.
    const std::int64_t lag = MonotonicMs() - std::int64_t(serverMs);
    if (!serverOffset_ || lag < *serverOffset_) {
        serverOffset_ = lag;
    }
}

std::uint32_t SdlBackend::TicksOf(std::uint32_t serverMs) {
    const std::uint32_t now = clock_.Ticks();
    if (!serverOffset_) {
        return now;
    }
    const std::int64_t happened = std::int64_t(serverMs) + *serverOffset_;
    const std::int64_t ago = std::clamp<std::int64_t>(MonotonicMs() - happened, 0, 60000);
    return now - std::uint32_t(ago);
}

std::uint32_t SdlBackend::ButtonTime() {
    if (!lastButtonServerMs_) {
        return clock_.Ticks();
    }
    // A press read late, after a busy moment, may come with only late events seen so far.
    if (const auto server = serverClock_.SyncStamped()) {
        NoteServerTime(*server);
    }
    const std::uint32_t serverMs = *lastButtonServerMs_;
    lastButtonServerMs_.reset();
    return TicksOf(serverMs);
}

SdlBackend::~SdlBackend() {
    SDL_SetCursor(SDL_GetDefaultCursor());
    for (auto& [image, set] : cursors_) {
        for (SDL_Cursor* c : set.frames) {
            if (c != nullptr) {
                SDL_FreeCursor(c);
            }
        }
    }
    if (arrow_ != nullptr) {
        SDL_FreeCursor(arrow_);
    }
    for (auto& [id, window] : windows_) {
        SDL_DestroyWindow(window);
    }
    // Frames that outlive the backend keep their memory, off the closed connection.
    if (shared_ != nullptr) {
        shared_->Disconnect();
    }
}

TSize SdlBackend::ScreenSize() {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(0, &r) != 0) {
        return {};
    }
    return {r.w / scale_, r.h / scale_};
}

std::string SdlBackend::DisplayName() {
    return link_.DisplayName();
}

void SdlBackend::MarkDisplay() {
    x11::MarkDisplay(link_);
}

bool SdlBackend::DisplayMarked() {
    return x11::DisplayMarked(link_);
}

TPoint SdlBackend::Down(int x, int y) const {
    return {sdl::ScaleDown(x, scale_), sdl::ScaleDown(y, scale_)};
}

SDL_Window* SdlBackend::Find(WindowId w) const {
    auto it = windows_.find(w);
    return it == windows_.end() ? nullptr : it->second;
}

WindowId SdlBackend::CreateWindow(const WindowSpec& spec) {
    SDL_Window* owner = Find(spec.owner);
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (spec.topmost) {
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    }
    // Owned windows belong to their owner's task-bar entry.
    if (owner != nullptr) {
        flags |= SDL_WINDOW_SKIP_TASKBAR;
    }
    SDL_Window* window =
        SDL_CreateWindow(ToUtf8(spec.title).c_str(), spec.bounds.left * scale_,
                         spec.bounds.top * scale_, std::max(1, spec.bounds.Width()) * scale_,
                         std::max(1, spec.bounds.Height()) * scale_, flags);
    if (window == nullptr) {
        return 0;
    }
    sdl::SetLegacyTitle(window, ToUtf8(spec.title));
    sdl::SetBorderless(window);
    if (owner != nullptr) {
        sdl::SetTransientFor(window, owner);
    }
    if (spec.opacity != 255) {
        SDL_SetWindowOpacity(window, float(spec.opacity) / 255.0f);
    }
    SetProgramIcon(window);
    const WindowId id = SDL_GetWindowID(window);
    windows_[id] = window;
    if (owner != nullptr) {
        owners_[id] = spec.owner;
    }
    return id;
}

void SdlBackend::SetProgramIcon(SDL_Window* window) {
    // Every window shows the program's icon in all its sizes, so that a task switcher on a
    // large screen need not blow up a small one. Made for each window (a few are made, once
    // each) rather than kept: the largest sizes take the most of its 700 KB. The icon file is
    // read only here, so its pages go back until the next window is made.
    const std::span<const std::uint8_t> file = FindResource("WINDOWICON", ResourceType::Icon);
    sdl::SetIcon(window, sdl::NetWmIcon(ParseIconImages(file)));
    ReleaseResourcePages(file);
}

void SdlBackend::DestroyWindow(WindowId w) {
    SDL_Window* window = Find(w);
    if (window == nullptr) {
        return;
    }
    windows_.erase(w);
    owners_.erase(w);
    targets_.erase(w);
    SDL_DestroyWindow(window);
    std::erase_if(pending_, [w](const BackendEvent& e) { return e.window == w; });
}

void SdlBackend::ShowWindow(WindowId w, bool visible) {
    SDL_Window* window = Find(w);
    if (window == nullptr) {
        return;
    }
    if (visible) {
#ifdef SDL_VIDEO_DRIVER_X11
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        const bool onX11 = SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
        const unsigned long x11Window = onX11 ? info.info.x11.window : 0;
#else
        const bool onX11 = false;
        const unsigned long x11Window = 0;
#endif
        // Once mapped the server knows the window, and frames put into it from now on stay.
        // SDL's own show would map it and wait for that without end; it finds the window
        // mapped and only updates its state. A window the window manager has not mapped in
        // time stays as SDL knows it, hidden, until the manager maps it after all.
        const bool waitHere = onX11 && link_.XDisplay() != nullptr &&
                              !(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
        if (!waitHere || x11::MapAndWait(link_, x11Window)) {
            SDL_ShowWindow(window);
        }
        windowShown_ = true;
        if (!targets_.contains(w)) {
            targets_.emplace(w, onX11 ? x11::FrameTarget::Open(link_, x11Window, scale_)
                                      : std::nullopt);
        }
        return;
    }
    const bool hadFocus = SDL_GetKeyboardFocus() == window;
    SDL_HideWindow(window);
    // Without a window manager nobody hands the activation on, and keys would reach no
    // window: the owner takes it back, as it would from a window manager.
    if (auto it = owners_.find(w); hadFocus && it != owners_.end() && !IsMinimized(it->second)) {
        ActivateWindow(it->second);
    }
}

void SdlBackend::SetWindowBounds(WindowId w, TRect outer) {
    SDL_Window* window = Find(w);
    if (window == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const int newWidth = std::max(1, outer.Width()) * scale_;
    const int newHeight = std::max(1, outer.Height()) * scale_;
    if (width != newWidth || height != newHeight) {
        SDL_SetWindowSize(window, newWidth, newHeight);
    }
    const TPoint at = PositionOf(window);
    if (at.x != outer.left * scale_ || at.y != outer.top * scale_) {
        SDL_SetWindowPosition(window, outer.left * scale_, outer.top * scale_);
    }
}

TPoint SdlBackend::PositionOf(SDL_Window* window) {
    // The server's word: SDL's may be the position it asked for and was refused.
    if (const auto p = sdl::ServerPosition(window)) {
        return *p;
    }
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    return {x, y};
}

TRect SdlBackend::WindowBounds(WindowId w) {
    SDL_Window* window = Find(w);
    if (window == nullptr) {
        return {};
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const TPoint at = PositionOf(window);
    const TPoint origin = Down(at.x, at.y);
    return Bounds(origin.x, origin.y, width / scale_, height / scale_);
}

void SdlBackend::SetWindowTitle(WindowId w, const std::u16string& title) {
    SDL_Window* window = Find(w);
    if (window == nullptr) {
        return;
    }
    const std::string utf8 = ToUtf8(title);
    SDL_SetWindowTitle(window, utf8.c_str());
    sdl::SetLegacyTitle(window, utf8);
}

void SdlBackend::SetWindowOpacity(WindowId w, std::uint8_t alpha) {
    if (SDL_Window* window = Find(w)) {
        SDL_SetWindowOpacity(window, float(alpha) / 255.0f);
    }
}

void SdlBackend::SetWindowTopmost(WindowId w, bool topmost) {
    if (SDL_Window* window = Find(w)) {
        SDL_SetWindowAlwaysOnTop(window, topmost ? SDL_TRUE : SDL_FALSE);
    }
}

void SdlBackend::MinimizeWindow(WindowId w) {
    if (SDL_Window* window = Find(w)) {
        SDL_MinimizeWindow(window);
    }
}

void SdlBackend::RestoreWindow(WindowId w) {
    if (SDL_Window* window = Find(w)) {
        SDL_RestoreWindow(window);
    }
}

void SdlBackend::ActivateWindow(WindowId w) {
    SDL_Window* window = Find(w);
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) == 0) {
        return;
    }
    SDL_RaiseWindow(window);
    // A window manager acts on the raise request; without one the focus is set directly.
    SDL_SetWindowInputFocus(window);
}

bool SdlBackend::IsMinimized(WindowId w) {
    SDL_Window* window = Find(w);
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

x11::FrameTarget* SdlBackend::TargetOf(WindowId w) {
    const auto it = targets_.find(w);
    return it == targets_.end() || !it->second ? nullptr : &*it->second;
}

void SdlBackend::Present(WindowId w, const TBitmap& frame, TRect dirty) {
    PresentFrame(w, frame, dirty);
    ApplyWaitingCursor();
}

void SdlBackend::PresentFrame(WindowId w, const TBitmap& frame, TRect dirty) {
    lastFrameTicks_.reset();
    SDL_Window* window = Find(w);
    if (window == nullptr || frame.Empty()) {
        return;
    }
    if (x11::FrameTarget* target = TargetOf(w)) {
        PresentDirect(*target, frame, dirty);
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        return;
    }
    const TRect r = dirty.Intersect({0, 0, std::min(frame.Width(), surface->w / scale_),
                                     std::min(frame.Height(), surface->h / scale_)});
    if (r.IsEmpty()) {
        return;
    }
    if (scale_ > 1) {
        PresentScaled(window, surface, frame, r);
        return;
    }
    // The frame holds 0x00RRGGBB, which is SDL's RGB888; SDL converts if the surface differs.
    const int framePitch = frame.Width() * 4;
    const auto* source =
        reinterpret_cast<const std::uint8_t*>(frame.ScanLine(r.top)) + std::size_t(r.left) * 4;
    auto* target = static_cast<std::uint8_t*>(surface->pixels) +
                   std::size_t(r.top) * std::size_t(surface->pitch) +
                   std::size_t(r.left) * surface->format->BytesPerPixel;
    if (SDL_MUSTLOCK(surface)) {
        SDL_LockSurface(surface);
    }
    SDL_ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_RGB888, source, framePitch,
                      surface->format->format, target, surface->pitch);
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    const SDL_Rect rect{r.left, r.top, r.Width(), r.Height()};
    SDL_UpdateWindowSurfaceRects(window, &rect, 1);
}

std::shared_ptr<PixelStore> SdlBackend::FrameStore(WindowId w) {
    if (Find(w) == nullptr) {
        return nullptr;
    }
    if (!sharedLookedFor_) {
        sharedLookedFor_ = true;
        shared_ = x11::SharedFrames::Open(link_);
        if (shared_ != nullptr) {
            shared_->Reserve(std::move(spare_));
        }
        spare_.reset();
    }
    return shared_;
}

void SdlBackend::PresentDirect(x11::FrameTarget& target, const TBitmap& frame, TRect dirty) {
    const TRect r = dirty.Intersect({0, 0, frame.Width(), frame.Height()});
    if (r.IsEmpty()) {
        return;
    }
    target.Put(frame.ScanLine(0), frame.Width(), frame.Height(), frame.Width() * 4, r,
               shared_.get());
    // Returning means the server has the frame. Its clock tells when it took it, which a
    // wait for a core after the put cannot blur: the game times what it shows from there.
    if (const auto server = serverClock_.SyncStamped()) {
        NoteServerTime(*server);
        lastFrameTicks_ = TicksOf(*server);
    }
}

void SdlBackend::PresentScaled(SDL_Window* window, SDL_Surface* surface, const TBitmap& frame,
                               TRect r) {
    const auto* source =
        reinterpret_cast<const std::uint8_t*>(frame.ScanLine(r.top)) + std::size_t(r.left) * 4;
    const int framePitch = frame.Width() * 4;
    const SDL_Rect rect{r.left * scale_, r.top * scale_, r.Width() * scale_, r.Height() * scale_};
    if (SDL_MUSTLOCK(surface)) {
        SDL_LockSurface(surface);
    }
    if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
        auto* target = static_cast<std::uint8_t*>(surface->pixels) +
                       std::size_t(rect.y) * std::size_t(surface->pitch) + std::size_t(rect.x) * 4;
        sdl::CopyScaled(source, framePitch, r.Width(), r.Height(), target, surface->pitch, scale_);
    } else {
        // Another screen format: blow the pixels up first, then let SDL convert them.
        scaled_.resize(std::size_t(rect.w) * std::size_t(rect.h));
        auto* staging = reinterpret_cast<std::uint8_t*>(scaled_.data());
        sdl::CopyScaled(source, framePitch, r.Width(), r.Height(), staging, rect.w * 4, scale_);
        auto* target = static_cast<std::uint8_t*>(surface->pixels) +
                       std::size_t(rect.y) * std::size_t(surface->pitch) +
                       std::size_t(rect.x) * surface->format->BytesPerPixel;
        SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_RGB888, staging, rect.w * 4,
                          surface->format->format, target, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    SDL_UpdateWindowSurfaceRects(window, &rect, 1);
}

WindowId SdlBackend::IdOfXWindow(unsigned long xwindow) const {
    for (const auto& [id, window] : windows_) {
        if (const auto x = sdl::X11WindowOf(window); x && x->window == xwindow) {
            return id;
        }
    }
    return 0;
}

void SdlBackend::Push(BackendEvent::Kind kind, std::uint32_t window) {
    BackendEvent e;
    e.kind = kind;
    e.window = window;
    e.time = clock_.Ticks();
    e.shift = CurrentShift();
    pending_.push_back(e);
}

void SdlBackend::Translate(const SDL_Event& e) {
    using Kind = BackendEvent::Kind;
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        Push(Kind::MouseMove, e.motion.windowID);
        pending_.back().pos = Down(e.motion.x, e.motion.y);
        pending_.back().shift = ShiftFrom(SDL_GetModState(), e.motion.state);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const auto button = ButtonFrom(e.button.button);
        if (!button) {
            break;
        }
        // A press into a window of ours that is not the focused one takes the focus, as it does
        // on Windows: without a window manager, or under one that gives a window above the
        // others the focus back only when asked, the keys would reach no window of ours.
        if (SDL_Window* window = Find(e.button.windowID); e.type == SDL_MOUSEBUTTONDOWN &&
                                                          window != nullptr &&
                                                          SDL_GetKeyboardFocus() != window) {
            ActivateWindow(e.button.windowID);
        }
        Push(e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, e.button.windowID);
        pending_.back().pos = Down(e.button.x, e.button.y);
        pending_.back().button = *button;
        pending_.back().time = ButtonTime();
        break;
    }
#ifdef SDL_VIDEO_DRIVER_X11
    case SDL_SYSWMEVENT:
        if (e.syswm.msg != nullptr && e.syswm.msg->subsystem == SDL_SYSWM_X11) {
            const XEvent& x = e.syswm.msg->msg.x11.event;
            if (x.type == ConfigureNotify) {
                // Every placement, also one the window manager made the same as the last:
                // SDL reports only changes from the last position it heard of.
                if (const WindowId id = IdOfXWindow(x.xconfigure.window)) {
                    Push(Kind::Moved, id);
                }
            } else if (x.type == ButtonPress || x.type == ButtonRelease) {
                NoteServerTime(std::uint32_t(x.xbutton.time));
                lastButtonServerMs_ = std::uint32_t(x.xbutton.time);
            } else if (x.type == MotionNotify) {
                NoteServerTime(std::uint32_t(x.xmotion.time));
            } else if (x.type == KeyPress || x.type == KeyRelease) {
                NoteServerTime(std::uint32_t(x.xkey.time));
            } else if (x.type == PropertyNotify) {
                NoteServerTime(std::uint32_t(x.xproperty.time));
            }
        }
        break;
#endif
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const std::uint16_t key = sdl::VirtualKey(e.key.keysym.sym);
        if (key != 0) {
            Push(e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, e.key.windowID);
            pending_.back().key = key;
            pending_.back().shift =
                ShiftFrom(e.key.keysym.mod, SDL_GetMouseState(nullptr, nullptr));
        }
        // Text input leaves out control characters; the forms still expect them typed.
        const char16_t ch = sdl::ControlChar(e.key.keysym.sym);
        if (e.type == SDL_KEYDOWN && ch != 0) {
            Push(Kind::Char, e.key.windowID);
            pending_.back().ch = ch;
        }
        break;
    }
    case SDL_TEXTINPUT:
        for (char16_t ch : FromUtf8(e.text.text)) {
            Push(Kind::Char, e.text.windowID);
            pending_.back().ch = ch;
        }
        break;
    case SDL_WINDOWEVENT: {
        const Uint32 id = e.window.windowID;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Push(Kind::Activated, id);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Push(Kind::Deactivated, id);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Push(Kind::CloseRequested, id);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Push(Kind::Minimized, id);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            Push(Kind::Restored, id);
            break;
        case SDL_WINDOWEVENT_MOVED:
            Push(Kind::Moved, id);
            break;
        case SDL_WINDOWEVENT_LEAVE: {
            // The forms learn that the pointer has left from a move to a point outside.
            if (Find(id) == nullptr) {
                break;
            }
            const TRect bounds = WindowBounds(id);
            const TPoint p = CursorPos();
            Push(Kind::MouseMove, id);
            pending_.back().pos =
                bounds.Contains(p) ? TPoint{-1, -1} : TPoint{p.x - bounds.left, p.y - bounds.top};
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
            // A window surface still holds the last frame: put it back at once. A window
            // without one gets its frame again from the layer, which presents all of it
            // after an exposure.
            if (SDL_Window* window = Find(id); window != nullptr && TargetOf(id) == nullptr) {
                SDL_UpdateWindowSurface(window);
            }
            Push(Kind::Exposed, id);
            break;
        default:
            break;
        }
        break;
    }
    case SDL_QUIT:
        Push(Kind::Quit, 0);
        break;
    default:
        break;
    }
}

std::optional<BackendEvent> SdlBackend::WaitEvent(std::uint32_t timeoutMs) {
    ApplyWaitingCursor();
    const std::uint32_t start = clock_.Ticks();
    while (pending_.empty()) {
        SDL_Event e;
        const std::uint32_t waited = clock_.Ticks() - start;
        bool got = false;
        if (timeoutMs == kWaitForever) {
            got = SDL_WaitEvent(&e) != 0; // blocks on the display connection: no wakeups
        } else if (waited >= timeoutMs) {
            got = SDL_PollEvent(&e) != 0;
        } else {
            got = SDL_WaitEventTimeout(&e, int(timeoutMs - waited)) != 0;
        }
        if (!got) {
            return std::nullopt;
        }
        Translate(e);
    }
    BackendEvent e = pending_.front();
    pending_.pop_front();
    return e;
}

x11::PointerState SdlBackend::Pointer() {
    if (const auto p = link_.Pointer()) {
        return *p;
    }
    // Without a link of our own (or off this screen) SDL's view has to do.
    int x = 0;
    int y = 0;
    const Uint32 buttons = SDL_GetGlobalMouseState(&x, &y);
    return {{x, y}, (buttons & SDL_BUTTON_LMASK) != 0};
}

TPoint SdlBackend::CursorPos() {
    const TPoint p = Pointer().pos;
    return Down(p.x, p.y);
}

void SdlBackend::SetCursorPos(TPoint screen) {
    // The middle of the screen pixels that show the game's pixel.
    SDL_WarpMouseGlobal(screen.x * scale_ + scale_ / 2, screen.y * scale_ + scale_ / 2);
}

bool SdlBackend::LeftButtonHeld() {
    return Pointer().leftHeld;
}

void SdlBackend::CaptureMouse(WindowId w, bool on) {
    if (on && Find(w) == nullptr) {
        return;
    }
    SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

SDL_Cursor* SdlBackend::CursorFor(const CursorHandle& cursor, int frame) {
    if (!cursor || frame < 0 || std::size_t(frame) >= cursor->frames.size()) {
        if (arrow_ == nullptr) {
            arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        }
        return arrow_;
    }
    auto it = cursors_.find(cursor.get());
    if (it == cursors_.end() || it->second.image.expired()) {
        DropUnusedCursors();
        CursorSet set;
        set.image = cursor;
        set.frames.assign(cursor->frames.size(), nullptr);
        it = cursors_.insert_or_assign(cursor.get(), std::move(set)).first;
    }
    SDL_Cursor*& made = it->second.frames[std::size_t(frame)];
    if (made == nullptr) {
        const CursorFrame& f = cursor->frames[std::size_t(frame)];
        // Cursors grow with the windows, their pixels doubled like the windows' own.
        std::vector<std::uint32_t> pixels =
            sdl::ScaledPixels(sdl::VisibleCursorPixels(f), f.width, f.height, scale_);
        if (pixels.empty()) {
            return CursorFor(nullptr, 0);
        }
        const int w = f.width * scale_;
        const int h = f.height * scale_;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                                  SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) {
            return CursorFor(nullptr, 0);
        }
        made = SDL_CreateColorCursor(surface,
                                     std::clamp(cursor->hotspot.x * scale_ + scale_ / 2, 0, w - 1),
                                     std::clamp(cursor->hotspot.y * scale_ + scale_ / 2, 0, h - 1));
        SDL_FreeSurface(surface);
        if (made == nullptr) {
            return CursorFor(nullptr, 0);
        }
    }
    return made;
}

void SdlBackend::DropUnusedCursors() {
    for (auto it = cursors_.begin(); it != cursors_.end();) {
        CursorSet& set = it->second;
        const bool inUse =
            std::find(set.frames.begin(), set.frames.end(), shownCursor_) != set.frames.end();
        if (!set.image.expired() || inUse) {
            ++it;
            continue;
        }
        for (SDL_Cursor* c : set.frames) {
            if (c != nullptr) {
                SDL_FreeCursor(c);
            }
        }
        it = cursors_.erase(it);
    }
}

void SdlBackend::SetCursor(const CursorHandle& cursor, int frame, bool hidden) {
    // No cursor shows before a window does, and making the theme's arrow takes about a
    // millisecond: the latest request waits for the first frame, or the next wait for events.
    if (!windowShown_) {
        waitingCursor_ = CursorRequest{cursor, frame, hidden};
        return;
    }
    waitingCursor_.reset();
    ApplyCursor(cursor, frame, hidden);
}

void SdlBackend::ApplyWaitingCursor() {
    if (windowShown_ && waitingCursor_) {
        const CursorRequest asked = *std::exchange(waitingCursor_, std::nullopt);
        ApplyCursor(asked.cursor, asked.frame, asked.hidden);
    }
}

void SdlBackend::ApplyCursor(const CursorHandle& cursor, int frame, bool hidden) {
    if (hidden != cursorHidden_) {
        SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
        cursorHidden_ = hidden;
    }
    if (hidden) {
        return;
    }
    SDL_Cursor* c = CursorFor(cursor, frame);
    if (c != nullptr && c != shownCursor_) {
        SDL_SetCursor(c);
        shownCursor_ = c;
    }
}

void SdlBackend::PlaySound(std::string_view, const Wave& wave, bool sync) {
    audio_.Play(wave, sync);
}

namespace {
// SDL hands out its own copy of the text, empty when there is none.
std::u16string TakeSdlText(char* text) {
    std::u16string out = text ? FromUtf8(text) : std::u16string();
    SDL_free(text);
    return out;
}
} // namespace

std::u16string SdlBackend::ClipboardText() {
    return TakeSdlText(SDL_GetClipboardText());
}

void SdlBackend::SetClipboardText(const std::u16string& text) {
    SDL_SetClipboardText(ToUtf8(text).c_str());
}

std::u16string SdlBackend::PrimarySelectionText() {
    return TakeSdlText(SDL_GetPrimarySelectionText());
}

void SdlBackend::SetPrimarySelectionText(const std::u16string& text) {
    SDL_SetPrimarySelectionText(ToUtf8(text).c_str());
}

ForeignWindow SdlBackend::FindWindow(const std::u16string& title) {
    return desktop::FindTopLevelByTitle(title);
}

bool SdlBackend::IsForeignIconic(ForeignWindow w) {
    return w != 0 && desktop::IsIconic(w);
}

void SdlBackend::RestoreForeign(ForeignWindow w) {
    if (w != 0) {
        desktop::Restore(w);
    }
}

void SdlBackend::ActivateForeign(ForeignWindow w) {
    if (w != 0) {
        desktop::Activate(w);
    }
}

} // namespace ui
