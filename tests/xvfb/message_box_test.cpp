// The warning box on the SDL backend in a real X server: a window of the program's own, kept
// above its owner by the transient-for hint and centred over it, while the owner goes on
// repainting; a click on the owner does not get through, and Return typed with xdotool
// confirms it.

#include "platform/forms/TApplication.h"
#include "platform/forms/TTimer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/shell/Shell.h"

#include <SDL.h>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

// X11 last: its macros (None, Bool, Status) break the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

Window XWindowOf(ui::WindowId id) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w == nullptr || !SDL_GetWindowWMInfo(w, &info)) {
        return 0;
    }
    XSync(info.info.x11.display, False);
    return info.info.x11.window;
}

class RealBox : public ::testing::Test {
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

    std::uint32_t ScreenPixel(ui::WindowId shownBy, int x, int y) {
        XWindowOf(shownBy);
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

    Display* display = nullptr;
};

TEST_F(RealBox, StandsOverItsOwnerWhichRepaintsAndReturnConfirmsIt) {
    auto& owner = ui::Application.CreateForm<ui::TForm>();
    owner.SetBounds(100, 80, 600, 400);
    owner.SetColor(ui::RGB(133, 159, 250));
    int ownerPresses = 0;
    owner.OnMouseDown = [&](ui::TObject*, ui::TMouseButton, ui::TShiftState, int, int) {
        ++ownerPresses;
    };
    owner.Show();
    const std::uint32_t until = SDL_GetTicks() + 2000;
    while (!owner.Active() && SDL_GetTicks() < until) {
        ui::Application.HandleMessage();
    }
    ASSERT_TRUE(owner.Active());

    // While the box is up the owner changes its colour; the screen must show the change.
    ui::TTimer recolour(&owner);
    recolour.SetInterval(300);
    recolour.OnTimer = [&](ui::TObject*) {
        recolour.SetInterval(0);
        owner.SetColor(ui::RGB(200, 40, 10));
        owner.InvalidateRect(owner.ClientRect());
    };
    std::uint32_t ownerPixel = 0;
    ui::TTimer sample(&owner);
    sample.SetInterval(900);
    sample.OnTimer = [&](ui::TObject*) {
        sample.SetInterval(0);
        ownerPixel = ScreenPixel(owner.Handle(), 110, 90);
    };

    // From outside, once the box is up: note its geometry and owner hint, click the owner's
    // corner away from the box, then type Return into the box.
    const std::string home = std::getenv("HOME");
    const std::string found = home + "/box.txt";
    const std::string script =
        "(for i in $(seq 100); do "
        "w=$(xwininfo -root -tree | awk '/\"ACHTUNG\"/ {print $1}'); "
        "[ -n \"$w\" ] && break; sleep 0.1; done; "
        "xwininfo -id $w | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} "
        "/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}' > " +
        found + "; xprop -id $w WM_TRANSIENT_FOR | awk '{print $NF}' >> " + found +
        "; sleep 1; xdotool mousemove --sync 105 85 click 1; sleep 0.3; "
        "xdotool windowfocus --sync $w key Return) >/dev/null 2>&1 &";
    ASSERT_EQ(std::system(script.c_str()), 0);
    ui::MessageBox(&owner, u"Fehlerhafte Daten\r\r\nzur\u00FCckgesetzt", u"ACHTUNG");

    std::ifstream in(found);
    int x = 0, y = 0, w = 0, h = 0;
    std::string transientFor;
    in >> x >> y >> w >> h >> transientFor;
    ASSERT_GT(w, 0) << "the box was never seen";
    EXPECT_EQ(x, 100 + (600 - w) / 2);
    EXPECT_EQ(y, 80 + (400 - h) / 2);
    std::ostringstream ownerId;
    ownerId << "0x" << std::hex << XWindowOf(owner.Handle());
    EXPECT_EQ(transientFor, ownerId.str());
    EXPECT_EQ(ownerPixel, 0xC8280Au) << "the owner was not repainted while the box was up";
    EXPECT_EQ(ownerPresses, 0) << "a click on the owner got through";
    EXPECT_EQ(std::system("xwininfo -root -tree | grep -q '\"ACHTUNG\"'"), 256)
        << "still shown after it returned";
}

} // namespace
