// The best-list window as a player meets it: looking at the list, entering a name after a
// won game, the ways out, deleting a full list, dragging, and how it looks.

#include "bestlist/Unit2Components.h"
#include "common/Common.h"
#include "controls/PictBtn.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TEdit.h"
#include "support/ListWindow.h"

#include <cstdlib>
#include <fstream>
#include <map>

namespace {

using Window = ListWindow;

// Pads a list to ten rows with the text of an empty place, so that it can be compared with the
// captions from rows(). A list longer than ten would be cut to ten.
std::vector<std::u16string> withEmptyPlaces(std::vector<std::u16string> rows) {
    rows.resize(10, scramble(storedDefaultRow));
    return rows;
}

// No game is won beforehand, so the window opens for looking only: the result text is "#", there
// is no name field, and ok is enabled from the start. While it is open, the main window's start
// button is disabled and the caret blinks at 250 ms; the checks after the click on ok expect both
// to be undone.
TEST_F(Window, ViewingShowsTheLevelAndOkOnlyCloses) {
    openList();
    ASSERT_TRUE(Form2->Visible());
    EXPECT_EQ(common.resultText, u"#");
    EXPECT_EQ(Form2->Label2->Caption(), u"[ normal ]");
    // The right edge is pinned and not the left, so the check holds for a level text of any width.
    EXPECT_EQ(Form2->Label2->Left() + Form2->Label2->Width(), unit2.listFrame.right - 15);
    EXPECT_FALSE(Form2->Edit1->Visible());
    EXPECT_FALSE(Form2->Image1->Visible());
    EXPECT_FALSE(Form2->Image3->Visible());
    EXPECT_FALSE(Form2->loe->Visible());
    EXPECT_TRUE(Form2->ok->Enabled());
    EXPECT_FALSE(Form1->start->Enabled());
    EXPECT_FALSE(Form1->grad->Enabled());
    // Centred over the main window.
    EXPECT_EQ(Form2->Left(), Form1->Left() + (Form1->Width() - Form2->Width()) / 2);
    EXPECT_EQ(Form2->Top(), Form1->Top() + (Form1->Height() - Form2->Height()) / 2);
    EXPECT_EQ(Form2->ClientHeight(), Form2->ok->Top() + Form2->ok->Height() + 20);
    EXPECT_EQ(ui::GetCaretBlinkTime(), 250u);

    const std::size_t mark = soundMark();
    click(*Form2->ok);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"KAR"});
    EXPECT_TRUE(Form1->start->Enabled());
    EXPECT_NE(ui::GetCaretBlinkTime(), 250u);
    // Looking at a list that was never stored must not create the file.
    EXPECT_FALSE(fileExists());
}

// Rows rank by shots first and by time second, and a new result goes below equal ones. 2 shots in
// 999 ms come before 3 in 250; 5 in 300 tie with Bert and Cleo and take place 4, ahead of Dora's
// 400; 15 in 1300 come after all four and take the first empty place, 5.
TEST_F(Window, AResultRanksBelowEqualRowsAndMovesTheRestDown) {
    const std::vector<std::u16string> list = {u"03 00250 Anna", u"05 00300 Bert", u"05 00300 Cleo",
                                              u"05 00400 Dora"};
    const struct {
        int shots, ms;
        int place; // 1 to 10, 0 = does not enter
    } cases[] = {
        {2, 999, 1}, {3, 250, 2}, {5, 300, 4}, {5, 350, 4}, {4, 100, 2}, {15, 1300, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shots << " shots, " << c.ms << " ms");
        // Each case starts from an emptied file, so nothing stored for an earlier case can change
        // the ranking.
        writeFile("");
        storeRows(u"BL", list);
        const std::string before = readFile();
        winGame(c.shots, c.ms);
        openList();
        ASSERT_TRUE(Form2->Visible());
        std::vector<std::u16string> expected = withEmptyPlaces(list);
        // The inserted row makes eleven, and pop_back drops the last. At place 4 the result goes
        // to index 3, Dora moves to index 4 and one empty place falls off the end. The new row
        // holds the result text alone, since no name has been typed yet.
        expected.insert(expected.begin() + (c.place - 1), common.resultText);
        expected.pop_back();
        EXPECT_EQ(rows(), expected);
        // The labels of the ten rows begin at dmm(10), hence 9 + place.
        EXPECT_EQ(unit2.currentRow, Form2->dmm(9 + c.place));
        EXPECT_EQ(unit2.newTopEntry, c.place == 1);
        EXPECT_TRUE(Form2->Edit1->Visible());
        EXPECT_EQ(Form2->Edit1->Top(), unit2.currentRow->Top());
        EXPECT_TRUE(Form2->Edit1->Focused());
        EXPECT_EQ(unit2.currentRow->Font().Color(), ui::clWhite);
        EXPECT_TRUE(Form2->Image1->Visible());
        EXPECT_FALSE(Form2->Image3->Visible());
        EXPECT_FALSE(Form2->ok->Enabled());
        // Escape leaves the file as it was; the next opening reads the old list.
        pressKey(ui::VK_ESCAPE);
        EXPECT_FALSE(Form2->Visible());
        EXPECT_EQ(readFile(), before);
        // Runs between the two openings: the list opened next is expected without the result that
        // was just given up.
        Form1->okClick(Form1);
        openList();
        EXPECT_EQ(rows(), withEmptyPlaces(list));
        pressKey(ui::VK_ESCAPE);
    }
}

// Level L keeps its list in section BLL. 7 shots rank below Bert's 5, which makes this a second
// place: the row lands at index 1 and no "ober" key is written.
TEST_F(Window, TheNameIsTypedCapitalisedAndConfirmedWithEnter) {
    common.stufe = u"L";
    Form1->Label5->SetCaption(u"leicht");
    storeRows(u"BLL", {u"05 00300 Bert"});
    winGame(7, 345);
    openList();
    // Shots are padded to two digits and milliseconds to five, so 7 and 345 give "07 00345".
    EXPECT_EQ(common.resultText, u"07 00345");
    EXPECT_EQ(Form2->Label2->Caption(), u"[ leicht / 07 Schuss / 345 ms ]");

    const std::size_t mark = soundMark();
    // The text has seven UTF-16 units, as the emoji takes two, but the six expected clicks are
    // four letters, the blank and the emoji. The first letter is upper-cased even though it lies
    // outside ASCII.
    type(u"\u00FCber \U0001F600");
    EXPECT_EQ(Form2->Edit1->Text(), u"\u00DCber \U0001F600");
    // One click per typed character, the emoji's two halves counting once.
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>(6, "PKT"));
    EXPECT_TRUE(Form2->ok->Enabled());

    // A second mark, taken after the typing, keeps the key clicks out of the check of the closing
    // sound.
    const std::size_t done = soundMark();
    pressKey(ui::VK_RETURN);
    EXPECT_FALSE(Form2->Visible());
    const std::u16string row = u"07 00345 \u00DCber \U0001F600";
    EXPECT_EQ(storedRows(u"BLL")[1], row);
    EXPECT_EQ(storedRows(u"BLL")[0], u"05 00300 Bert");
    EXPECT_FALSE(stored(u"BLL", u"ober"));
    // The entry belongs to the section of the current level, so BL must not gain a row.
    EXPECT_FALSE(stored(u"BL", u"L10"));
    // The main window is made ready for the next game.
    EXPECT_EQ(soundsSince(done), std::vector<std::string>{"BRUCH"});
    EXPECT_TRUE(Form1->start->Enabled());
    EXPECT_EQ(Form1->Label3->Caption(), u"");
}

// With no stored list the result takes first place, so the user is recorded under "ober" along
// with the row. The stored row then ends with the blank that separates the key from the missing
// name.
TEST_F(Window, ABlankNameIsStoredAndAFirstPlaceRecordsItsUser) {
    winGame(9, 400);
    openList();
    // Enter does nothing while no name is typed; Enter and Backspace play no click, and
    // the first of them uses up the upper-casing.
    const std::size_t mark = soundMark();
    pressKey(ui::VK_RETURN);
    ASSERT_TRUE(Form2->Visible());
    pressKey(ui::VK_BACK);
    type(u"ab");
    EXPECT_EQ(Form2->Edit1->Text(), u"ab");
    pressKey(ui::VK_BACK);
    pressKey(ui::VK_BACK);
    // Of the six keys pressed, only a and b are heard.
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>(2, "PKT"));
    // A name typed and deleted leaves ok enabled.
    EXPECT_EQ(Form2->Edit1->Text(), u"");
    EXPECT_TRUE(Form2->ok->Enabled());
    click(*Form2->ok);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(storedRows(u"BL")[0], u"09 00400 ");
    // The user name is stored with a blank before it and passed through scramble, so both are
    // applied here before comparing with the raw key.
    EXPECT_EQ(stored(u"BL", u"ober"), scramble(u" " + unit2.userName));
}

// Typing past the limit drops the later characters: of 25 the first 20 remain. The stored row is
// then 29 units long, nine for the key and its blank and twenty for the name.
TEST_F(Window, TheNameFieldTakesTwentyUnits) {
    winGame(9, 400);
    openList();
    type(std::u16string(25, u'x'));
    EXPECT_EQ(Form2->Edit1->Text(), u"X" + std::u16string(19, u'x'));
    pressKey(ui::VK_RETURN);
    EXPECT_EQ(storedRows(u"BL")[0], u"09 00400 X" + std::u16string(19, u'x'));
}

// The result equals all ten stored rows, and as equal rows stay ahead it would be eleventh. So
// currentRow is null, there is no name to enter and ok is enabled at once. Closing is heard as
// BRUCH, as after an entry, and not as the KAR of a mere look at the list.
TEST_F(Window, AWeakResultOnlyClosesTheGame) {
    storeRows(u"BL", std::vector<std::u16string>(10, u"01 00100 Anna"));
    const std::string before = readFile();
    winGame(1, 100);
    openList();
    EXPECT_EQ(unit2.currentRow, nullptr);
    EXPECT_FALSE(Form2->Edit1->Visible());
    EXPECT_FALSE(Form2->Image1->Visible());
    EXPECT_TRUE(Form2->Image3->Visible());
    EXPECT_TRUE(Form2->ok->Enabled());
    const std::size_t mark = soundMark();
    click(*Form2->ok);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"BRUCH"});
    EXPECT_EQ(readFile(), before);
}

// Two things must hold for loe to be offered: all ten rows are taken, and "ober" names the current
// user. Each case after the first breaks one of them.
TEST_F(Window, DeletingIsOfferedToTheLastFirstPlaceOfAFullList) {
    const std::vector<std::u16string> full(10, u"01 00100 Anna");
    const struct {
        const char* name;
        std::vector<std::u16string> rows;
        std::optional<std::u16string> top; // nullopt: no "ober"; else a user name
        bool offered;
    } cases[] = {
        {"holder, full list", full, unit2.userName, true},
        {"another user", full, u"bert", false},
        {"no holder", full, std::nullopt, false},
        {"row 10 empty", std::vector<std::u16string>(9, u"01 00100 Anna"), unit2.userName, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("");
        storeRows(u"BL", c.rows, c.top);
        openList();
        EXPECT_EQ(Form2->loe->Visible(), c.offered);
        // The window ends 20 below its lowest visible button, so its height has to follow whether
        // loe is shown.
        const TPictBtn& lowest = c.offered ? *Form2->loe : *Form2->ok;
        EXPECT_EQ(Form2->ClientHeight(), lowest.Top() + lowest.Height() + 20);
        pressKey(ui::VK_ESCAPE);
    }

    // The reset comes at once, without a question, and the window shrinks back.
    writeFile("");
    // The last case left only nine rows, so the full list is stored again for the reset.
    storeRows(u"BL", full, unit2.userName);
    openList();
    ASSERT_TRUE(Form2->loe->Visible());
    click(*Form2->loe);
    EXPECT_FALSE(Form2->loe->Visible());
    EXPECT_EQ(Form2->ClientHeight(), Form2->ok->Top() + Form2->ok->Height() + 20);
    EXPECT_EQ(rows(), withEmptyPlaces({}));
    // The reset writes ten empty rows and keeps their keys; only "ober" is removed, so the list
    // has no holder afterwards.
    EXPECT_EQ(storedRows(u"BL"), std::vector<std::optional<std::u16string>>(10, emptyPlace()));
    EXPECT_FALSE(stored(u"BL", u"ober"));
    click(*Form2->ok);
    EXPECT_FALSE(Form2->Visible());
}

// The window is not put back between the grips, so each round compares with the bounds it started
// from.
TEST_F(Window, ThePictureAndTheBorderDragTheListDoesNot) {
    openList();
    // A reference to the backend's own record, which follows the window as it moves; the bounds
    // saved in the loop are a copy.
    const ui::HeadlessBackend::Window& window = *backend().Find(Form2->Handle());
    struct Grip {
        const char* name;
        ui::TControl* on;
        ui::TPoint at; // in the pressed control's coordinates
        ui::TMouseButton button;
        bool drags;
    };
    const Grip grips[] = {
        {"heading", Form2->Image2.get(), {80, 14}, ui::TMouseButton::mbLeft, true},
        {"icicles", Form2->iceTiles[1].get(), {49, 5}, ui::TMouseButton::mbLeft, true},
        {"border", Form2, {6, 300}, ui::TMouseButton::mbLeft, true},
        {"right button", Form2, {6, 300}, ui::TMouseButton::mbRight, false},
        {"list",
         Form2,
         {unit2.listFrame.left + 5, unit2.listFrame.bottom - 3},
         ui::TMouseButton::mbLeft,
         false},
        {"row", Form2->Label15.get(), {3, 3}, ui::TMouseButton::mbLeft, false},
    };
    for (const Grip& g : grips) {
        SCOPED_TRACE(g.name);
        const ui::TRect before = window.bounds;
        backend().MoveMouse(g.on->ClientToScreen(g.at));
        backend().Press(g.button);
        // Worked out before the window moves, since the same client point maps to another screen
        // point afterwards.
        const ui::TPoint to = g.on->ClientToScreen({g.at.x + 30, g.at.y + 12});
        // The move at 5 ms and the release at 10 ms both fall within the 30 ms run. They have to
        // fire before the loop body ends, because the move's callback refers to a local of this
        // round.
        backend().After(5, [&] { backend().MoveMouse(to); });
        backend().After(10, [&, b = g.button] { backend().Release(b); });
        runFor(30);
        EXPECT_EQ(window.bounds != before, g.drags);
        if (g.drags) {
            EXPECT_EQ(window.bounds, before.Offset(30, 12));
        }
    }
}

// A PPM of the window's frame, for looking at it: SKV_SHOTS=<folder>.
void saveFrame(const ui::TBitmap& frame, const char* name) {
    // Pictures are written only on request; the checks do not depend on them.
    const char* folder = std::getenv("SKV_SHOTS");
    if (!folder) {
        return;
    }
    // Binary mode keeps a colour byte of value 10 from being widened to a two-byte line end on
    // Windows. The folder must exist already: the stream creates none, and a failed open is passed
    // over silently.
    std::ofstream out(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
    out << "P6\n" << frame.Width() << " " << frame.Height() << "\n255\n";
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const ui::TColor c = frame.Pixel(x, y);
            // P6 with a maximum of 255 wants three raw bytes for each pixel, in the order red,
            // green, blue.
            out << char(ui::GetRValue(c)) << char(ui::GetGValue(c)) << char(ui::GetBValue(c));
        }
    }
}

// Every control lies on the window where its table row puts it: the rows bottom-up (the
// windowed ones above the rest), the icicle copies made at creation above them, and the
// heading brought to the front over the icicles.
TEST_F(Window, EveryControlIsPaintedInTheOrderOfTheTable) {
    TForm2& f = *Form2;
    // Two lists, because windowed controls come after the graphic ones wherever their table rows
    // stand. Rows A graphic, B windowed, C graphic would give A, C, the ice tiles, Image2, B.
    std::vector<std::string> graphic;
    std::vector<std::string> windowed;
    for (const Component& row : designedComponents(f)) {
        const ui::TControl& c = row.control();
        EXPECT_EQ(row.parent, &f) << c.Name();
        if (&c != f.Image2.get()) {
            (c.IsWindowed() ? windowed : graphic).push_back(c.Name());
        }
    }
    // The tiles are recognised by address and get their names here, so that a mismatch prints
    // something readable.
    std::map<const ui::TControl*, std::string> made;
    for (std::size_t i = 0; i < f.iceTiles.size(); ++i) {
        made[f.iceTiles[i].get()] = "iceTiles" + std::to_string(i);
        graphic.push_back(made[f.iceTiles[i].get()]);
    }
    graphic.push_back(f.Image2->Name());
    graphic.insert(graphic.end(), windowed.begin(), windowed.end());

    std::vector<std::string> children;
    for (const ui::TControl* c : f.Controls()) {
        const auto it = made.find(c);
        children.push_back(it != made.end() ? it->second : c->Name());
    }
    EXPECT_EQ(children, graphic);
}

// 4 shots in 280 ms take second place between the two stored rows, so one frame holds stored rows,
// the row being entered and empty places. The frame and background colours are sampled at points
// clear of the row texts.
TEST_F(Window, TheListIsPaintedOnBlackWithNumbersAndAFrame) {
    storeRows(u"BL", {u"03 00250 M\u00FCller", u"05 00300 Bert"});
    winGame(4, 280);
    openList();
    type(u"gr\u00FCm");
    runFor(50);
    const ui::TBitmap& frame = Form2->Frame();
    saveFrame(frame, "bestlist-entry");

    const int w = Form2->ClientWidth();
    const int h = Form2->ClientHeight();
    const ui::TColor frameColor = ui::RGB(133, 159, 250);
    EXPECT_EQ(frame.Pixel(1, h / 2), frameColor);
    EXPECT_EQ(frame.Pixel(w - 2, h / 2), frameColor);
    EXPECT_EQ(frame.Pixel(w / 2, h - 2), frameColor);
    EXPECT_EQ(frame.Pixel(20, h - 30), ui::RGB(55, 106, 149));
    EXPECT_EQ(frame.Pixel(unit2.listFrame.left + 2, unit2.listFrame.bottom - 2), ui::clBlack);
    // The numbers 1 to 10 in lime, each on its row's line.
    for (int n = 1; n <= 10; ++n) {
        // Rows are 25 apart from 100, so row 10 starts at 325. Any lime pixel in a strip 34 wide
        // and 22 high counts as the number, which keeps the check independent of the digits' exact
        // shape.
        const int top = 100 + 25 * (n - 1);
        bool lime = false;
        for (int y = top; y < top + 22 && !lime; ++y) {
            for (int x = 76; x < 110 && !lime; ++x) {
                lime = frame.Pixel(x, y) == ui::clLime;
            }
        }
        EXPECT_TRUE(lime) << n;
        EXPECT_EQ(Form2->dmm(9 + n)->Top(), top);
    }
    // The name field starts after the row key and one blank.
    ui::TCanvas measure;
    // The sample has the same pattern of digits and blanks as the real key, 04 00280 and its
    // blank, and is measured in the font of the rows.
    measure.Font().Assign(Form2->Label10->Font());
    EXPECT_EQ(Form2->Edit1->Left(), 115 + measure.TextWidth(u"07 00345 "));
    // The icicles run along the top edge from x = 0.
    EXPECT_EQ(Form2->iceTiles[4]->Left(), 5 * 98);

    pressKey(ui::VK_ESCAPE);
    // Nothing is asserted about this state; the full list held by the current user is set up for
    // the second picture.
    storeRows(u"BL", std::vector<std::u16string>(10, u"01 00100 Anna"), unit2.userName);
    openList();
    runFor(50);
    saveFrame(Form2->Frame(), "bestlist-view");
}

} // namespace
