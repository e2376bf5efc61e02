// The best list's name entry in a real X server, run under a window manager: after a won game
// the list opens with the name field focused, typed keys reach it, and a click on the main
// window hands the focus straight back to the list, as the main window's activation does.

#include "EmbeddedResources.h"
#include "bestlist/Unit2.h"
#include "common/Common.h"
#include "controls/PictBtn.h"
#include "dialogs/Unit4.h"
#include "game/Unit1.h"
#include "game/Windows.h"
#include "platform/forms/TApplication.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

// X11 last: its macros (None, Bool, Status) break the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

class NameEntry : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs an X display";
        }
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        // The forms as start-up makes them, the files in the private home of the test.
        ui::SetResourceTable(EmbeddedResources());
        ui::Application.Initialize(std::make_unique<ui::SdlBackend>(ui::TSize{1152, 677}));
        resetProgramState();
        createWindows();
        Form1->SetCaption(u"Skarnvolder \u00A0");
        Form1->Show();
        ASSERT_TRUE(PumpUntil([] { return Form1->AlphaBlendValue() == 255; }, 5000));
    }
    void TearDown() override {
        if (ui::Application.HasBackend()) {
            ui::Application.Finalize();
        }
        forgetWindows();
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }

    bool PumpUntil(const std::function<bool()>& done, std::uint32_t ms = 3000) {
        const std::uint32_t until = SDL_GetTicks() + ms;
        while (!done()) {
            if (SDL_GetTicks() > until) {
                return false;
            }
            ui::Application.HandleMessage(20);
        }
        return true;
    }

    // Runs xdotool while the program goes on handling its messages.
    void Xdotool(const std::string& args) {
        const std::string command = "xdotool " + args + " &";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    void ClickAt(ui::TPoint screen) {
        Xdotool("mousemove --sync " + std::to_string(screen.x) + " " + std::to_string(screen.y) +
                " click 1");
    }
    void ClickOn(const ui::TControl& c) {
        ClickAt(c.ClientToScreen({c.Width() / 2, c.Height() / 2}));
    }

    Window XWindowOf(const ui::TForm& form) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        SDL_Window* w = SDL_GetWindowFromID(form.Handle());
        return w != nullptr && SDL_GetWindowWMInfo(w, &info) ? info.info.x11.window : 0;
    }
    bool HasFocus(const ui::TForm& form) {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        return focus == XWindowOf(form);
    }

    Display* display = nullptr;
};

TEST_F(NameEntry, TheNameFieldKeepsTheKeyboardWhileTheListIsOpen) {
    // A won game: all ten caught with 12 shots, the best time shown.
    unit1.lastCartridge = 2;
    unit1.lastGrum = -1;
    unit1.gameOver = true;
    unit1.bestTime = 321;
    unit1.resultWaiting = true;
    Form1->Label3->SetCaption(u"321 ms");
    Form1->huf->Show();
    Form1->liststelle();
    ClickOn(*Form1->liste);
    ASSERT_TRUE(PumpUntil([] { return Form2->Visible() && Form2->Edit1->Visible(); }));
    ASSERT_TRUE(PumpUntil([&] { return HasFocus(*Form2); })) << "the list never got the focus";

    Xdotool("type --delay 30 hans");
    EXPECT_TRUE(PumpUntil([] { return Form2->Edit1->Text() == u"Hans"; }))
        << "typed: " << std::string(Form2->Edit1->Text().begin(), Form2->Edit1->Text().end());

    // A click on the main window, where the list does not cover it, activates the main
    // window, which brings the list back in front.
    const ui::TRect list = Form2->BoundsRect();
    std::optional<ui::TPoint> uncovered;
    for (const ui::TPoint client : {ui::TPoint{5, 5}, {5, 660}, {1140, 660}, {1140, 5}}) {
        const ui::TPoint p = Form1->ClientToScreen(client);
        if (!list.Contains(p)) {
            uncovered = p;
            break;
        }
    }
    ASSERT_TRUE(uncovered) << "the list covers every corner of the main window";
    ClickAt(*uncovered);
    ASSERT_TRUE(PumpUntil([] { return Form1->Active(); }) || Form2->Active());
    ASSERT_TRUE(PumpUntil([&] { return HasFocus(*Form2) && Form2->Active(); }))
        << "the focus stayed away from the list";
    // The field keeps its caret on getting the focus back: the next key goes on the name.
    Xdotool("type --delay 30 i");
    EXPECT_TRUE(PumpUntil([] { return Form2->Edit1->Text() == u"Hansi"; }))
        << "typed: " << std::string(Form2->Edit1->Text().begin(), Form2->Edit1->Text().end());
}

} // namespace
