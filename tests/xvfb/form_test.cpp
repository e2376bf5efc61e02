// A form of the layer on the SDL backend in a real X server: it appears where and as large as
// it is set, shows its pixels, and a click and a key typed with xdotool reach its handlers.

#include "platform/forms/TApplication.h"
#include "platform/forms/TImage.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// X11 last: its macros (None, Bool, Status) break the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace {

// What the server is made to refuse of shared memory. The backend's calls reach the
// definitions below before the library's own, which they hand on to otherwise.
enum class Refusal { none, extension, attach };
Refusal refusal = Refusal::none;

template <class F> F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" Bool XShmQueryExtension(Display* display) {
    static const auto real = Next<Bool (*)(Display*)>("XShmQueryExtension");
    return refusal == Refusal::extension ? False : real(display);
}

extern "C" Bool XShmAttach(Display* display, XShmSegmentInfo* info) {
    static const auto real = Next<Bool (*)(Display*, XShmSegmentInfo*)>("XShmAttach");
    if (refusal != Refusal::attach) {
        return real(display, info);
    }
    // As from another machine: the server has no segment of that number.
    XShmSegmentInfo elsewhere = *info;
    elsewhere.shmid = -1;
    const Bool sent = real(display, &elsewhere);
    info->shmseg = elsewhere.shmseg;
    return sent;
}

namespace {

// Sets SKARNVOLDER_SCALE for as long as it lives.
class ScaleSetting {
public:
    explicit ScaleSetting(const char* scale) { ::setenv("SKARNVOLDER_SCALE", scale, 1); }
    ~ScaleSetting() { ::unsetenv("SKARNVOLDER_SCALE"); }
    ScaleSetting(const ScaleSetting&) = delete;
    ScaleSetting& operator=(const ScaleSetting&) = delete;
};

struct Segment {
    std::size_t bytes = 0;
    bool removed = false; // marked to go once the last side lets go
};

// The shared-memory segments this process made, as the system lists them.
std::vector<Segment> OurSegments() {
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    std::getline(table, line); // the heading
    std::vector<Segment> ours;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        long key = 0, id = 0, creator = 0;
        unsigned perms = 0;
        std::size_t bytes = 0;
        fields >> key >> id >> std::oct >> perms >> std::dec >> bytes >> creator;
        if (fields && creator == ::getpid()) {
            ours.push_back({bytes, (perms & 01000) != 0});
        }
    }
    return ours;
}

class BorderedForm : public ui::TForm {
public:
    using ui::TForm::TForm;

protected:
    void CreateParams(ui::TCreateParams& params) override {
        ui::TForm::CreateParams(params);
        params.Style = ui::WS_POPUP | ui::WS_BORDER;
    }
};

class RealForm : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs an X display";
        }
        ui::Application.Initialize(std::make_unique<ui::SdlBackend>());
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        ui::Application.Finalize();
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }

    // A form of one colour (kGreen on the screen) shown at (200, 150), 120 x 90.
    static constexpr std::uint32_t kGreen = 0x1EA05Au;
    static ui::TForm& ShowGreenForm() {
        auto& form = ui::Application.CreateForm<ui::TForm>();
        form.SetBounds(200, 150, 120, 90);
        form.SetColor(ui::RGB(0x1E, 0xA0, 0x5A));
        form.Show();
        return form;
    }

    // Processes messages until `done` holds; false after two seconds.
    bool PumpUntil(const std::function<bool()>& done) {
        const std::uint32_t until = SDL_GetTicks() + 2000;
        while (!done()) {
            if (SDL_GetTicks() > until) {
                return false;
            }
            ui::Application.HandleMessage(50); // bounded: a frame that never comes fails
        }
        return true;
    }

    // The screen's pixel once SDL's own connection has been synced, so that what the backend
    // presented has reached the server.
    std::uint32_t ScreenPixel(ui::WindowId shownBy, int x, int y) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_Window* w = SDL_GetWindowFromID(shownBy); w && SDL_GetWindowWMInfo(w, &info)) {
            XSync(info.info.x11.display, False);
        }
        XSync(display, False);
        XImage* image =
            XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 0xFFFFFFFFu;
        }
        const auto p = std::uint32_t(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
        XDestroyImage(image);
        return p;
    }

    static void Run(const std::string& xdotool) {
        const std::string command = "xdotool " + xdotool;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    Display* display = nullptr;
};

TEST_F(RealForm, AppearsInPlaceAndTakesClicksAndKeys) {
    auto& form = ui::Application.CreateForm<BorderedForm>();
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    form.SetLeft(100);
    form.SetTop(80);
    form.SetColor(ui::RGB(133, 159, 250));
    // A picture on the form: the click below lands on the form beside it.
    ui::TImage image(&form, "image");
    image.Picture().SetSize(20, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            image.Picture().SetPixel(x, y, ui::RGB(200, 40, 10));
        }
    }
    image.SetBounds(50, 60, 20, 10);
    image.SetParent(&form);

    ui::TPoint down{-1, -1};
    form.OnMouseDown = [&](ui::TObject*, ui::TMouseButton b, ui::TShiftState, int x, int y) {
        if (b == ui::TMouseButton::mbLeft) {
            down = {x, y};
        }
    };
    bool imageClicked = false;
    image.OnClick = [&](ui::TObject*) { imageClicked = true; };
    std::uint16_t keyUp = 0;
    form.OnKeyUp = [&](ui::TObject*, std::uint16_t& key, ui::TShiftState) { keyUp = key; };

    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return form.Active(); }));
    ui::Application.ProcessMessages();
    EXPECT_EQ(ui::Application.GetBackend().WindowBounds(form.Handle()),
              ui::Bounds(100, 80, 302, 202));
    // The border, the form's colour and the picture, where the client area starts at +1.
    EXPECT_EQ(ScreenPixel(form.Handle(), 101 + 10, 81 + 10), 0x859FFAu);
    EXPECT_EQ(ScreenPixel(form.Handle(), 101 + 299, 81 + 199), 0x859FFAu);
    EXPECT_EQ(ScreenPixel(form.Handle(), 101 + 55, 81 + 65), 0xC8280Au);
    EXPECT_NE(ScreenPixel(form.Handle(), 100, 80), 0x859FFAu);

    Run("mousemove --sync " + std::to_string(101 + 30) + " " + std::to_string(81 + 20) +
        " click 1");
    ASSERT_TRUE(PumpUntil([&] { return down.x >= 0; }));
    EXPECT_EQ(down, (ui::TPoint{30, 20}));

    Run("mousemove --sync " + std::to_string(101 + 55) + " " + std::to_string(81 + 65) +
        " click 1");
    ASSERT_TRUE(PumpUntil([&] { return imageClicked; }));

    Run("key x");
    ASSERT_TRUE(PumpUntil([&] { return keyUp != 0; }));
    EXPECT_EQ(keyUp, 'X');
}

TEST_F(RealForm, DraggedByItsBackgroundItFollowsTheMouse) {
    auto& form = ui::Application.CreateForm<BorderedForm>();
    form.SetClientWidth(200);
    form.SetClientHeight(100);
    form.SetLeft(300);
    form.SetTop(200);
    form.OnMouseDown = [&](ui::TObject*, ui::TMouseButton, ui::TShiftState, int, int) {
        ui::ReleaseCapture();
        form.Perform(ui::WM_SYSCOMMAND, ui::SC_DRAGMOVE);
    };
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return form.Active(); }));

    Run("mousemove --sync 310 210 mousedown 1");
    // The drag runs inside the press's handler; the pointer moves and lets go meanwhile.
    ASSERT_EQ(std::system("(sleep 0.3; xdotool mousemove --sync 360 250 sleep 0.2 mouseup 1) &"),
              0);
    ASSERT_TRUE(PumpUntil([&] { return form.Left() == 350 && form.Top() == 240; }));
    ui::Application.ProcessMessages();
    EXPECT_EQ(ui::Application.GetBackend().WindowBounds(form.Handle()),
              ui::Bounds(350, 240, 202, 102));
    ASSERT_TRUE(PumpUntil([&] { return !ui::Application.GetBackend().LeftButtonHeld(); }));
}

TEST_F(RealForm, ShowPutsTheFirstFrameOnTheScreenBeforeItReturns) {
    ui::TForm& form = ShowGreenForm();
    // Nothing pumped: a frame sent before the window was mapped would have been dropped, and
    // only the exposure that follows the map would bring it.
    EXPECT_EQ(ScreenPixel(form.Handle(), 200, 150), kGreen);
    EXPECT_EQ(ScreenPixel(form.Handle(), 319, 239), kGreen);
}

TEST_F(RealForm, AFormGrownWhileShownShowsAllOfItsNewFrame) {
    ui::TForm& form = ShowGreenForm();
    ASSERT_TRUE(PumpUntil([&] { return form.Active(); }));
    form.SetBounds(200, 150, 300, 200);
    form.PaintNow();
    // The frame goes out on another connection than the resize: it must not be cut to the
    // window's old size.
    EXPECT_EQ(ScreenPixel(form.Handle(), 499, 349), kGreen);
}

// The frame is memory the server reads: one segment, already marked for removal so that it
// goes with the program however that ends, replaced when the frame grows and let go when
// the form is hidden or destroyed. A window shown scaled up shares the frame as it is: the
// server blows it up.
TEST_F(RealForm, AShownFormsFrameIsSharedWithTheServerAndLeavesNothingBehind) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const ScaleSetting setting(scale == 1 ? "1" : "2");
        ui::Application.Finalize();
        ui::Application.Initialize(std::make_unique<ui::SdlBackend>());
        ui::TForm& form = ShowGreenForm();
        std::vector<Segment> segments = OurSegments();
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_EQ(segments[0].bytes, 120u * 90u * 4u);
        EXPECT_TRUE(segments[0].removed);
        EXPECT_EQ(ScreenPixel(form.Handle(), 200 * scale, 150 * scale), kGreen);
        EXPECT_EQ(ScreenPixel(form.Handle(), 320 * scale - 1, 240 * scale - 1), kGreen);

        form.SetBounds(200, 150, 300, 200);
        form.PaintNow();
        segments = OurSegments();
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_EQ(segments[0].bytes, 300u * 200u * 4u);

        form.Hide();
        EXPECT_TRUE(OurSegments().empty());
        form.Show();
        EXPECT_EQ(ScreenPixel(form.Handle(), 500 * scale - 1, 350 * scale - 1), kGreen);
        EXPECT_EQ(OurSegments().size(), 1u);
        ui::Application.Finalize();
        EXPECT_TRUE(OurSegments().empty());
    }
}

// The main window's frame is made with the backend, so that its pages are mapped while the
// program starts: the first form of that size takes it, a first form of another size lets it
// go, and none is left behind.
TEST_F(RealForm, TheFrameMadeAheadServesOnlyAFirstFormOfItsSize) {
    const std::size_t shownBytes = 120u * 90u * 4u;
    const struct {
        const char* what;
        ui::TSize reserved;
        bool show;
        const char* scale;
    } cases[] = {
        {"the shown form's size", {120, 90}, true, "1"},
        {"the shown form's size, scaled", {120, 90}, true, "2"},
        {"another size", {64, 48}, true, "1"},
        {"no form shown", {120, 90}, false, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScaleSetting setting(c.scale);
        ui::Application.Finalize();
        ASSERT_TRUE(OurSegments().empty());
        ui::Application.Initialize(std::make_unique<ui::SdlBackend>(c.reserved));
        std::vector<Segment> segments = OurSegments();
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_EQ(segments[0].bytes, std::size_t(c.reserved.cx * c.reserved.cy * 4));
        EXPECT_TRUE(segments[0].removed);
        if (c.show) {
            ui::TForm& form = ShowGreenForm();
            const int scale = std::atoi(c.scale);
            EXPECT_EQ(ScreenPixel(form.Handle(), 200 * scale, 150 * scale), kGreen);
            EXPECT_EQ(ScreenPixel(form.Handle(), 320 * scale - 1, 240 * scale - 1), kGreen);
            segments = OurSegments();
            ASSERT_EQ(segments.size(), 1u);
            EXPECT_EQ(segments[0].bytes, shownBytes);
        }
    }
    ui::Application.Finalize();
    EXPECT_TRUE(OurSegments().empty());
}

// Where the server cannot read our memory, the frames stay on the heap and still arrive, and
// the frame made ahead for the first form goes; a window shown scaled up still gets the
// frame's own pixels, through the connection, and the server blows them up.
TEST_F(RealForm, FramesArriveWhenTheServerSharesNoMemory) {
    const struct {
        const char* what;
        Refusal refusal;
        const char* scale;
    } cases[] = {
        {"no shared-memory extension", Refusal::extension, "1"},
        {"the segment not attached", Refusal::attach, "1"},
        {"no shared-memory extension, scaled", Refusal::extension, "2"},
        {"the segment not attached, scaled", Refusal::attach, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScaleSetting setting(c.scale);
        const int scale = std::atoi(c.scale);
        ui::Application.Finalize();
        refusal = c.refusal;
        ui::Application.Initialize(std::make_unique<ui::SdlBackend>(ui::TSize{120, 90}));
        ui::TForm& form = ShowGreenForm();
        EXPECT_EQ(ScreenPixel(form.Handle(), 200 * scale, 150 * scale), kGreen);
        EXPECT_EQ(ScreenPixel(form.Handle(), 320 * scale - 1, 240 * scale - 1), kGreen);
        form.SetBounds(200, 150, 300, 200);
        form.PaintNow();
        EXPECT_EQ(ScreenPixel(form.Handle(), 500 * scale - 1, 350 * scale - 1), kGreen);
        EXPECT_TRUE(OurSegments().empty());
        refusal = Refusal::none;
    }
}

// What the window system loses of a window, the window gets back from its form's frame.
TEST_F(RealForm, AWindowCoveredOrUnmappedShowsItsFrameAgain) {
    ui::TForm& form = ShowGreenForm();
    ASSERT_TRUE(PumpUntil([&] { return form.Active(); }));
    ASSERT_EQ(ScreenPixel(form.Handle(), 250, 200), kGreen);

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GetWindowFromID(form.Handle()), &info));
    const Window window = info.info.x11.window;
    const int screen = DefaultScreen(display);
    const unsigned long coverColour = 0xFF00FF;
    struct Case {
        const char* what;
        std::function<void()> lose;
    };
    const Case cases[] = {
        {"covered by another window and uncovered",
         [&] {
             XSetWindowAttributes a{};
             a.override_redirect = True;
             a.background_pixel = coverColour;
             const Window cover = XCreateWindow(display, RootWindow(display, screen), 230, 180, 60,
                                                40, 0, CopyFromParent, InputOutput, CopyFromParent,
                                                CWOverrideRedirect | CWBackPixel, &a);
             XMapRaised(display, cover);
             XSync(display, False);
             XDestroyWindow(display, cover);
         }},
        {"unmapped and mapped again",
         [&] {
             XUnmapWindow(display, window);
             XSync(display, False);
             XMapWindow(display, window);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.lose();
        XSync(display, False);
        // The server keeps nothing of the window (no backing store): its pixels are lost
        // until the program puts them there again.
        EXPECT_NE(ScreenPixel(form.Handle(), 250, 200), kGreen);
        EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(form.Handle(), 250, 200) == kGreen; }));
        EXPECT_EQ(ScreenPixel(form.Handle(), 200, 150), kGreen);
        EXPECT_EQ(ScreenPixel(form.Handle(), 319, 239), kGreen);
    }
}

} // namespace
