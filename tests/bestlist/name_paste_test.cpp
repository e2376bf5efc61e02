// Pasting a name into the best list's name field: the paste is typed, so the first letter is
// upper-cased, every character clicks, and line breaks and the twenty units end it.

#include "controls/PictBtn.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TEdit.h"
#include "support/ListWindow.h"

namespace {

using NamePaste = ListWindow;

constexpr ui::TShiftState kCtrl{ui::TShiftState::ssCtrl};

TEST_F(NamePaste, APastedNameIsTypedCapitalisedCutAndStored) {
    winGame(9, 400);
    openList();
    const std::size_t mark = soundMark();
    backend().SetClipboardText(u"m\u00FCller-l\u00FCdenscheidt von und zu\nzweite Zeile");
    backend().PressKey('V', kCtrl);
    runFor(20);
    const std::u16string name = u"M\u00FCller-l\u00FCdenscheidt ";
    EXPECT_EQ(Form2->Edit1->Text(), name);
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>(20, "PKT"));
    EXPECT_TRUE(Form2->ok->Enabled());
    pressKey(ui::VK_RETURN);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(storedRows(u"BL")[0], u"09 00400 " + name);
}

TEST_F(NamePaste, TheMiddleButtonPastesAndTheEntryQuirksStay) {
    winGame(9, 400);
    openList();
    // Enter before any typing uses up the capital letter, for a paste as for typing.
    pressKey(ui::VK_RETURN);
    ASSERT_TRUE(Form2->Visible());
    backend().SetPrimarySelectionText(u"anna");
    click(*Form2->Edit1, ui::TMouseButton::mbMiddle);
    EXPECT_EQ(Form2->Edit1->Text(), u"anna");
    // Escape gives the entry up: nothing is written, and the next opening starts afresh.
    pressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(storedRows(u"BL")[0], std::nullopt);
    winGame(9, 400);
    openList();
    EXPECT_EQ(Form2->Edit1->Text(), u"");
    click(*Form2->Edit1, ui::TMouseButton::mbMiddle);
    EXPECT_EQ(Form2->Edit1->Text(), u"Anna");
}

} // namespace
