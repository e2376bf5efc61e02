// The difficulty dialog as the player meets it: opened from the main window's "Grad" button,
// driven through the headless backend's mouse, and confirmed with its ok button.

#include "../app/support/PrivateHome.h"
#include "EmbeddedResources.h"
#include "bestlist/Unit2.h"
#include "common/Common.h"
#include "controls/Check.h"
#include "controls/PictBtn.h"
#include "dialogs/Unit4.h"
#include "dialogs/Unit4Components.h"
#include "game/Unit1.h"
#include "game/Windows.h"
#include "platform/base/Utf.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TScreen.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/shell/TIniFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The three windows as start-up creates them, in a private home, on a fresh backend.
class LevelDialog : public ::testing::Test {
protected:
    LevelDialog() {
        ui::SetResourceTable(EmbeddedResources());
        resetProgramState();
        createWindows();
    }
    ~LevelDialog() override { forgetWindows(); }

    ui::HeadlessBackend& backend() { return session.Backend(); }
    std::string settingsFile() const { return home.Home() + "VQ2640.grm"; }

    void runFor(std::uint32_t ms) {
        const std::uint32_t until = backend().Now() + ms;
        while (std::int32_t(backend().Now() - until) < 0) {
            ui::Application.ProcessMessages();
        }
    }

    // Shows the main window (which reads the stored level), waits for its fade-in and
    // clicks its "Grad" button.
    void openFromMainWindow() {
        if (!Form1->Visible()) {
            Form1->Show();
            runFor(1000);
        }
        clickAt(*Form1, centreOf(*Form1->grad));
        ASSERT_TRUE(Form4->Visible());
    }

    static ui::TPoint centreOf(const ui::TControl& c) {
        const ui::TPoint o = c.OriginInForm();
        return {o.x + c.Width() / 2, o.y + c.Height() / 2};
    }
    void clickAt(ui::TForm& form, ui::TPoint client,
                 ui::TMouseButton button = ui::TMouseButton::mbLeft) {
        backend().Click(form.ClientToScreen(client), button);
        runFor(5);
    }

    std::size_t sounds() { return backend().Sounds().size(); }
    // Click sounds (asynchronous "kar") played since the mark.
    int clicksSince(std::size_t mark) {
        const auto& all = backend().Sounds();
        return int(std::count_if(all.begin() + std::ptrdiff_t(mark), all.end(), [](const auto& s) {
            std::string n = s.name;
            std::transform(n.begin(), n.end(), n.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            return n == "kar" && !s.sync;
        }));
    }

    int checkedBox() const {
        const TCheck* boxes[] = {Form4->Check1, Form4->Check2, Form4->Check3};
        int found = 0;
        for (int i = 0; i < 3; ++i) {
            if (boxes[i]->Checked()) {
                EXPECT_EQ(found, 0) << "more than one box is checked";
                found = i + 1;
            }
        }
        return found;
    }

    PrivateHome home;
    ui::HeadlessSession session;
};

TEST_F(LevelDialog, CreationLaysTheWindowOutAroundItsPicture) {
    // Stored checked, and still the one checked box after the group has formed.
    EXPECT_EQ(checkedBox(), 1);
    EXPECT_FALSE(Form4->Visible());

    const struct {
        const char* name;
        const ui::TControl* control;
        ui::TRect bounds;
    } layout[] = {
        {"Image1", Form4->Image1.get(), ui::Bounds(5, 5, 384, 298)},
        {"ok", Form4->ok.get(), ui::Bounds(163, 268, 67, 30)},
        {"Check1", Form4->Check1, ui::Bounds(155, 84, 12, 12)},
        {"Check2", Form4->Check2, ui::Bounds(155, 113, 12, 12)},
        {"Check3", Form4->Check3, ui::Bounds(155, 142, 12, 12)},
    };
    for (const auto& c : layout) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->BoundsRect(), c.bounds);
        EXPECT_EQ(c.control->Parent(), Form4);
    }
    EXPECT_EQ(Form4->ClientWidth(), 394);
    EXPECT_EQ(Form4->ClientHeight(), 308);
    EXPECT_EQ(unit4.wordRect1, (ui::TRect{162, 75, 259, 94}));
    EXPECT_EQ(unit4.wordRect2, (ui::TRect{162, 104, 259, 123}));
    EXPECT_EQ(unit4.wordRect3, (ui::TRect{162, 133, 259, 152}));

    // The window's controls, bottom-up, are the table's rows (the windowed button above the
    // picture and the boxes).
    std::vector<std::string> graphic;
    std::vector<std::string> windowed;
    for (const Component& row : designedComponents(*Form4)) {
        EXPECT_EQ(row.parent, Form4);
        (row.control().IsWindowed() ? windowed : graphic).push_back(row.control().Name());
    }
    graphic.insert(graphic.end(), windowed.begin(), windowed.end());
    std::vector<std::string> children;
    for (const ui::TControl* c : Form4->Controls()) {
        children.push_back(c->Name());
    }
    EXPECT_EQ(children, graphic);

    openFromMainWindow();
    // Centred on the 1280 x 800 screen, without a border, in front of the main window.
    const auto* window = backend().Find(Form4->Handle());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->bounds, ui::Bounds(443, 246, 394, 308));
    EXPECT_EQ(backend().ActiveWindow(), Form4->Handle());
    // Only the frame around the picture shows the form's light blue.
    EXPECT_EQ(backend().PixelAt(Form4->Handle(), 2, 150), ui::RGB(133, 159, 250));
    EXPECT_NE(backend().PixelAt(Form4->Handle(), 6, 150), ui::RGB(133, 159, 250));
}

// Every press is scripted as a drag (press, move, release), so that the table also shows
// where the window follows the mouse and where it must not.
TEST_F(LevelDialog, WordsAndBoxesChooseTheLevelAndTheBackgroundDragsTheWindow) {
    openFromMainWindow();
    const auto L = ui::TMouseButton::mbLeft;
    const auto R = ui::TMouseButton::mbRight;
    // Image1's origin lies at (5, 5) of the form: a word's point in form coordinates is its
    // point in the picture plus 5.
    const struct {
        const char* name;
        int startBox;  // checked before the press
        ui::TPoint at; // form client coordinates
        ui::TMouseButton button;
        int checked;
        int clicks;
        bool drags;
    } cases[] = {
        {"word of an unchecked box", 1, {5 + 210, 5 + 113}, L, 2, 1, false},
        {"third word", 1, {5 + 240, 5 + 140}, L, 3, 1, false},
        {"word of the checked box", 1, {5 + 200, 5 + 84}, L, 1, 0, false},
        {"first pixel of a word", 2, {5 + 162, 5 + 75}, L, 1, 1, false},
        {"last pixel of a word", 2, {5 + 258, 5 + 93}, L, 1, 1, false},
        {"unchecked box", 1, {160, 146}, L, 3, 1, false},
        {"checked box", 2, {160, 118}, L, 2, 1, false},
        {"right press on a box", 1, {160, 118}, R, 1, 1, false},
        {"right press on a word", 1, {5 + 210, 5 + 113}, R, 1, 0, false},
        {"right press on the heading", 1, {195, 25}, R, 1, 0, false},
        {"just left of a word, above its box", 1, {5 + 161, 5 + 105}, L, 1, 0, true},
        {"just below a word", 1, {5 + 210, 5 + 123}, L, 1, 0, true},
        {"heading", 2, {195, 25}, L, 2, 0, true},
        {"frame left of the boxes", 1, {2, 150}, L, 1, 0, true},
        {"frame above a word", 1, {200, 2}, L, 1, 0, true},
    };
    TCheck* boxes[] = {Form4->Check1, Form4->Check2, Form4->Check3};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes[c.startBox - 1]->SetChecked(true);
        const ui::TRect before = backend().Find(Form4->Handle())->bounds;
        const std::size_t mark = sounds();
        const ui::TPoint from = Form4->ClientToScreen(c.at);
        backend().MoveMouse(from);
        backend().Press(c.button);
        backend().After(5, [&] { backend().MoveMouse({from.x - 40, from.y - 20}); });
        backend().After(10, [&] { backend().Release(c.button); });
        runFor(30);

        EXPECT_EQ(checkedBox(), c.checked);
        EXPECT_EQ(clicksSince(mark), c.clicks);
        const ui::TRect after = backend().Find(Form4->Handle())->bounds;
        EXPECT_EQ(after, c.drags ? before.Offset(-40, -20) : before);
        // Back to where it was, so that every case starts from the same place.
        if (after != before) {
            Form4->SetBounds(before.left, before.top, before.Width(), before.Height());
            runFor(5);
        }
    }
}

TEST_F(LevelDialog, TheHandShowsExactlyOverTheWordsBoxesAndButton) {
    openFromMainWindow();
    const struct {
        const char* name;
        ui::TPoint at; // form client coordinates
        int cursor;
    } cases[] = {
        {"first column of the first word", {5 + 162, 5 + 80}, 66},
        {"last column of the first word", {5 + 258, 5 + 80}, 66},
        {"left of the first word, above its box", {5 + 161, 5 + 76}, 50},
        {"right of the first word", {5 + 259, 5 + 80}, 50},
        {"top row of the third word", {5 + 200, 5 + 133}, 66},
        {"bottom row of the first word", {5 + 200, 5 + 93}, 66},
        {"row below the first word", {5 + 200, 5 + 94}, 50},
        {"row above the third word", {5 + 200, 5 + 132}, 50},
        {"heading", {195, 25}, 50},
        {"box", {160, 118}, 66},
        {"ok", {196, 283}, 66},
        {"frame", {2, 150}, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend().MoveMouse(Form4->ClientToScreen(c.at));
        runFor(5);
        EXPECT_EQ(backend().CursorShown().handle, ui::Screen.Cursors(c.cursor));
    }
}

TEST_F(LevelDialog, OkPutsTheProgramIntoTheChosenLevelAndStoresIt) {
    const struct {
        const char* name;
        int box;
        std::u16string stufe;
        int showTime;
        std::u16string label;
    } cases[] = {
        {"leichter", 2, u"L", 1305, u"leicht"},
        {"schwerer", 3, u"S", 831, u"schwer"},
        {"normal", 1, u"", 953, u"normal"},
        // Unchanged: the file is written again and the label centred again.
        {"normal once more", 1, u"", 953, u"normal"},
    };
    TCheck* boxes[] = {Form4->Check1, Form4->Check2, Form4->Check3};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(settingsFile());
        openFromMainWindow();
        EXPECT_FALSE(Form1->grad->Enabled());
        clickAt(*Form4, centreOf(*boxes[c.box - 1]));
        Form1->Label5->SetLeft(0);
        const std::size_t mark = sounds();

        clickAt(*Form4, centreOf(*Form4->ok));

        EXPECT_EQ(clicksSince(mark), 1);
        EXPECT_FALSE(Form4->Visible());
        EXPECT_EQ(common.stufe, c.stufe);
        EXPECT_EQ(common.showTime, c.showTime);
        const ui::TLabel& label = *Form1->Label5;
        EXPECT_EQ(label.Caption(), c.label);
        EXPECT_TRUE(label.Visible());
        // Centred in the side strip at the width of its new text.
        const int stripCentre2 = unit1.sideLeft + Form1->ClientWidth();
        EXPECT_LE(std::abs(2 * label.Left() + label.Width() - stripCentre2), 1);
        EXPECT_TRUE(Form1->einmal->Visible());
        for (const TPictBtn* b :
             {Form1->liste.get(), Form1->start.get(), Form1->ok.get(), Form1->grad.get()}) {
            EXPECT_TRUE(b->Enabled()) << b->Name();
        }
        // Written, also for normal, where the key stays with an empty value.
        ASSERT_TRUE(std::filesystem::exists(settingsFile()));
        const ui::TIniFile file(settingsFile());
        EXPECT_EQ(file.ReadString(u"schw", u"stufe", u"missing"), c.stufe);
    }
}

// A write that fails (here: the documents folder is gone) is reported, and the main window
// comes back as after a stored choice, in the level chosen; the next confirmation writes.
TEST_F(LevelDialog, AFailedWriteIsReportedAndTheMainWindowComesBack) {
    const std::string folder = home.Home() + "Dokumente/";
    common.settingsPath = ui::FromUtf8(folder + "VQ2640.grm");
    openFromMainWindow();
    clickAt(*Form4, centreOf(*Form4->Check3));
    Form1->Label5->SetLeft(0);

    clickAt(*Form4, centreOf(*Form4->ok));

    ASSERT_EQ(backend().MessageBoxes().size(), 1u);
    EXPECT_NE(backend().MessageBoxes()[0].text.find(u"VQ2640.grm kann nicht geschrieben werden"),
              std::u16string::npos);
    EXPECT_FALSE(Form4->Visible());
    EXPECT_EQ(common.stufe, u"S");
    EXPECT_EQ(common.showTime, 831);
    const ui::TLabel& label = *Form1->Label5;
    EXPECT_EQ(label.Caption(), u"schwer");
    EXPECT_TRUE(label.Visible());
    EXPECT_LE(std::abs(2 * label.Left() + label.Width() - unit1.sideLeft - Form1->ClientWidth()),
              1);
    EXPECT_TRUE(Form1->einmal->Visible());
    for (const TPictBtn* b :
         {Form1->liste.get(), Form1->start.get(), Form1->ok.get(), Form1->grad.get()}) {
        EXPECT_TRUE(b->Enabled()) << b->Name();
    }

    std::filesystem::create_directory(folder);
    openFromMainWindow();
    clickAt(*Form4, centreOf(*Form4->ok));
    EXPECT_EQ(backend().MessageBoxes().size(), 1u);
    EXPECT_EQ(ui::TIniFile(folder + "VQ2640.grm").ReadString(u"schw", u"stufe", u"missing"), u"S");
}

} // namespace
