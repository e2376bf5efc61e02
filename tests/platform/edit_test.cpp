// The edit field: typing with a length limit in UTF-16 units, the key press hook, a
// replaced window procedure, focus messages and the caret.

#include "HeadlessBackend.h"
#include "TApplication.h"
#include "TEdit.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui {
namespace {

class EditTest : public ::testing::Test {
protected:
    HeadlessSession session;
    HeadlessBackend& backend = session.Backend();
    TForm& form = Application.CreateForm<TForm>();
    TEdit edit{&form, "Edit1"};

    void SetUp() override {
        edit.SetParent(&form);
        edit.SetBounds(10, 10, 150, 20);
        form.Show();
        Pump();
        edit.SetFocus();
    }
    void Pump() {
        for (int i = 0; i < 3; ++i)
            Application.ProcessMessages();
    }
    void Type(const std::u16string& text) {
        backend.TypeText(text);
        Pump();
    }
};

TEST_F(EditTest, MaxLengthCountsUtf16UnitsAndNeverSplitsAPair) {
    const std::u16string clef = u"\U0001D11E"; // two UTF-16 units
    struct Case {
        const char* what;
        int maxLength;
        std::u16string typed;
        std::u16string expected;
    };
    const std::vector<Case> cases = {
        {"umlauts are one unit each", 5, u"Jörg Müller", u"Jörg "},
        {"a pair fits whole", 3, u"a" + clef, u"a" + clef},
        {"a pair that does not fit is left out", 3, u"ab" + clef + u"c", u"abc"},
        {"no limit", 0, u"Äöü" + clef, u"Äöü" + clef},
        {"an unpaired low half is dropped", 0,
         u"a\xDD1E"
         u"b",
         u"ab"},
    };
    for (const Case& c : cases) {
        edit.SetText(u"");
        edit.SetMaxLength(c.maxLength);
        Type(c.typed);
        EXPECT_EQ(edit.Text(), c.expected) << c.what;
    }
}

TEST_F(EditTest, BackspaceRemovesOneCharacterAndAWholePair) {
    Type(u"xy\U0001D11E");
    backend.PressKey(VK_BACK);
    Pump();
    EXPECT_EQ(edit.Text(), u"xy");
    backend.PressKey(VK_BACK);
    Pump();
    EXPECT_EQ(edit.Text(), u"x");
}

TEST_F(EditTest, FocusSelectsAllSoThatTypingReplacesTheText) {
    edit.SetText(u"Spieler");
    form.SetActiveControl(nullptr);
    edit.SetFocus();
    EXPECT_EQ(edit.SelLength(), 7);
    Type(u"Ab");
    EXPECT_EQ(edit.Text(), u"Ab");
}

TEST_F(EditTest, KeyPressMayChangeOrSwallowTheCharacterAndOnChangeFollows) {
    int changes = 0;
    edit.OnChange = [&](TObject*) { ++changes; };
    edit.OnKeyPress = [](TObject*, char16_t& k) {
        if (k == u'#')
            k = 0;
        else if (k == u'a')
            k = u'A';
    };
    Type(u"a#b");
    EXPECT_EQ(edit.Text(), u"Ab");
    EXPECT_EQ(changes, 2);
}

TEST_F(EditTest, ReplacedWindowProcSeesMessagesAndCallsThrough) {
    std::vector<std::uint32_t> seen;
    TWndMethod old = edit.WindowProc;
    edit.WindowProc = [&](TMessage& m) {
        old(m);
        seen.push_back(m.Msg);
        if (m.Msg == WM_SETFOCUS) {
            CreateCaret(&edit, 2, edit.ClientRect().bottom);
            ShowCaret(&edit);
        } else if (m.Msg == WM_KILLFOCUS) {
            HideCaret(&edit);
            DestroyCaret();
        }
    };
    form.SetActiveControl(nullptr);
    edit.SetFocus();
    Type(u"q");
    EXPECT_EQ(edit.Text(), u"q");
    form.SetActiveControl(nullptr);
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{WM_KILLFOCUS, WM_SETFOCUS, WM_CHAR, WM_KILLFOCUS}))
        << "the first kill-focus comes from clearing the focus set in SetUp";
}

TEST_F(EditTest, TheFocusedFieldLosesAndRegainsTheFocusWithItsWindow) {
    std::vector<std::uint32_t> seen;
    TWndMethod old = edit.WindowProc;
    edit.WindowProc = [&](TMessage& m) {
        if (m.Msg == WM_SETFOCUS || m.Msg == WM_KILLFOCUS)
            seen.push_back(m.Msg);
        old(m);
    };
    auto& other = Application.CreateForm<TForm>();
    other.SetBounds(500, 0, 100, 100);
    other.Show();
    Pump();
    EXPECT_FALSE(edit.Focused());
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{WM_KILLFOCUS}));
    // Typing now goes to the other window, not into the field.
    Type(u"x");
    EXPECT_EQ(edit.Text(), u"");
    backend.Click({form.Left() + 5, form.Top() + 150});
    Pump();
    EXPECT_TRUE(edit.Focused());
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{WM_KILLFOCUS, WM_SETFOCUS}));
    Type(u"y");
    EXPECT_EQ(edit.Text(), u"y");
}

TEST_F(EditTest, CaretBlinksWithTheBlinkTimeAndInvertsTheFieldPixels) {
    const TPoint caretAt{form.ClientOrigin().x + 10 + 1, form.ClientOrigin().y + 10 + 5};
    auto caretPixel = [&] {
        const auto* w = backend.Find(form.Handle());
        return w->pixels.Pixel(caretAt.x - w->bounds.left, caretAt.y - w->bounds.top);
    };
    SetCaretBlinkTime(250);
    EXPECT_EQ(GetCaretBlinkTime(), 250u);
    form.SetActiveControl(nullptr);
    Pump();
    EXPECT_EQ(caretPixel(), clWhite);
    edit.SetFocus();
    Pump();
    EXPECT_EQ(caretPixel(), clBlack);
    std::vector<TColor> phases;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t end = GetTickCount() + 250;
        while (std::int32_t(GetTickCount() - end) < 0)
            Application.ProcessMessages();
        phases.push_back(caretPixel());
    }
    EXPECT_EQ(phases, (std::vector<TColor>{clWhite, clBlack, clWhite, clBlack}));
    SetCaretBlinkTime(530);
}

} // namespace
} // namespace ui
