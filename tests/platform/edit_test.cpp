// The edit field: typing with a length limit in UTF-16 units, the key press hook, a
// replaced window procedure, focus messages and the caret; selecting by keys and mouse,
// the clipboard and the primary selection, and a paste filtered as typing is.

#include "platform/forms/TApplication.h"
#include "platform/forms/TEdit.h"
#include "platform/headless/HeadlessBackend.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui {
namespace {

// Members are built in the order written and destroyed in reverse, so the session must stay first:
// the backend reference comes from it, and the field is gone before the session ends.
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
    // Three rounds, so that messages posted while others are handled get a turn before a test
    // looks at the result.
    void Pump() {
        for (int i = 0; i < 3; ++i) {
            Application.ProcessMessages();
        }
    }
    void Type(const std::u16string& text) {
        backend.TypeText(text);
        Pump();
    }
    void Key(std::uint16_t vk, TShiftState shift = {}) {
        backend.PressKey(vk, shift);
        Pump();
    }
};

constexpr std::uint16_t VK_END = 35;
constexpr std::uint16_t VK_HOME = 36;
constexpr std::uint16_t VK_INSERT = 45;
constexpr TShiftState kShift{TShiftState::ssShift};
constexpr TShiftState kCtrl{TShiftState::ssCtrl};

// A field in a fixed-pitch face, 12 pixels a character, whose text starts 1 pixel in.
class EditMouseTest : public EditTest {
protected:
    // The font is set before the form is first shown. A negative height is that of the characters
    // without the leading, and Courier New is 0.6 of it wide: 20 * 0.6 = 12 pixels.
    void SetUp() override {
        edit.Font().SetName("Courier New");
        edit.Font().SetHeight(-20);
        EditTest::SetUp();
    }
    // The screen point `x` pixels into the field, halfway down.
    TPoint At(int x) const { return {form.ClientOrigin().x + 10 + x, form.ClientOrigin().y + 20}; }
    // The left edge of character number `chars`, counted from 0: Boundary(2) is 1 + 24 = 25, the
    // gap between the second and third characters.
    static int Boundary(int chars) { return 1 + 12 * chars; }
    void Click(int x, TMouseButton button = TMouseButton::mbLeft) {
        backend.Click(At(x), button);
        Pump();
    }
    // Long enough that the next press is not a double click.
    void Pause() {
        // The signed difference stays right when the 32-bit tick count wraps around; comparing the
        // two values directly would not.
        const std::uint32_t end = GetTickCount() + 600;
        while (std::int32_t(GetTickCount() - end) < 0) {
            Application.ProcessMessages();
        }
    }
    std::pair<int, int> Selection() const { return {edit.SelStart(), edit.SelLength()}; }
};

TEST_F(EditTest, MaxLengthCountsUtf16UnitsAndNeverSplitsAPair) {
    const std::u16string clef = u"\U0001D11E"; // two UTF-16 units
    struct Case {
        const char* what;
        int maxLength;
        std::u16string typed;
        std::u16string expected;
    };
    // In the third case "ab" fills 2 of 3 units, the pair needs 2 more and is dropped, and "c"
    // still fits. The last literal is split because "b" straight after \xDD1E would be read as
    // another hex digit.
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
    // SetUp has already focused the field, so the focus is taken away first to make the next
    // SetFocus a real change.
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
        if (k == u'#') {
            // Setting the key to 0 swallows it. Three characters are typed and one is swallowed,
            // hence two changes.
            k = 0;
        } else if (k == u'a') {
            k = u'A';
        }
    };
    Type(u"a#b");
    EXPECT_EQ(edit.Text(), u"Ab");
    EXPECT_EQ(changes, 2);
}

TEST_F(EditTest, ReplacedWindowProcSeesMessagesAndCallsThrough) {
    std::vector<std::uint32_t> seen;
    TWndMethod old = edit.WindowProc;
    edit.WindowProc = [&](TMessage& m) {
        // The old procedure runs first, so the caret is made after the field's own handling of the
        // focus.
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
        if (m.Msg == WM_SETFOCUS || m.Msg == WM_KILLFOCUS) {
            seen.push_back(m.Msg);
        }
        old(m);
    };
    Type(u"Spi");
    auto& other = Application.CreateForm<TForm>();
    other.SetBounds(500, 0, 100, 100);
    other.Show();
    Pump();
    EXPECT_FALSE(edit.Focused());
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{WM_KILLFOCUS}));
    // Typing now goes to the other window, not into the field.
    Type(u"x");
    EXPECT_EQ(edit.Text(), u"Spi");
    // The click lands far below the field, which ends near 30. So the field gets the focus back
    // with its window and not from being clicked.
    backend.Click({form.Left() + 5, form.Top() + 150});
    Pump();
    EXPECT_TRUE(edit.Focused());
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{WM_KILLFOCUS, WM_SETFOCUS}));
    // Back with its window the field keeps its caret: typing goes on after the text.
    EXPECT_EQ(edit.SelLength(), 0);
    // Had the text been selected, as SetFocus does, "el" would replace "Spi".
    Type(u"el");
    EXPECT_EQ(edit.Text(), u"Spiel");
}

TEST_F(EditTest, CaretBlinksWithTheBlinkTimeAndInvertsTheFieldPixels) {
    // In screen coordinates: the field's left edge at 10 plus the 1 pixel before the text, and 5
    // pixels down from its top. The lambda takes off the window's corner again, since the pixels
    // are counted from there.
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
        // Each wait lasts one blink time, so the samples fall in alternate phases, beginning with
        // the dark one after the first 250 ms.
        const std::uint32_t end = GetTickCount() + 250;
        while (std::int32_t(GetTickCount() - end) < 0) {
            Application.ProcessMessages();
        }
        phases.push_back(caretPixel());
    }
    EXPECT_EQ(phases, (std::vector<TColor>{clWhite, clBlack, clWhite, clBlack}));
    // The blink time is set by a free function and not on the field, so 250 could otherwise carry
    // over into later tests.
    SetCaretBlinkTime(530);
}

TEST_F(EditTest, ShiftWithTheArrowsHomeAndEndAndCtrlASelectAndTypingReplaces) {
    Type(u"Anna Berg");
    struct Step {
        std::uint16_t vk;
        TShiftState shift;
        int selStart;
        int selLength;
    };
    // Each step starts from the state the last one left. SelStart is the lower end whichever way
    // the selection grew: two Shift+Left from 9 give 7 and length 2. A plain arrow drops a
    // selection and goes to its edge, so with all 9 characters selected Right ends at 9 and Left
    // at 0.
    const Step steps[] = {
        {VK_LEFT, kShift, 8, 1}, {VK_LEFT, kShift, 7, 2},  {VK_HOME, kShift, 0, 9},
        {VK_RIGHT, {}, 9, 0},    {VK_HOME, {}, 0, 0},      {VK_RIGHT, kShift, 0, 1},
        {VK_END, kShift, 0, 9},  {VK_LEFT, {}, 0, 0},      {VK_END, {}, 9, 0},
        {VK_LEFT, kShift, 8, 1}, {VK_RIGHT, kShift, 9, 0}, {'A', kCtrl, 0, 9},
        {VK_LEFT, {}, 0, 0},     {VK_RIGHT, kShift, 0, 1},
    };
    int n = 0;
    for (const Step& s : steps) {
        Key(s.vk, s.shift);
        EXPECT_EQ(edit.SelStart(), s.selStart) << "step " << n;
        EXPECT_EQ(edit.SelLength(), s.selLength) << "step " << n;
        ++n;
    }
    EXPECT_EQ(backend.PrimarySelectionText(), u"A") << "a selection is offered as the primary";
    Type(u"O");
    EXPECT_EQ(edit.Text(), u"Onna Berg");
    // A selection over a pair takes it whole.
    edit.SetText(u"a😀");
    Key(VK_END);
    // One press moves over both units of the pair; stopping between them would select half a
    // character.
    Key(VK_LEFT, kShift);
    EXPECT_EQ(edit.SelText(), u"😀");
    Key('A', kCtrl);
    Type(u"x");
    EXPECT_EQ(edit.Text(), u"x");
}

TEST_F(EditTest, CopyCutAndPasteUseTheClipboard) {
    Type(u"Anna Berg");
    Key('A', kCtrl);
    Key('C', kCtrl);
    EXPECT_EQ(backend.ClipboardText(), u"Anna Berg");
    EXPECT_EQ(edit.Text(), u"Anna Berg");
    Key(VK_END);
    for (int i = 0; i < 4; ++i) {
        Key(VK_LEFT, kShift);
    }
    Key('X', kCtrl);
    EXPECT_EQ(backend.ClipboardText(), u"Berg");
    EXPECT_EQ(edit.Text(), u"Anna ");
    Key('V', kCtrl);
    EXPECT_EQ(edit.Text(), u"Anna Berg");
    Key(VK_INSERT, kShift);
    EXPECT_EQ(edit.Text(), u"Anna BergBerg");
    // Ctrl+Insert copies and Shift+Delete cuts, as on other desktops.
    Key(VK_HOME);
    Key(VK_RIGHT, kShift);
    Key(VK_INSERT, kCtrl);
    EXPECT_EQ(backend.ClipboardText(), u"A");
    // The clipboard already held "A" from the copy, so the shortened text is what shows that this
    // was a cut.
    Key(VK_DELETE, kShift);
    EXPECT_EQ(edit.Text(), u"nna BergBerg");
    EXPECT_EQ(backend.ClipboardText(), u"A");
    // Nothing selected: copying and cutting leave the clipboard alone.
    Key('C', kCtrl);
    Key('X', kCtrl);
    EXPECT_EQ(backend.ClipboardText(), u"A");
    EXPECT_EQ(edit.Text(), u"nna BergBerg");
    // A paste replaces the selection.
    backend.SetClipboardText(u"Zoe");
    Key('A', kCtrl);
    Key('V', kCtrl);
    EXPECT_EQ(edit.Text(), u"Zoe");
}

TEST_F(EditTest, APasteIsFilteredAsTypingIs) {
    struct Case {
        const char* what;
        int maxLength;
        std::u16string before;
        std::u16string pasted;
        std::u16string expected;
    };
    // With room for 4 units, "ab" and "c" take 3 and the pair needs 2, so the paste stops there
    // and "d" is left out although it would fit; typing skips such a pair and goes on. \x08 and
    // "a" stand in separate literals, since "a" is a hex digit.
    const std::vector<Case> cases = {
        {"a line break ends it", 0, u"", u"Anna\r\nBerg", u"Anna"},
        {"line breaks before the text are skipped", 0, u"", u"\n\u2028Anna\n", u"Anna"},
        {"control characters are left out, Backspace deletes nothing", 0, u"Jo",
         u"\tn\x08"
         u"a\x1B\x7F",
         u"Jona"},
        {"the length limit ends it", 5, u"Jo", u"hannes", u"Johan"},
        {"a pair that does not fit ends it", 4, u"ab", u"c\U0001F600d", u"abc"},
        {"a pair that fits is taken whole", 4, u"ab", u"\U0001F600d", u"ab\U0001F600"},
        {"an unpaired half is left out", 0, u"",
         u"a" + std::u16string(1, char16_t(0xD800)) + u"b" + char16_t(0xDC00) + u"c", u"abc"},
    };
    for (const Case& c : cases) {
        edit.SetText(c.before);
        edit.SetMaxLength(c.maxLength);
        Key(VK_END);
        backend.SetClipboardText(c.pasted);
        Key('V', kCtrl);
        EXPECT_EQ(edit.Text(), c.expected) << c.what;
    }
}

TEST_F(EditTest, APasteGoesThroughTheKeyPressHooksOfTheFieldAndTheForm) {
    // As a name field upper-cases its first letter and a form with key preview drops keys.
    bool capitalizeNext = true;
    int pressed = 0;
    edit.OnKeyPress = [&](TObject*, char16_t& k) {
        ++pressed;
        if (capitalizeNext && k == u'm') {
            k = u'M';
        }
        capitalizeNext = false;
    };
    // Key preview gives the form each key before the field. Of "m#ller" the form drops "#", so the
    // field's hook counts 5, and the line break ends the paste before "rest".
    form.SetKeyPreview(true);
    form.OnKeyPress = [](TObject*, char16_t& k) {
        if (k == u'#') {
            k = 0;
        }
    };
    backend.SetClipboardText(u"m#ller\nrest");
    Key('V', kCtrl);
    EXPECT_EQ(edit.Text(), u"Mller");
    EXPECT_EQ(pressed, 5) << "one key press per pasted character the form let through";
}

TEST_F(EditMouseTest, AClickPlacesTheCaretAtTheNearestGap) {
    edit.SetText(u"Anna Berg");
    struct Case {
        int x;
        int caret;
    };
    // A character is 12 pixels wide, so the turning point is at 6: 4 pixels past gap 2 still gives
    // 2, and 8 pixels give 3. Points before the text and past its end give 0 and 9.
    const Case cases[] = {
        {Boundary(2) + 4, 2}, {Boundary(2) + 8, 3}, {0, 0}, {Boundary(9) + 30, 9}, {Boundary(5), 5},
    };
    for (const Case& c : cases) {
        Pause();
        Click(c.x);
        EXPECT_EQ(Selection(), (std::pair{c.caret, 0})) << "x " << c.x;
    }
    Type(u"X");
    EXPECT_EQ(edit.Text(), u"Anna XBerg");
}

TEST_F(EditMouseTest, ADragAShiftClickAndADoubleClickSelect) {
    edit.SetText(u"Anna Berg");
    backend.MoveMouse(At(Boundary(1)));
    backend.Press();
    backend.MoveMouse(At(Boundary(3)));
    // The anchor stays at gap 1, where the button went down. The other end follows the pointer
    // through 3 to 4, so the length is 3.
    backend.MoveMouse(At(Boundary(4)));
    Pump();
    EXPECT_EQ(Selection(), (std::pair{1, 3}));
    backend.Release();
    Pump();
    EXPECT_EQ(backend.PrimarySelectionText(), u"nna");
    // Dragging back past the anchor selects the other way.
    backend.Click(At(Boundary(6)));
    Pause();
    backend.MoveMouse(At(Boundary(6)));
    backend.Press();
    // The pointer leaves the field on the left with the button down, and the selection must still
    // follow it, from the anchor at 6 back to 0.
    backend.MoveMouse(At(-20));
    backend.Release();
    Pump();
    EXPECT_EQ(Selection(), (std::pair{0, 6}));

    Pause();
    Click(Boundary(2));
    backend.HoldKeys(kShift);
    Click(Boundary(7));
    backend.HoldKeys({});
    EXPECT_EQ(Selection(), (std::pair{2, 5})) << "shift-click extends from the caret";

    struct Word {
        int x;
        std::u16string selected;
    };
    // Character 6 is in "Berg", and character 4 is the space, which is selected alone. Past the
    // end of the text the last word is taken.
    for (const Word& w : {Word{Boundary(6) + 3, u"Berg"}, Word{Boundary(4) + 6, u" "},
                          Word{Boundary(0) + 1, u"Anna"}, Word{Boundary(9) + 40, u"Berg"}}) {
        Pause();
        Click(w.x);
        Click(w.x);
        EXPECT_EQ(edit.SelText(), w.selected) << "double click at " << w.x;
        EXPECT_EQ(backend.PrimarySelectionText(), w.selected);
    }
    // Too slow for a double click: the second press only places the caret.
    Click(Boundary(1));
    Pause();
    Click(Boundary(1));
    EXPECT_EQ(Selection(), (std::pair{1, 0}));
}

TEST_F(EditMouseTest, TheMiddleButtonPastesThePrimarySelectionWhereItIsPressed) {
    edit.SetText(u"Anna Berg");
    form.SetActiveControl(nullptr);
    Pump();
    // The text has 9 units, so a limit of 12 leaves room for "zoe". The click 2 pixels before gap
    // 5 puts it there, and the caret ends at 5 + 3 = 8.
    edit.SetMaxLength(12);
    bool first = true;
    edit.OnKeyPress = [&](TObject*, char16_t& k) {
        if (first) {
            k = char16_t(std::toupper(k));
        }
        first = false;
    };
    backend.SetPrimarySelectionText(u"zoe\nx");
    Click(Boundary(5) - 2, TMouseButton::mbMiddle);
    EXPECT_TRUE(edit.Focused());
    EXPECT_EQ(edit.Text(), u"Anna ZoeBerg") << "filtered: first letter, line break, length";
    EXPECT_EQ(Selection(), (std::pair{8, 0}));
    // A selection in the field is not replaced: the text goes in at the pointer.
    Key(VK_HOME);
    Key(VK_RIGHT, kShift);
    // Set after the selection is made, because selecting the "A" offers it as the primary
    // selection and would replace the "-".
    backend.SetPrimarySelectionText(u"-");
    edit.SetMaxLength(0);
    Click(Boundary(12), TMouseButton::mbMiddle);
    EXPECT_EQ(edit.Text(), u"Anna ZoeBerg-");
}

TEST_F(EditMouseTest, RightToLeftTextKeepsItsOrderAndIsClickedWhereItIsDrawn) {
    // Stored as typed: two Latin letters, then a Hebrew word, which shows turned around.
    const std::u16string shalom = u"\u05E9\u05DC\u05D5\u05DD";
    Type(u"ab" + shalom);
    EXPECT_EQ(edit.Text(), u"ab" + shalom);
    // The Hebrew word fills cells 2 to 5 from right to left. Its right edge is the start of the
    // word, caret 2, and its left edge, Boundary(2), the end of the text, caret 6. Boundary(5)
    // lies just after shin, caret 3.
    struct Case {
        int x;
        int caret;
    };
    // Drawn: a b (mem) (vav) (lamed) (shin); shin, the first letter, is rightmost.
    const Case cases[] = {
        {Boundary(6) + 20, 2},
        {Boundary(2), 6},
        {Boundary(5), 3},
        {Boundary(1), 1},
    };
    for (const Case& c : cases) {
        Pause();
        Click(c.x);
        EXPECT_EQ(Selection(), (std::pair{c.caret, 0})) << "x " << c.x;
    }
    // The caret moves through the stored order; the selection shows where shin is drawn.
    Pause();
    Click(Boundary(1));
    Key(VK_RIGHT);
    Key(VK_RIGHT, kShift);
    EXPECT_EQ(edit.SelText(), u"\u05E9");
    const auto* w = backend.Find(form.Handle());
    auto pixel = [&](int x) {
        return w->pixels.Pixel(form.ClientOrigin().x + 10 + x - w->bounds.left,
                               form.ClientOrigin().y + 11 - w->bounds.top);
    };
    // Shin is stored at index 2 but drawn in cell 5, so the navy must be there, while cell 2,
    // where mem is drawn, stays white.
    EXPECT_EQ(pixel(Boundary(5) + 6), RGB(0, 0, 128));
    EXPECT_EQ(pixel(Boundary(2) + 6), clWhite);
}

TEST_F(EditMouseTest, ALongTextScrollsToKeepTheCaretInTheField) {
    edit.SetWidth(50); // room for four characters
    Type(u"0123456789");
    // Four characters end at 1 + 48 = 49, so x 48 is nearest to the last gap in view. That gap is
    // caret 10 when scrolled to the end, and caret 4 when the text is shown from its start.
    Click(48);
    EXPECT_EQ(Selection(), (std::pair{10, 0})) << "the end of the text is in view";
    Key(VK_HOME);
    Pause();
    Click(48);
    EXPECT_EQ(Selection(), (std::pair{4, 0})) << "the start is in view again";
}

TEST_F(EditMouseTest, AMovedCaretShowsAtOnceAndBlinksAnewFromThere) {
    SetCaretBlinkTime(250);
    edit.SetText(u"ab");
    Key(VK_HOME);
    auto caretShown = [&](int chars) {
        const auto* w = backend.Find(form.Handle());
        return w->pixels.Pixel(form.ClientOrigin().x + 10 + Boundary(chars) - w->bounds.left,
                               form.ClientOrigin().y + 15 - w->bounds.top) == clBlack;
    };
    ASSERT_TRUE(caretShown(0));
    const std::uint32_t off = GetTickCount() + 260;
    // 260 ms is just over one blink time of 250, so the caret is dark when the key comes.
    while (std::int32_t(GetTickCount() - off) < 0) {
        Application.ProcessMessages();
    }
    ASSERT_FALSE(caretShown(0)) << "in its dark phase";
    Key(VK_END);
    EXPECT_TRUE(caretShown(2));
    // 150 ms after the move still lies within the first phase of 250 ms, counted anew from the key
    // press.
    const std::uint32_t half = GetTickCount() + 150;
    while (std::int32_t(GetTickCount() - half) < 0) {
        Application.ProcessMessages();
    }
    EXPECT_TRUE(caretShown(2)) << "a whole phase from the move";
    SetCaretBlinkTime(530);
}

TEST_F(EditMouseTest, TheSelectionShowsWhiteOnNavyOnlyWhileFocused) {
    edit.SetText(u"nnnn");
    Key(VK_HOME);
    Key(VK_RIGHT);
    Key(VK_RIGHT, kShift);
    Key(VK_RIGHT, kShift);
    auto pixel = [&](int x, int y) {
        const auto* w = backend.Find(form.Handle());
        const TPoint p{form.ClientOrigin().x + 10 + x - w->bounds.left,
                       form.ClientOrigin().y + 10 + y - w->bounds.top};
        return w->pixels.Pixel(p.x, p.y);
    };
    // Counts the pixels of one colour over the field's full height of 20, in the columns from x0
    // up to but without x1.
    auto countIn = [&](int x0, int x1, TColor c) {
        int n = 0;
        for (int x = x0; x < x1; ++x) {
            for (int y = 0; y < 20; ++y) {
                n += pixel(x, y) == c;
            }
        }
        return n;
    };
    const TColor navy = RGB(0, 0, 128);
    // Row 1 lies above the small letters, so these pixels show the background alone. Characters 1
    // and 2 are selected, 0 and 3 are not.
    EXPECT_EQ(pixel(Boundary(1) + 6, 1), navy);
    EXPECT_EQ(pixel(Boundary(2) + 6, 1), navy);
    EXPECT_EQ(pixel(Boundary(0) + 6, 1), clWhite);
    EXPECT_EQ(pixel(Boundary(3) + 6, 1), clWhite);
    EXPECT_GT(countIn(Boundary(1) + 1, Boundary(3) - 1, clWhite), 10) << "the letters in white";
    EXPECT_EQ(countIn(Boundary(0), Boundary(1), navy), 0);
    form.SetActiveControl(nullptr);
    Pump();
    // The range covers the field's whole width, so no trace of the highlight may stay once the
    // focus is gone.
    EXPECT_EQ(countIn(0, 150, navy), 0);
}

} // namespace
} // namespace ui
