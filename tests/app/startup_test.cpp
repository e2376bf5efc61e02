// The program's start-up on the headless backend: the single-instance rule, the screen gate
// with the notice window, the three game windows in their order, and the guard released at
// the end. Each test runs the whole program body with scripted input.

#include "app/Startup.h"
#include "bestlist/Unit2.h"
#include "common/Common.h"
#include "dialogs/Unit4.h"
#include "game/Unit1.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TScreen.h"
#include "platform/shell/Shell.h"
#include "support/PrivateHome.h"
#include "support/SharedBackend.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using ui::HeadlessBackend;
using ui::TPoint;

const std::u16string mutexName = u"U884-Tads-5I3EOS6IY9124O8821Y55";
const std::u16string mainCaption = u"Skarnvolder \u00A0";

class Startup : public ::testing::Test {
protected:
    Startup() : backend(std::make_shared<HeadlessBackend>()) {}

    // Runs the program body; `script` runs once the program has been up for a second.
    int Run(ui::TSize screen, std::function<void()> script) {
        backend->SetScreenSize(screen);
        scriptRan = false;
        backend->After(1000, [this, script = std::move(script)] {
            scriptRan = true;
            script();
        });
        // A window that fails to close must fail the test, not hang it.
        backend->After(60000, [] {
            ADD_FAILURE() << "the program was still running after a minute";
            ui::Application.Terminate();
        });
        return StartProgram(std::make_unique<SharedBackend>(backend));
    }

    std::vector<const HeadlessBackend::Window*> Visible() const {
        std::vector<const HeadlessBackend::Window*> shown;
        for (ui::WindowId id : backend->Windows()) {
            if (const auto* w = backend->Find(id); w && w->visible) {
                shown.push_back(w);
            }
        }
        return shown;
    }

    void Key(std::uint16_t vk) { backend->PressKey(vk); }

    static bool GuardFree() { return !ui::NamedMutex(mutexName).AlreadyExists(); }

    PrivateHome home;
    std::shared_ptr<HeadlessBackend> backend;
    bool scriptRan = false;
};

TEST_F(Startup, ScreenGateChoosesBetweenGameAndNotice) {
    const struct {
        ui::TSize screen;
        bool game;
    } cases[] = {
        {{1152, 677}, true},  {{1280, 800}, true},  {{1151, 677}, false},
        {{1152, 676}, false}, {{1151, 900}, false}, {{1920, 676}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.cx) + "x" + std::to_string(c.screen.cy));
        backend = std::make_shared<HeadlessBackend>();
        std::vector<const HeadlessBackend::Window*> shown;
        std::vector<std::u16string> titles;
        const int code = Run(c.screen, [&] {
            for (const auto* w : Visible()) {
                titles.push_back(w->title);
            }
            shown = Visible();
            ASSERT_EQ(shown.size(), 1u);
            const ui::TRect b = shown[0]->bounds;
            if (c.game) {
                EXPECT_EQ(shown[0]->title, mainCaption);
                EXPECT_EQ(b,
                          ui::Bounds((c.screen.cx - 1152) / 2, (c.screen.cy - 677) / 2, 1152, 677));
            } else {
                EXPECT_EQ(shown[0]->title, u"FEHLER");
                EXPECT_EQ(b,
                          ui::Bounds((c.screen.cx - 418) / 2, (c.screen.cy - 216) / 2, 418, 216));
                EXPECT_TRUE(shown[0]->topmost);
                EXPECT_EQ(shown[0]->owner, 0u);
                // The notice path makes no other window and registers no hand cursor.
                EXPECT_EQ(backend->Windows().size(), 1u);
                EXPECT_FALSE(ui::Screen.Cursors(66));
                EXPECT_EQ(Form1, nullptr);
            }
            Key(ui::VK_ESCAPE);
        });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(scriptRan);
        EXPECT_EQ(titles.size(), 1u);
        EXPECT_TRUE(GuardFree());
        EXPECT_TRUE(Visible().empty());
        EXPECT_FALSE(ui::Application.HasBackend());
    }
}

TEST_F(Startup, GameWindowsAreCreatedInOrderWithTheMainCaption) {
    std::vector<std::string> owned;
    Run({1280, 800}, [&] {
        for (int i = 0; i < ui::Application.ComponentCount(); ++i) {
            owned.push_back(ui::Application.Components(i)->Name());
        }
        EXPECT_EQ(ui::Application.MainForm(), Form1);
        EXPECT_EQ(Form1->Caption(), mainCaption);
        EXPECT_EQ(ui::Application.Title(), u"Skarnvolder");
        EXPECT_FALSE(Form2->Visible());
        EXPECT_FALSE(Form4->Visible());
        // The main window's show handler has read the level.
        EXPECT_EQ(common.showTime, 953);
        EXPECT_FALSE(GuardFree());
        Key(ui::VK_ESCAPE);
    });
    EXPECT_TRUE(scriptRan);
    const std::vector<std::string> expected = {"Form1", "Form2", "Form4"};
    EXPECT_EQ(owned, expected);
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(Form2, nullptr);
    EXPECT_EQ(Form4, nullptr);
    EXPECT_TRUE(GuardFree());
}

TEST_F(Startup, ASecondCopyBringsTheFirstBackAndShowsNothing) {
    const struct {
        const char* name;
        std::u16string title;
        bool iconic;
        std::vector<std::string> actions;
    } cases[] = {
        {"minimised", mainCaption, true, {"restore", "activate"}},
        {"normal", mainCaption, false, {"activate"}},
        // Only the caption counts, not the bare title.
        {"bare title", u"Skarnvolder", true, {"activate"}},
    };
    const ui::NamedMutex first(mutexName);
    ASSERT_TRUE(first.Valid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend = std::make_shared<HeadlessBackend>();
        const ui::ForeignWindow other = backend->AddForeignWindow(c.title, c.iconic);
        const bool found = c.title == mainCaption;
        EXPECT_EQ(Run({1280, 800}, [] {}), 0);
        EXPECT_FALSE(scriptRan) << "the second copy ran a message loop";
        std::vector<std::string> actions;
        for (const auto& record : backend->ForeignLog()) {
            actions.push_back(record.action);
            EXPECT_EQ(record.window, found ? other : 0u);
        }
        EXPECT_EQ(actions, c.actions);
        EXPECT_TRUE(backend->Windows().empty());
        EXPECT_FALSE(ui::Application.HasBackend());
        EXPECT_FALSE(GuardFree());
    }
}

// The guard lives in a folder only on Linux; Windows keeps the mutex in the session.
#ifndef _WIN32
TEST_F(Startup, WithoutAGuardTheProgramRunsAsTheFirstCopy) {
    // No runtime folder and no cache folder to keep the lock in.
    const std::string cache = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
    ::setenv("XDG_RUNTIME_DIR", "/nonexistent/run", 1);
    ::setenv("XDG_CACHE_HOME", "/nonexistent/cache", 1);
    ASSERT_FALSE(ui::NamedMutex(mutexName).Valid());
    std::u16string shown;
    Run({1280, 800}, [&] {
        if (const auto visible = Visible(); visible.size() == 1) {
            shown = visible[0]->title;
        }
        Key(ui::VK_ESCAPE);
    });
    if (cache.empty()) {
        ::unsetenv("XDG_CACHE_HOME");
    } else {
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    }
    EXPECT_TRUE(scriptRan);
    EXPECT_EQ(shown, mainCaption);
}
#endif

class Notice : public Startup {
protected:
    // Client point of the notice window on a 1151 x 900 screen, in screen coordinates.
    static TPoint At(int x, int y) { return {(1151 - 418) / 2 + x, (900 - 216) / 2 + y}; }
    const HeadlessBackend::Window* Window() const {
        const auto shown = Visible();
        return shown.size() == 1 && shown[0]->title == u"FEHLER" ? shown[0] : nullptr;
    }
};

TEST_F(Notice, EnterEscapeAndOkCloseItOtherKeysDoNot) {
    const struct {
        const char* name;
        std::function<void(HeadlessBackend&)> act;
        bool closes;
    } cases[] = {
        {"Enter", [](HeadlessBackend& b) { b.PressKey(ui::VK_RETURN); }, true},
        {"Escape", [](HeadlessBackend& b) { b.PressKey(ui::VK_ESCAPE); }, true},
        {"ok", [](HeadlessBackend& b) { b.Click(At(172 + 37, 162 + 16)); }, true},
        {"letter", [](HeadlessBackend& b) { b.PressKey('A'), b.Type(u'a'); }, false},
        {"space", [](HeadlessBackend& b) { b.PressKey(' '), b.Type(u' '); }, false},
        {"click beside ok", [](HeadlessBackend& b) { b.Click(At(100, 170)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend = std::make_shared<HeadlessBackend>();
        // Still open half a second later; a closed notice ends the program before that.
        bool openAfter = false;
        Run({1151, 900}, [&] {
            ASSERT_NE(Window(), nullptr);
            c.act(*backend);
            backend->After(500, [&] {
                openAfter = Window() != nullptr;
                backend->PressKey(ui::VK_ESCAPE);
            });
        });
        EXPECT_TRUE(scriptRan);
        EXPECT_EQ(openAfter, !c.closes);
        EXPECT_TRUE(GuardFree());
    }
}

TEST_F(Notice, ShowsItsFramePicturesAndButtonInPlace) {
    Run({1151, 900}, [&] {
        const auto* w = Window();
        ASSERT_NE(w, nullptr);
        const ui::TColor red = ui::RGB(255, 0, 0);
        const ui::TColor pink = ui::RGB(255, 128, 128);
        // The three-pixel frame along every edge, the window colour just inside it.
        for (TPoint p :
             {TPoint{0, 0}, TPoint{2, 2}, TPoint{417, 215}, TPoint{415, 213}, TPoint{208, 0},
              TPoint{208, 2}, TPoint{0, 108}, TPoint{417, 108}, TPoint{208, 215}}) {
            EXPECT_EQ(backend->PixelAt(w->id, p.x, p.y), red) << p.x << "," << p.y;
        }
        // Also at the corners of the title picture and of ok, which are their key colours.
        for (TPoint p : {TPoint{3, 3}, TPoint{414, 212}, TPoint{208, 3}, TPoint{3, 108},
                         TPoint{142, 13}, TPoint{274, 86}, TPoint{172, 162}, TPoint{245, 194}}) {
            EXPECT_EQ(backend->PixelAt(w->id, p.x, p.y), pink) << p.x << "," << p.y;
        }

        ui::TComponent* form = ui::Application.FindComponent("Form3");
        ASSERT_NE(form, nullptr);
        const struct {
            const char* name;
            ui::TRect bounds;
        } placed[] = {
            {"Image1", ui::Bounds(142, 13, 133, 74)},
            {"Image2", ui::Bounds(32, 98, 353, 50)},
            {"ok", ui::Bounds(172, 162, 74, 33)},
        };
        for (const auto& p : placed) {
            auto* control = dynamic_cast<ui::TControl*>(form->FindComponent(p.name));
            ASSERT_NE(control, nullptr) << p.name;
            EXPECT_EQ(control->BoundsRect(), p.bounds) << p.name;
        }
        // Over ok the pointer stays the system arrow: cursor 66 is never registered here.
        backend->MoveMouse(At(172 + 37, 162 + 16));
        backend->After(100, [&] {
            EXPECT_EQ(backend->CursorShown().handle, nullptr);
            EXPECT_FALSE(backend->CursorShown().hidden);
            backend->PressKey(ui::VK_RETURN);
        });
    });
    EXPECT_TRUE(scriptRan);
    EXPECT_TRUE(Visible().empty());
}

} // namespace
