// The SDL backend against a real X server (the test runs inside its own Xvfb): windows as the
// window system sees them, presented pixels, and input typed and clicked with xdotool.

#include "platform/pictures/TBitmap.h"
#include "platform/sdl/CursorPixels.h"
#include "platform/sdl/KeyMap.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/X11Link.h"
#include "platform/sdl/X11Map.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// X11 last: its macros (None, Bool, Status) break the headers above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

namespace {

using ui::BackendEvent;
using Kind = ui::BackendEvent::Kind;

TEST(KeyMap, TranslatesTheKeysTheFormsHandle) {
    const struct {
        SDL_Keycode sdl;
        std::uint16_t vk;
        char16_t ch;
    } cases[] = {
        {SDLK_a, 'A', 0},      {SDLK_z, 'Z', 0},       {SDLK_0, '0', 0},
        {SDLK_9, '9', 0},      {SDLK_RETURN, 13, 13},  {SDLK_KP_ENTER, 13, 13},
        {SDLK_ESCAPE, 27, 27}, {SDLK_BACKSPACE, 8, 8}, {SDLK_TAB, 9, 9},
        {SDLK_LEFT, 37, 0},    {SDLK_RIGHT, 39, 0},    {SDLK_DELETE, 46, 0},
        {SDLK_F1, 0x70, 0},    {SDLK_F12, 0x7B, 0},    {SDLK_SPACE, 32, 0},
        {SDLK_LSHIFT, 16, 0},  {SDLK_RCTRL, 17, 0},    {SDLK_KP_5, 0x65, 0},
        {SDLK_CARET, 0, 0},    {SDLK_AUDIOPLAY, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::sdl::VirtualKey(c.sdl), c.vk) << SDL_GetKeyName(c.sdl);
        EXPECT_EQ(ui::sdl::ControlChar(c.sdl), c.ch) << SDL_GetKeyName(c.sdl);
    }
}

ui::CursorFrame Frame(int w, int h) {
    ui::CursorFrame f;
    f.width = w;
    f.height = h;
    f.argb.assign(std::size_t(w * h), 0);
    f.invert.assign(std::size_t(w * h), false);
    return f;
}

// A cursor of one square frame, see-through but for one blue pixel.
std::shared_ptr<ui::CursorImage> BlueDotCursor(int size, ui::TPoint hotspot, ui::TPoint dot) {
    auto image = std::make_shared<ui::CursorImage>();
    image->hotspot = hotspot;
    image->frames.push_back(Frame(size, size));
    image->frames[0].argb[std::size_t(dot.y * size + dot.x)] = 0xFF0000FFu;
    return image;
}

struct XFreer {
    void operator()(void* p) const { XFree(p); }
};
// The cursor the server shows now; null when it tells none.
using ShownCursor = std::unique_ptr<XFixesCursorImage, XFreer>;
ShownCursor CursorShown(Display* display) {
    return ShownCursor(XFixesGetCursorImage(display));
}

TEST(CursorPixels, InvertingPixelsBecomeBlackWithAWhiteOutline) {
    // 5 x 5: the centre inverts, (1, 2) is the cursor's own red, the rest is see-through.
    ui::CursorFrame f = Frame(5, 5);
    f.invert[12] = true;
    f.argb[11] = 0xFFFF0000u;
    const std::vector<std::uint32_t> out = ui::sdl::VisibleCursorPixels(f);
    ASSERT_EQ(out.size(), 25u);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const std::uint32_t p = out[std::size_t(y * 5 + x)];
            const bool ring = x >= 1 && x <= 3 && y >= 1 && y <= 3;
            if (x == 2 && y == 2) {
                EXPECT_EQ(p, 0xFF000000u) << "centre";
            } else if (x == 1 && y == 2) {
                EXPECT_EQ(p, 0xFFFF0000u) << "own colour kept";
            } else if (ring) {
                EXPECT_EQ(p, 0xFFFFFFFFu) << x << "," << y;
            } else {
                EXPECT_EQ(p, 0u) << x << "," << y;
            }
        }
    }
}

TEST(CursorPixels, ShortOrEmptyInputIsSafe) {
    EXPECT_TRUE(ui::sdl::VisibleCursorPixels(Frame(0, 4)).empty());
    ui::CursorFrame f = Frame(4, 4);
    f.argb.assign(3, 0xFF00FF00u);
    f.invert.resize(2);
    f.invert[1] = true;
    const std::vector<std::uint32_t> out = ui::sdl::VisibleCursorPixels(f);
    ASSERT_EQ(out.size(), 16u);
    EXPECT_EQ(out[1], 0xFF000000u);
    EXPECT_EQ(out[0], 0xFF00FF00u);
    EXPECT_EQ(out[15], 0u);
}

// Runs an xdotool command on the test's display.
void Xdotool(const std::string& args) {
    const std::string command = "xdotool " + args;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class SdlWindows : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs an X display";
        }
        backend = std::make_unique<ui::SdlBackend>();
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }

    Window XWindowOf(ui::WindowId id) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w == nullptr || !SDL_GetWindowWMInfo(w, &info)) {
            return 0;
        }
        return info.info.x11.window;
    }

    std::string Property(Window w, const char* name, const char* type) {
        Atom actual = None;
        int format = 0;
        unsigned long count = 0, rest = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display, w, XInternAtom(display, name, False), 0, 1024, False,
                           XInternAtom(display, type, False), &actual, &format, &count, &rest,
                           &data);
        std::string value(reinterpret_cast<char*>(data), count);
        if (data != nullptr) {
            XFree(data);
        }
        return value;
    }

    std::vector<Atom> Atoms(Window w, const char* name) {
        Atom actual = None;
        int format = 0;
        unsigned long count = 0, rest = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display, w, XInternAtom(display, name, False), 0, 64, False, XA_ATOM,
                           &actual, &format, &count, &rest, &data);
        std::vector<Atom> atoms;
        for (unsigned long i = 0; i < count; ++i) {
            atoms.push_back(reinterpret_cast<Atom*>(data)[i]);
        }
        if (data != nullptr) {
            XFree(data);
        }
        return atoms;
    }

    // The screen's pixel as 0x00RRGGBB.
    std::uint32_t ScreenPixel(int x, int y) {
        XImage* image =
            XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 0xFFFFFFFFu;
        }
        const auto p = std::uint32_t(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
        XDestroyImage(image);
        return p;
    }

    // Events until one of `kind` arrives (returned) or two seconds pass.
    std::optional<BackendEvent> WaitFor(Kind kind, std::vector<BackendEvent>* seen = nullptr) {
        const std::uint32_t until = SDL_GetTicks() + 2000;
        while (SDL_GetTicks() < until) {
            auto e = backend->WaitEvent(50);
            if (!e) {
                continue;
            }
            if (seen != nullptr) {
                seen->push_back(*e);
            }
            if (e->kind == kind) {
                return e;
            }
        }
        return std::nullopt;
    }

    // The backend's requests travel on SDL's own connection: once that is synced, the server
    // has carried them out and this test's connection sees their effect.
    void SyncBackend() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        SDL_Window* w = SDL_GetWindowFromID(lastShown);
        if (w != nullptr && SDL_GetWindowWMInfo(w, &info)) {
            XSync(info.info.x11.display, False);
        }
        XSync(display, False);
    }

    ui::WindowId Shown(const ui::WindowSpec& spec) {
        const ui::WindowId id = backend->CreateWindow(spec);
        lastShown = id;
        backend->ShowWindow(id, true);
        backend->ActivateWindow(id);
        WaitFor(Kind::Activated);
        return id;
    }

    std::unique_ptr<ui::SdlBackend> backend;
    Display* display = nullptr;
    ui::WindowId lastShown = 0;
};

TEST_F(SdlWindows, WindowHasItsBoundsAndExactTitle) {
    EXPECT_EQ(backend->ScreenSize(), (ui::TSize{1280, 800}));
    const ui::WindowId id = Shown({u"Skarnvolder \u00A0", ui::Bounds(64, 61, 1152, 677)});
    ASSERT_NE(id, 0u);
    EXPECT_EQ(backend->WindowBounds(id), ui::Bounds(64, 61, 1152, 677));
    const Window xw = XWindowOf(id);
    SyncBackend();
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, xw, &attributes);
    Window child = 0;
    int x = 0, y = 0;
    XTranslateCoordinates(display, xw, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    EXPECT_EQ((ui::TRect{x, y, x + attributes.width, y + attributes.height}),
              ui::Bounds(64, 61, 1152, 677));
    EXPECT_EQ(attributes.map_state, IsViewable);
    EXPECT_EQ(Property(xw, "_NET_WM_NAME", "UTF8_STRING"), "Skarnvolder \xC2\xA0");
    EXPECT_EQ(Property(xw, "WM_NAME", "STRING"), "Skarnvolder \xA0");

    backend->SetWindowTitle(id, u"Grüße");
    SyncBackend();
    EXPECT_EQ(Property(xw, "_NET_WM_NAME", "UTF8_STRING"), "Gr\xC3\xBC\xC3\x9F"
                                                           "e");
    EXPECT_NE(backend->FindWindow(u"Grüße"), 0u);
    EXPECT_EQ(backend->FindWindow(u"Grüße "), 0u);

    backend->SetWindowBounds(id, ui::Bounds(10, 20, 300, 200));
    EXPECT_EQ(backend->WindowBounds(id), ui::Bounds(10, 20, 300, 200));
}

// A window manager that drops the first `drop` map requests, as one still starting can, and
// maps the windows of the later ones.
class DroppingWindowManager {
public:
    explicit DroppingWindowManager(int drop) : drop_(drop), display_(XOpenDisplay(nullptr)) {
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureRedirectMask);
        XSync(display_, False);
        thread_ = std::thread([this] { Run(); });
    }
    ~DroppingWindowManager() {
        stop_ = true;
        thread_.join();
        XCloseDisplay(display_);
    }
    int Requests() const { return requests_; }

private:
    void Run() {
        while (!stop_) {
            while (XPending(display_) > 0) {
                XEvent e;
                XNextEvent(display_, &e);
                if (e.type == MapRequest && ++requests_ > drop_) {
                    XMapWindow(display_, e.xmaprequest.window);
                }
            }
            XFlush(display_);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    const int drop_;
    Display* display_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

TEST_F(SdlWindows, AWindowTheWindowManagerDidNotMapIsAskedForAgain) {
    DroppingWindowManager manager(1);
    const ui::WindowId id = backend->CreateWindow({u"late", ui::Bounds(10, 10, 120, 80)});
    backend->ShowWindow(id, true);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, XWindowOf(id), &attributes);
    EXPECT_EQ(attributes.map_state, IsViewable);
    EXPECT_GE(manager.Requests(), 2);
    EXPECT_TRUE(SDL_GetWindowFlags(SDL_GetWindowFromID(id)) & SDL_WINDOW_SHOWN);
}

TEST_F(SdlWindows, AWindowNeverMappedEndsTheWaitAndAppearsWhenMappedAfterAll) {
    std::optional<DroppingWindowManager> manager(std::in_place, 1000);
    const ui::WindowId id = backend->CreateWindow({u"never", ui::Bounds(10, 10, 120, 80)});
    const Window xw = XWindowOf(id);
    ui::x11::Link link;
    EXPECT_FALSE(ui::x11::MapAndWait(link, xw, std::chrono::milliseconds(1200)));
    EXPECT_GE(manager->Requests(), 3);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, xw, &attributes);
    EXPECT_EQ(attributes.map_state, IsUnmapped);
    // Its last request is still the window manager's to answer; this one maps it at last.
    manager.reset();
    XMapWindow(display, xw);
    XSync(display, False);
    bool shown = false;
    for (int i = 0; i < 40 && !shown; ++i) {
        backend->WaitEvent(50);
        shown = SDL_GetWindowFlags(SDL_GetWindowFromID(id)) & SDL_WINDOW_SHOWN;
    }
    EXPECT_TRUE(shown);
}

TEST_F(SdlWindows, OwnedAndTopmostWindowsCarryTheirHints) {
    const ui::WindowId owner = Shown({u"owner", ui::Bounds(0, 0, 200, 200)});
    ui::WindowSpec spec{u"FEHLER", ui::Bounds(20, 20, 100, 80)};
    spec.owner = owner;
    spec.topmost = true;
    const ui::WindowId owned = Shown(spec);
    Window transientFor = 0;
    ASSERT_TRUE(XGetTransientForHint(display, XWindowOf(owned), &transientFor));
    EXPECT_EQ(transientFor, XWindowOf(owner));
    const std::vector<Atom> state = Atoms(XWindowOf(owned), "_NET_WM_STATE");
    EXPECT_NE(
        std::find(state.begin(), state.end(), XInternAtom(display, "_NET_WM_STATE_ABOVE", False)),
        state.end());
    // An owner the backend does not know (the desktop) means no owner: SDL's own hint for
    // the root window stays.
    spec.owner = 0xFFFFFFFFu;
    const ui::WindowId alone = backend->CreateWindow(spec);
    transientFor = 0;
    SyncBackend();
    XGetTransientForHint(display, XWindowOf(alone), &transientFor);
    EXPECT_TRUE(transientFor == 0 || transientFor == DefaultRootWindow(display));
}

// Hiding the active owned window gives the activation back to its owner, as the window
// system does where a window manager runs (Xvfb has none); keys then reach the owner.
TEST_F(SdlWindows, HidingTheActiveOwnedWindowActivatesItsOwner) {
    const ui::WindowId owner = Shown({u"owner", ui::Bounds(0, 0, 200, 200)});
    ui::WindowSpec spec{u"dialog", ui::Bounds(300, 20, 100, 80)};
    spec.owner = owner;
    const ui::WindowId owned = Shown(spec);
    ASSERT_EQ(SDL_GetWindowID(SDL_GetKeyboardFocus()), owned);
    backend->ShowWindow(owned, false);
    auto activated = WaitFor(Kind::Activated);
    ASSERT_TRUE(activated);
    EXPECT_EQ(activated->window, owner);
    Xdotool("key x");
    auto key = WaitFor(Kind::KeyDown);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->window, owner);
}

TEST_F(SdlWindows, PresentShowsOnlyTheDirtyRectangle) {
    const ui::WindowId id = Shown({u"present", ui::Bounds(100, 50, 200, 100)});
    ui::TBitmap frame(200, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            frame.SetPixel(x, y, ui::RGB(133, 159, 250));
        }
    }
    backend->Present(id, frame, {0, 0, 200, 100});
    SyncBackend();
    EXPECT_EQ(ScreenPixel(100, 50), 0x859FFAu);
    EXPECT_EQ(ScreenPixel(299, 149), 0x859FFAu);

    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            frame.SetPixel(x, y, ui::RGB(255, 0, 0));
        }
    }
    backend->Present(id, frame, {10, 20, 30, 25});
    SyncBackend();
    EXPECT_EQ(ScreenPixel(110, 70), 0xFF0000u);
    EXPECT_EQ(ScreenPixel(129, 74), 0xFF0000u);
    EXPECT_EQ(ScreenPixel(130, 74), 0x859FFAu);
    EXPECT_EQ(ScreenPixel(110, 75), 0x859FFAu);
    EXPECT_EQ(ScreenPixel(109, 70), 0x859FFAu);

    // A dirty rectangle reaching outside the frame and an empty frame are harmless.
    backend->Present(id, frame, {-50, -50, 5000, 5000});
    backend->Present(id, ui::TBitmap(), {0, 0, 10, 10});
    SyncBackend();
    EXPECT_EQ(ScreenPixel(299, 149), 0xFF0000u);
}

TEST_F(SdlWindows, AFrameCarriesTheTimeTheServerTookIt) {
    const ui::WindowId id = Shown({u"stamp", ui::Bounds(100, 50, 200, 100)});
    ui::TBitmap frame(200, 100);
    // The server held by another client takes the frame only when let go, 200 ms on: the
    // time is the server's moment, on the backend's clock, not the moment Present was called.
    XGrabServer(display);
    XSync(display, False);
    std::thread release([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        XUngrabServer(display);
        XFlush(display);
    });
    const std::uint32_t before = backend->GetClock().Ticks();
    backend->Present(id, frame, {0, 0, 200, 100});
    const std::uint32_t after = backend->GetClock().Ticks();
    release.join();
    const auto taken = backend->LastFrameTicks();
    ASSERT_TRUE(taken);
    EXPECT_GE(std::int32_t(*taken - before), 150);
    EXPECT_LE(std::int32_t(*taken - after), 0);

    // Nothing to put: no frame, and no time of one.
    backend->Present(id, frame, {0, 0, 0, 0});
    EXPECT_FALSE(backend->LastFrameTicks());
}

TEST_F(SdlWindows, MouseEventsArriveInWindowCoordinates) {
    const ui::WindowId id = Shown({u"mouse", ui::Bounds(100, 50, 200, 100)});
    Xdotool("mousemove --sync 130 70");
    auto move = WaitFor(Kind::MouseMove);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->window, id);
    EXPECT_EQ(move->pos, (ui::TPoint{30, 20}));
    EXPECT_EQ(backend->CursorPos(), (ui::TPoint{130, 70}));

    Xdotool("mousedown 1");
    auto down = WaitFor(Kind::MouseDown);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->button, ui::TMouseButton::mbLeft);
    EXPECT_EQ(down->pos, (ui::TPoint{30, 20}));
    EXPECT_TRUE(backend->LeftButtonHeld());
    Xdotool("mouseup 1");
    ASSERT_TRUE(WaitFor(Kind::MouseUp));
    EXPECT_FALSE(backend->LeftButtonHeld());

    Xdotool("click 3");
    auto right = WaitFor(Kind::MouseDown);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->button, ui::TMouseButton::mbRight);

    // Leaving the window reads as a move to where the pointer went.
    // (SDL itself first reports the edge the pointer crossed.)
    Xdotool("mousemove --sync 500 400");
    std::optional<BackendEvent> left;
    while ((left = WaitFor(Kind::MouseMove)) && ui::Bounds(0, 0, 200, 100).Contains(left->pos)) {
    }
    ASSERT_TRUE(left);
    EXPECT_EQ(left->window, id);
    EXPECT_EQ(left->pos, (ui::TPoint{400, 350}));

    backend->SetCursorPos({5, 7});
    SyncBackend();
    EXPECT_EQ(backend->CursorPos(), (ui::TPoint{5, 7}));
}

TEST_F(SdlWindows, APressCarriesTheTimeItHappenedNotWhenItWasRead) {
    // Every event before the press is read late too, as by a program that was busy from the
    // start: how the server's clock lies against the backend's cannot be told from them.
    const ui::WindowId id = backend->CreateWindow({u"press", ui::Bounds(100, 50, 200, 100)});
    backend->ShowWindow(id, true);
    backend->ActivateWindow(id);
    Xdotool("mousemove --sync 120 70");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(WaitFor(Kind::MouseMove));
    const std::uint32_t before = backend->GetClock().Ticks();
    Xdotool("mousedown 1");
    const std::uint32_t pressed = backend->GetClock().Ticks();
    // Read only well after the press, as a handler busy elsewhere would.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::uint32_t read = backend->GetClock().Ticks();
    auto down = WaitFor(Kind::MouseDown);
    Xdotool("mouseup 1");
    ASSERT_TRUE(down);
    // The server counts whole milliseconds, so its stamp may lie one before ours; the round
    // trip that tells the clocks apart takes a few more on a loaded machine.
    EXPECT_GE(std::int32_t(down->time - before), -2);
    EXPECT_LE(std::int32_t(down->time - pressed), 20);
    EXPECT_LT(std::int32_t(down->time - read), 0);
}

TEST_F(SdlWindows, ThePointerIsReadFromTheServerAlsoAfterAWarp) {
    Shown({u"pointer", ui::Bounds(100, 50, 200, 100)});
    Xdotool("mousemove --sync 130 70");
    WaitFor(Kind::MouseMove);
    EXPECT_EQ(backend->CursorPos(), (ui::TPoint{130, 70}));
    // A warp makes no raw device motion, which is all SDL's own pointer position follows.
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, 600, 400);
    XSync(display, False);
    EXPECT_EQ(backend->CursorPos(), (ui::TPoint{600, 400}));
    EXPECT_FALSE(backend->LeftButtonHeld());
}

// The backend on a screen it shows at twice the size (SKARNVOLDER_SCALE=2).
class ScaledSdlWindows : public SdlWindows {
protected:
    void SetUp() override {
        ::setenv("SKARNVOLDER_SCALE", "2", 1);
        SdlWindows::SetUp();
    }
    void TearDown() override {
        SdlWindows::TearDown();
        ::unsetenv("SKARNVOLDER_SCALE");
    }
    ui::TPoint Pointer() {
        Window root = 0, child = 0;
        int x = 0, y = 0, wx = 0, wy = 0;
        unsigned int mask = 0;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &wx, &wy, &mask);
        return {x, y};
    }
};

TEST_F(ScaledSdlWindows, TheGameSeesItsOwnPixelsShownAsDoubledBlocks) {
    EXPECT_EQ(backend->Scale(), 2);
    EXPECT_EQ(backend->ScreenSize(), (ui::TSize{640, 400}));
    const ui::WindowId id = Shown({u"scaled", ui::Bounds(100, 50, 200, 100)});
    EXPECT_EQ(backend->WindowBounds(id), ui::Bounds(100, 50, 200, 100));
    SyncBackend();
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(display, XWindowOf(id), &attributes));
    EXPECT_EQ(attributes.x, 200);
    EXPECT_EQ(attributes.y, 100);
    EXPECT_EQ(attributes.width, 400);
    EXPECT_EQ(attributes.height, 200);
    backend->SetWindowBounds(id, ui::Bounds(101, 51, 200, 100));
    EXPECT_EQ(backend->WindowBounds(id), ui::Bounds(101, 51, 200, 100));
    backend->SetWindowBounds(id, ui::Bounds(100, 50, 200, 100));

    // Game pixel (10, 20) is the block (20..21, 40..41) of the window.
    ui::TBitmap frame(200, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            frame.SetPixel(x, y, ui::RGB(133, 159, 250));
        }
    }
    backend->Present(id, frame, {0, 0, 200, 100});
    frame.SetPixel(10, 20, ui::RGB(255, 0, 0));
    backend->Present(id, frame, {10, 20, 11, 21});
    SyncBackend();
    for (const auto& [x, y] : {std::pair{220, 140}, {221, 140}, {220, 141}, {221, 141}}) {
        EXPECT_EQ(ScreenPixel(x, y), 0xFF0000u) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{219, 140}, {222, 141}, {220, 139}, {221, 142}}) {
        EXPECT_EQ(ScreenPixel(x, y), 0x859FFAu) << x << "," << y;
    }
    EXPECT_EQ(ScreenPixel(599, 299), 0x859FFAu) << "the far corner";

    // The pointer in game pixels, both ways.
    Xdotool("mousemove --sync 261 141");
    auto move = WaitFor(Kind::MouseMove);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->pos, (ui::TPoint{30, 20}));
    EXPECT_EQ(backend->CursorPos(), (ui::TPoint{130, 70}));
    Xdotool("click 1");
    auto down = WaitFor(Kind::MouseDown);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->pos, (ui::TPoint{30, 20}));
    backend->SetCursorPos({5, 7});
    SyncBackend();
    EXPECT_EQ(Pointer(), (ui::TPoint{11, 15}));
    EXPECT_EQ(backend->CursorPos(), (ui::TPoint{5, 7}));

    // Cursors grow alike, their hot spot with them.
    Xdotool("mousemove --sync 300 150");
    WaitFor(Kind::MouseMove);
    backend->SetCursor(BlueDotCursor(16, {3, 4}, {6, 5}), 0, false);
    SyncBackend();
    ShownCursor shown = CursorShown(display);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, 32);
    EXPECT_EQ(shown->height, 32);
    EXPECT_EQ(shown->xhot, 7);
    EXPECT_EQ(shown->yhot, 9);
    auto at = [&](int x, int y) { return std::uint32_t(shown->pixels[y * shown->width + x]); };
    EXPECT_EQ(at(12, 10), 0xFF0000FFu);
    EXPECT_EQ(at(13, 11), 0xFF0000FFu);
    EXPECT_EQ(at(14, 10) >> 24, 0u);
}

// The server blows the frame up: at every scale each game pixel fills its own block, up to
// the far edges of a large window (where an inexact factor would drift by a pixel).
TEST_F(ScaledSdlWindows, ALargeWindowShowsEveryPixelAsItsBlock) {
    // Every row and column differs from its neighbours: a pixel shown one place off shows.
    auto shown = [](int x, int y) {
        return std::uint32_t(y % 256) << 16 | std::uint32_t(x % 256) << 8 | (40u + y / 256);
    };
    ui::TBitmap frame(400, 250);
    for (int y = 0; y < 250; ++y) {
        for (int x = 0; x < 400; ++x) {
            const std::uint32_t p = shown(x, y);
            frame.SetPixel(x, y, ui::RGB(p >> 16, (p >> 8) & 0xFF, p & 0xFF));
        }
    }
    for (const int scale : {2, 3}) {
        SCOPED_TRACE(scale);
        if (scale != backend->Scale()) {
            backend.reset();
            ::setenv("SKARNVOLDER_SCALE", std::to_string(scale).c_str(), 1);
            backend = std::make_unique<ui::SdlBackend>();
        }
        ASSERT_EQ(backend->Scale(), scale);
        const ui::WindowId id = Shown({u"scaled large", ui::Bounds(10, 5, 400, 250)});
        backend->Present(id, frame, {0, 0, 400, 250});
        SyncBackend();
        const std::pair<int, int> points[] = {{0, 0},     {399, 0}, {3, 108},   {4, 109},
                                              {200, 110}, {5, 218}, {398, 249}, {399, 249}};
        for (const auto& [x, y] : points) {
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    EXPECT_EQ(ScreenPixel(scale * (10 + x) + dx, scale * (5 + y) + dy), shown(x, y))
                        << x << "," << y;
                }
            }
        }
        // Drawn again in part: only that part changes, still in its place.
        frame.SetPixel(399, 249, ui::RGB(255, 0, 0));
        backend->Present(id, frame, {399, 249, 400, 250});
        SyncBackend();
        EXPECT_EQ(ScreenPixel(scale * 410 - 1, scale * 255 - 1), 0xFF0000u);
        EXPECT_EQ(ScreenPixel(scale * 409 - 1, scale * 255 - 1), shown(398, 249));
        frame.SetPixel(
            399, 249,
            ui::RGB(shown(399, 249) >> 16, (shown(399, 249) >> 8) & 0xFF, shown(399, 249) & 0xFF));
        backend->DestroyWindow(id);
    }
}

TEST_F(SdlWindows, KeysGiveVirtualKeysAndTypedCharacters) {
    const ui::WindowId id = Shown({u"keys", ui::Bounds(100, 50, 200, 100)});
    std::vector<BackendEvent> seen;
    Xdotool("key Escape");
    ASSERT_TRUE(WaitFor(Kind::KeyUp, &seen));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, Kind::KeyDown);
    EXPECT_EQ(seen[0].key, 27);
    EXPECT_EQ(seen[0].window, id);
    EXPECT_EQ(seen[1].kind, Kind::Char);
    EXPECT_EQ(seen[1].ch, 27);
    EXPECT_EQ(seen[2].key, 27);

    // Typed on a German keyboard: umlauts and sharp s, and the euro sign beyond Latin-1.
    ASSERT_EQ(std::system("setxkbmap -layout de"), 0);
    seen.clear();
    Xdotool("key --delay 30 a adiaeresis Adiaeresis ssharp EuroSign");
    std::u16string typed;
    while (auto e = WaitFor(Kind::Char, &seen)) {
        typed += e->ch;
        if (typed.size() == 5) {
            break;
        }
    }
    EXPECT_EQ(typed, u"aäÄß€");

    seen.clear();
    Xdotool("key shift+Return");
    ASSERT_TRUE(WaitFor(Kind::Char, &seen));
    EXPECT_EQ(seen.back().ch, 13);
    const auto enter = std::find_if(seen.begin(), seen.end(), [](const BackendEvent& e) {
        return e.kind == Kind::KeyDown && e.key == 13;
    });
    ASSERT_NE(enter, seen.end());
    EXPECT_TRUE(enter->shift.Has(ui::TShiftState::ssShift));
}

TEST_F(SdlWindows, WaitReturnsNothingWhenIdle) {
    Shown({u"idle", ui::Bounds(0, 0, 50, 50)});
    while (backend->WaitEvent(0)) {
    }
    EXPECT_FALSE(backend->WaitEvent(0));
    EXPECT_FALSE(backend->WaitEvent(30));
}

// A cursor asked for while no window is shown yet waits, and shows once one is.
TEST_F(SdlWindows, ACursorAskedForBeforeAnyWindowShowsWithTheFirst) {
    backend->SetCursor(BlueDotCursor(32, {3, 4}, {20, 20}), 0, false);
    Shown({u"cursor", ui::Bounds(0, 0, 100, 100)});
    // Not where the next test moves it: a move to where the pointer is would never end.
    Xdotool("mousemove --sync 60 60");
    WaitFor(Kind::MouseMove);
    SyncBackend();

    ShownCursor shown = CursorShown(display);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, 32);
    EXPECT_EQ(shown->xhot, 3);
    EXPECT_EQ(shown->yhot, 4);
}

TEST_F(SdlWindows, ColourCursorShowsInvertingPixelsBlackOnWhite) {
    Shown({u"cursor", ui::Bounds(0, 0, 100, 100)});
    Xdotool("mousemove --sync 50 50");
    WaitFor(Kind::MouseMove);
    auto image = BlueDotCursor(32, {3, 4}, {20, 20});
    image->frames[0].invert[5 * 32 + 5] = true;
    backend->SetCursor(image, 0, false);
    SyncBackend();

    ShownCursor shown = CursorShown(display);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, 32);
    EXPECT_EQ(shown->xhot, 3);
    EXPECT_EQ(shown->yhot, 4);
    auto at = [&](int x, int y) { return std::uint32_t(shown->pixels[y * shown->width + x]); };
    EXPECT_EQ(at(5, 5), 0xFF000000u);
    EXPECT_EQ(at(6, 5), 0xFFFFFFFFu);
    EXPECT_EQ(at(20, 20), 0xFF0000FFu);
    EXPECT_EQ(at(10, 10) >> 24, 0u);

    // Hidden: nothing of the pointer is drawn.
    backend->SetCursor(image, 0, true);
    SyncBackend();
    shown = CursorShown(display);
    ASSERT_NE(shown, nullptr);
    bool anyVisible = false;
    for (int i = 0; i < shown->width * shown->height; ++i) {
        anyVisible = anyVisible || (shown->pixels[i] >> 24) != 0;
    }
    EXPECT_FALSE(anyVisible);

    // A frame that does not exist and a released image fall back to the arrow.
    backend->SetCursor(image, 3, false);
    image.reset();
    backend->SetCursor(std::make_shared<ui::CursorImage>(), 0, false);
    SyncBackend();
    shown = CursorShown(display);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->width, 32);
}

TEST_F(SdlWindows, SyncSoundTakesItsDurationEvenWithoutADevice) {
    ui::Wave wave;
    wave.data.assign(1103, 128); // 100 ms of silence at 11025 Hz
    const std::uint32_t before = SDL_GetTicks();
    backend->PlaySound("TEST", wave, true);
    EXPECT_GE(SDL_GetTicks() - before, 95u);
    backend->PlaySound("TEST", wave, false);
}

TEST_F(SdlWindows, ClipboardAndPrimarySelectionAreSharedWithOtherPrograms) {
    // Another program's text arrives. xclip stays behind as its owner, taking the selection
    // only after its first process has returned: wait until it answers.
    auto offer = [](const std::string& selection, const std::string& bytes) {
        const std::string command = "printf '" + bytes + "' | xclip -selection " + selection +
                                    "; for i in $(seq 100); do xclip -o -selection " + selection +
                                    " >/dev/null 2>&1 && exit 0; sleep 0.05; done; " + "exit 1";
        return std::system(command.c_str());
    };
    ASSERT_EQ(offer("clipboard", "Zo\\303\\253 \\346\\235\\216"), 0);
    ASSERT_EQ(offer("primary", "B\\303\\244r\\nzwei"), 0);
    EXPECT_EQ(backend->ClipboardText(), u"Zo\u00EB \u674E");
    EXPECT_EQ(backend->PrimarySelectionText(), u"B\u00E4r\nzwei");
    // Ours reaches another program, which asks while the backend takes events.
    backend->SetClipboardText(u"Anna \u05E9\u05DC\u05D5\u05DD");
    backend->SetPrimarySelectionText(u"M\u00FCller");
    const std::string home = std::getenv("HOME");
    const std::string read = "(xclip -o -selection clipboard > '" + home + "/clip.txt'; " +
                             "xclip -o -selection primary > '" + home + "/primary.txt'; " +
                             "touch '" + home + "/read') >/dev/null 2>&1 &";
    ASSERT_EQ(std::system(read.c_str()), 0);
    const std::uint32_t until = SDL_GetTicks() + 5000;
    while (std::system(("test -e '" + home + "/read'").c_str()) != 0 &&
           std::int32_t(SDL_GetTicks() - until) < 0) {
        backend->WaitEvent(20);
    }
    auto contents = [](const std::string& path) {
        std::string text;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            char buffer[256];
            const std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
            text.assign(buffer, n);
            std::fclose(f);
        }
        return text;
    };
    EXPECT_EQ(contents(home + "/clip.txt"), "Anna \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");
    EXPECT_EQ(contents(home + "/primary.txt"), "M\xC3\xBCller");
}

} // namespace
