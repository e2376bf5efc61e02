// The main window as the creation handler lays it out, and the tables the game draws
// figures from.

#include "controls/PictBtn.h"
#include "game/Unit1Components.h"
#include "platform/forms/TScreen.h"
#include "support/GameSession.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Adds nothing to GameTest; the separate name only groups these tests. They reach the window
// through Form1 and the game's state through unit1.
class LayoutTest : public GameTest {};

// One expected position. The control pointer is borrowed from the smart pointer Form1 holds, so a
// row is only good while the form lives.
struct Place {
    const char* name;
    ui::TControl* control;
    int left;
    int top;
};

TEST_F(LayoutTest, SceneAndSideStripStandWhereTheLayoutPutsThem) {
    // The client size is asserted, not merely expected, because the table below is worked out for
    // exactly 1150 by 675; with another size its rows would all fail for the same reason.
    ASSERT_EQ(Form1->ClientWidth(), 1150);
    ASSERT_EQ(Form1->ClientHeight(), 675);
    // The outer height the layout used: the client height plus the one-pixel border.
    const int FH = Form1->Height();
    // 675 client rows plus one border pixel above and one below.
    EXPECT_EQ(FH, 677);

    // Some rows count from the client height 675 and others from the outer height FH, two pixels
    // more, so the two can't be swapped: unten is at 675 - 397 - 5 = 273, while snowLayer is at
    // 677 - 81 - 5 = 591. The halves are integer divisions: alles has (677 - 72) / 2 = 302, which
    // puts muni at 321 and erledigt at 320.
    const Place places[] = {
        {"aus", Form1->aus.get(), 1080, 12},
        {"min", Form1->min.get(), 1045, 12},
        {"schrift", Form1->schrift.get(), 1010, 50},
        {"start", Form1->start.get(), 1044, 129},
        {"ok", Form1->ok.get(), 1044, 129},
        {"einmal", Form1->einmal.get(), 437, 500},
        {"bitte", Form1->bitte.get(), 348, 103},
        {"schuss", Form1->schuss.get(), 330, 282},
        {"nowei", Form1->nowei.get(), 330, 254},
        {"kappe", Form1->kappe.get(), 485, 176},
        {"alles", Form1->alles.get(), 336, (FH - 72) / 2},
        {"huf", Form1->huf.get(), 360, 192},
        {"stil", Form1->stil.get(), 494, 248},
        {"Panel1", Form1->Panel1.get(), 0, 670},
        {"Image1", Form1->Image1.get(), 5, 5},
        {"himmel", Form1->himmel.get(), 5, 5},
        {"unten", Form1->unten.get(), 5, 675 - 397 - 5},
        {"vorne", Form1->vorne.get(), 5, 675 - 197 - 5},
        {"schwarz", Form1->schwarz.get(), 1015, FH - 60 - 40},
        {"Label3", Form1->Label3.get(), 1005, FH - 100 - 26},
        {"Label4", Form1->Label4.get(), 1005, FH - 100 - 46},
        // The list button sits 12 below the last tally, the level button 10 below it.
        {"liste", Form1->liste.get(), 1044, 450 + 30 + 12},
        {"grad", Form1->grad.get(), 1044, 492 + 33 + 10},
        {"erw", Form1->erw.get(), 408, 259},
        {"gew", Form1->gew.get(), 410, 260},
        {"muni", Form1->muni.get(), 355, (FH - 72) / 2 + 19},
        {"erledigt", Form1->erledigt.get(), 354, (FH - 72) / 2 + 18},
        {"snowmanSign", Form1->snowmanSign.get(), 330, (FH - 167) / 2},
        {"snowLayer", Form1->snowLayer.get(), 5, FH - 81 - 5},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.control->Left(), p.left);
        EXPECT_EQ(p.control->Top(), p.top);
    }
    EXPECT_EQ(Form1->stil->Height(), 427);
    EXPECT_EQ(Form1->Panel1->Width(), 1150);
    EXPECT_EQ(Form1->Panel1->Height(), 5);
    // The two buttons share one place, so they have to match in size as well as in the corner
    // checked above. Only start is showing at first; ok begins hidden.
    EXPECT_EQ(Form1->ok->BoundsRect(), Form1->start->BoundsRect());

    // The level word is centred in the side strip, 33 below the best time.
    const ui::TLabel& l5 = *Form1->Label5;
    EXPECT_EQ(l5.Caption(), u"normal");
    EXPECT_EQ(l5.Top(), Form1->Label3->Top() + Form1->Label3->Height() + 33);
    // The strip runs from 1005 to 1150, 145 wide. A label 51 wide would get (145 - 51) / 2 + 1005
    // = 1052. The label's own width is used, so the check doesn't depend on how wide the font
    // makes the word.
    EXPECT_EQ(l5.Left(), (1150 - 1005 - l5.Width()) / 2 + 1005);
    // A label of width 0 would still satisfy the centring formula, at 1077, so the width is
    // checked on its own.
    EXPECT_GT(l5.Width(), 0);
    EXPECT_EQ(unit1.sideLeft, 1005);
}

TEST_F(LayoutTest, CartridgesLieOnTheirSpentOnesAndTalliesOnTheirCaughtFaces) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 5; ++c) {
            // Cartridges are numbered row by row, five to a row. Number 7 is row 1, column 2, and
            // lies at 1034 + 36 = 1070, 177 + 53 = 230. The steps of 18 and 53 leave two pixels
            // between pictures of 16 by 51.
            const std::size_t k = std::size_t(5 * r + c);
            SCOPED_TRACE(k);
            const ui::TImage& full = *Form1->cartridgeImages[k];
            const ui::TImage& spent = *Form1->spentImages[k];
            EXPECT_EQ(full.Left(), 1034 + 18 * c);
            EXPECT_EQ(full.Top(), 177 + 53 * r);
            EXPECT_EQ(spent.BoundsRect(), full.BoundsRect());
            EXPECT_EQ(full.Width(), 16);
            EXPECT_EQ(full.Height(), 51);
        }
    }
    // Nine tallies form a 3 by 3 grid, filled row by row so that the position in the vector is the
    // index of the icon.
    std::vector<ui::TPoint> tallies;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            tallies.push_back({1030 + 32 * c, 347 + 33 * r});
        }
    }
    // The tenth stands alone under the middle column (1030 + 32 = 1062). Its top is 450, not the
    // 446 a fourth grid row would have.
    tallies.push_back({1062, 450});
    for (std::size_t k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Form1->grumIcons[k]->Left(), tallies[k].x);
        EXPECT_EQ(Form1->grumIcons[k]->Top(), tallies[k].y);
        EXPECT_EQ(Form1->caughtIcons[k]->BoundsRect(), Form1->grumIcons[k]->BoundsRect());
    }

    // The unspent picture is the one on top, so a hidden cartridge shows its spent one.
    const auto& controls = Form1->Controls();
    // Gives a control's place in the form's list, where a later place means painted further on
    // top. A control that isn't in the list gets the list's size, one past the topmost.
    auto index = [&](const ui::TControl* c) {
        return std::find(controls.begin(), controls.end(), c) - controls.begin();
    };
    EXPECT_GT(index(Form1->cartridgeImages[0].get()), index(Form1->spentImages[0].get()));
    EXPECT_GT(index(Form1->grumIcons[9].get()), index(Form1->caughtIcons[9].get()));
    // A figure at each depth stands behind the scenery of its depth.
    EXPECT_LT(index(Form1->hinten.get()), index(Form1->Image1.get()));
    EXPECT_LT(index(Form1->mitte.get()), index(Form1->unten.get()));
    EXPECT_LT(index(Form1->vorn.get()), index(Form1->vorne.get()));
    EXPECT_GT(index(Form1->schuss.get()), index(Form1->barImages[8].get()));

    EXPECT_EQ(visibleCartridges(), 15);
    EXPECT_EQ(visibleTallies(), 10);
    // These two hold the index of the last item, not a count: 15 cartridges end at 14 and 10
    // tallies at 9.
    EXPECT_EQ(unit1.lastCartridge, 14);
    EXPECT_EQ(unit1.lastGrum, 9);
}

// Every control of the window lies on its parent where the table puts it: its rows bottom-up
// (the windowed ones above the rest), the pictures the creation handler makes above the
// designed ones in the order it makes them, and the tourist sign brought above the bars.
TEST_F(LayoutTest, EveryControlIsPaintedInTheOrderOfTheTable) {
    TForm1& f = *Form1;
    // Maps each pointer to a name, so that a failed comparison prints readable names instead of
    // addresses.
    std::map<const ui::TControl*, std::string> names;
    std::vector<const ui::TControl*> graphic;
    std::vector<const ui::TControl*> windowed;
    for (const Component& row : designedComponents(f)) {
        const ui::TControl& c = row.control();
        // The expected order is compared with the form's own children only, so a row with another
        // parent would make the whole comparison meaningless.
        ASSERT_EQ(row.parent, &f) << c.Name();
        names[&c] = c.Name();
        // schuss is left out here and appended after the prison bars, because it is brought to the
        // front of the graphic controls. Its name is still recorded above.
        if (&c != f.schuss.get()) {
            (c.IsWindowed() ? windowed : graphic).push_back(&c);
        }
    }
    // Registers a picture that has no row in the table. The order of the calls is the expected
    // paint order, so the calls below can't be rearranged freely.
    auto made = [&](const ui::TImage* picture, std::string name) {
        names[picture] = std::move(name);
        graphic.push_back(picture);
    };
    made(f.snowLayer.get(), "snowLayer");
    made(f.snowmanSign.get(), "snowmanSign");
    for (std::size_t k = 0; k < f.cartridgeImages.size(); ++k) {
        // Each spent picture comes directly before its cartridge, so the pairs alternate; the
        // caught faces and their tallies below do the same.
        made(f.spentImages[k].get(), "spentImages" + std::to_string(k));
        made(f.cartridgeImages[k].get(), "cartridgeImages" + std::to_string(k));
    }
    for (std::size_t k = 0; k < f.grumIcons.size(); ++k) {
        made(f.caughtIcons[k].get(), "caughtIcons" + std::to_string(k));
        made(f.grumIcons[k].get(), "grumIcons" + std::to_string(k));
    }
    for (std::size_t i = 0; i < f.barImages.size(); ++i) {
        made(f.barImages[i].get(), "barImages" + std::to_string(i));
    }
    graphic.push_back(f.schuss.get());

    // Turns a list of controls into names. An unknown child gets a placeholder, so it shows up in
    // the printed difference at its own position.
    auto named = [&](const std::vector<const ui::TControl*>& controls) {
        std::vector<std::string> out;
        for (const ui::TControl* c : controls) {
            const auto it = names.find(c);
            out.push_back(it == names.end() ? "(not in the table)" : it->second);
        }
        return out;
    };
    std::vector<const ui::TControl*> expected = graphic;
    // Windowed controls go after the graphic ones wherever their rows stand in the table; among
    // themselves they keep the table's order.
    expected.insert(expected.end(), windowed.begin(), windowed.end());
    const std::vector<const ui::TControl*> children(f.Controls().begin(), f.Controls().end());
    // Comparing whole vectors also catches a missing, extra or repeated child, not just a wrong
    // order.
    EXPECT_EQ(named(children), named(expected));
}

TEST_F(LayoutTest, PrisonBarsSpanTheWindowHeight) {
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const ui::TImage& bar = *Form1->barImages[i];
        // Bars are 45 wide and 120 apart, leaving gaps of 75. The last starts at 960 and ends at
        // 1005, exactly where the side strip begins. The height is 677 - 10 = 667.
        EXPECT_EQ(bar.BoundsRect(), ui::Bounds(120 * int(i), 5, 45, Form1->Height() - 10));
        EXPECT_FALSE(bar.Visible());
        EXPECT_TRUE(bar.Stretch());
    }
}

TEST_F(LayoutTest, ScreenCursorsComeFromTheArrowAndTheHand) {
    const ui::CursorHandle arrow = ui::Screen.Cursors(50);
    const ui::CursorHandle hand = ui::Screen.Cursors(66);
    // Both handles are dereferenced next, so an unregistered cursor has to end the test here.
    ASSERT_TRUE(arrow);
    ASSERT_TRUE(hand);
    EXPECT_EQ(arrow->hotspot, (ui::TPoint{0, 0}));
    EXPECT_EQ(hand->hotspot, (ui::TPoint{11, 1}));
    ASSERT_TRUE(ui::Screen.Cursors(100));
    EXPECT_EQ(ui::Screen.Cursors(100)->hotspot, arrow->hotspot);
    EXPECT_EQ(Form1->Cursor(), 50);
    EXPECT_EQ(Form1->Image1->Cursor(), 100);
    EXPECT_EQ(Form1->start->Cursor(), 66);
}

// What each picture of the window starts as, in the order they are painted.
TEST_F(LayoutTest, PicturesStartTransparentOrHiddenAsDesignedAndStackInPaintOrder) {
    struct Setting {
        const char* name;
        ui::TImage* picture;
        bool transparent;
        bool visible;
        int cursor;
    };
    TForm1& f = *Form1;
    // The rows must stay in paint order, bottom first, since the loop below compares each picture
    // with the row before it.
    const Setting settings[] = {
        {"schwarz", f.schwarz.get(), false, false, 0},
        {"himmel", f.himmel.get(), true, true, 100},
        {"hinten", f.hinten.get(), true, false, 100},
        {"Image1", f.Image1.get(), true, true, 100},
        {"mitte", f.mitte.get(), true, false, 100},
        {"unten", f.unten.get(), true, true, 100},
        {"vorn", f.vorn.get(), true, false, 100},
        {"vorne", f.vorne.get(), true, true, 100},
        {"schrift", f.schrift.get(), true, true, 50},
        {"einmal", f.einmal.get(), true, true, 100},
        {"bitte", f.bitte.get(), true, false, 100},
        {"schuss", f.schuss.get(), false, false, 50},
        {"kappe", f.kappe.get(), true, false, 50},
        {"stil", f.stil.get(), false, false, 50},
        {"nowei", f.nowei.get(), false, false, 50},
        {"sek", f.sek.get(), false, false, 0},
        {"mehr", f.mehr.get(), false, false, 0},
        {"alles", f.alles.get(), true, false, 0},
        {"huf", f.huf.get(), true, false, 0},
        {"muni", f.muni.get(), true, false, 0},
        {"erledigt", f.erledigt.get(), true, false, 0},
        {"kopf123", f.kopf123.get(), true, false, 0},
        {"links", f.links.get(), true, false, 0},
        {"rechts", f.rechts.get(), true, false, 0},
        {"fleck", f.fleck.get(), true, false, 0},
        {"erw", f.erw.get(), true, false, 0},
        {"gew", f.gew.get(), true, false, 0},
    };
    const auto& controls = f.Controls();
    auto index = [&](const ui::TControl* c) {
        return std::find(controls.begin(), controls.end(), c) - controls.begin();
    };
    // schuss alone is brought to the front, above the prison bars.
    std::ptrdiff_t below = -1;
    // Starting from -1 lets the first picture sit at index 0. schuss is skipped without touching
    // the running index, so kappe is compared with bitte, the row before schuss.
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.picture->Transparent(), s.transparent);
        EXPECT_EQ(s.picture->Visible(), s.visible);
        EXPECT_EQ(s.picture->Cursor(), s.cursor);
        if (s.picture != f.schuss.get()) {
            EXPECT_GT(index(s.picture), below);
            below = index(s.picture);
        }
    }
    EXPECT_TRUE(f.stil->Stretch());
    EXPECT_FALSE(f.stil->AutoSize());
    EXPECT_TRUE(f.snowLayer->Transparent());
    EXPECT_FALSE(f.snowLayer->Visible());
    EXPECT_FALSE(f.snowmanSign->Visible());
    // The pictures made at creation lie above the designed ones, the buttons above all.
    EXPECT_GT(index(f.snowLayer.get()), index(f.gew.get()));
    EXPECT_GT(index(f.start.get()), index(f.barImages[8].get()));
    EXPECT_GT(index(f.Panel1.get()), index(f.schuss.get()));
    EXPECT_FALSE(f.ok->Visible());
}

TEST_F(LayoutTest, LabelsCarryTheirFontsAndColours) {
    struct Look {
        const char* name;
        ui::TLabel* label;
        // Negative as in Windows fonts: the size of the characters themselves, not of the whole
        // line cell.
        int height;
        bool bold;
        ui::TColor color;
        bool transparent;
    };
    const Look looks[] = {
        {"Label2", Form1->Label2.get(), -16, false, ui::clYellow, false},
        {"Label3", Form1->Label3.get(), -15, true, ui::RGB(115, 92, 222), false},
        {"Label4", Form1->Label4.get(), -15, true, ui::clYellow, false},
        {"Label5", Form1->Label5.get(), -16, false, ui::clYellow, true},
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.label->Font().Name(), "Arial");
        EXPECT_EQ(l.label->Font().Height(), l.height);
        // Style members that aren't named keep their defaults, so a style switched on by mistake
        // fails here too.
        EXPECT_EQ(l.label->Font().Style(), (ui::TFontStyles{.bold = l.bold, .italic = true}));
        EXPECT_EQ(l.label->Font().Color(), l.color);
        EXPECT_EQ(l.label->Transparent(), l.transparent);
    }
    EXPECT_EQ(Form1->Label2->Color(), ui::clBlack);
    EXPECT_FALSE(Form1->Label2->Visible());
}

// The label at the top of the scene has no text: where it lies, the sky shows as if it
// were not there.
TEST_F(LayoutTest, TheEmptyTopLabelLeavesTheSkyAsItIs) {
    ui::TLabel& top = *Form1->Label1;
    // The label has to be showing, or hiding it later would change nothing and the comparison
    // would prove nothing.
    ASSERT_TRUE(top.Visible());
    EXPECT_EQ(top.Caption(), u"");
    EXPECT_EQ(top.Top(), 17);
    // Copied once, so both samples read the same rectangle.
    const ui::TRect r = top.BoundsRect();
    // Centred over the scene, which is 1000 wide and starts at 5, and not over the whole window.
    EXPECT_EQ(r.left, (1000 - top.Width()) / 2 + 5);
    auto pixels = [&] {
        std::vector<ui::TColor> seen;
        // Client pixels lie one border pixel inside the window.
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                seen.push_back(backend().PixelAt(Form1->Handle(), 1 + x, 1 + y));
            }
        }
        return seen;
    };
    const std::vector<ui::TColor> shown = pixels();
    top.Hide();
    // Time has to run on so the window can repaint without the label before the second sample is
    // taken.
    runFor(20);
    EXPECT_EQ(pixels(), shown);
    top.Show();
}

// A plain TEST: the tables are compared directly, so no game window is needed.
TEST(FigurePlaces, AreTheFixedPlacesOfTheThreeDepths) {
    const FigurePlaces back{{{60, 37}, {259, 39}, {420, 125}, {700, 68}, {880, 59}}};
    const FigurePlaces middle{{{120, 330}, {250, 330}, {444, 230}, {600, 280}, {815, 330}}};
    const FigurePlaces front{{{99, 400}, {338, 400}, {530, 390}, {710, 433}, {860, 460}}};
    EXPECT_EQ(backPositions, back);
    EXPECT_EQ(middlePositions, middle);
    EXPECT_EQ(frontPositions, front);
}

// Every figure the cycle shows carries the code of its depth and kind and the bitmap the
// code stands for.
TEST_F(LayoutTest, EachFigureCodeShowsItsDepthAndBitmap) {
    struct Code {
        ui::TImage* picture;
        const char* bitmap;
    };
    // The first nine codes are 4 * depth + kind, with front 0, middle 1 and back 2: code 6 is the
    // middle depth, kind 2. Codes 3 and 7 aren't used. Codes 11 to 13 break the pattern and give
    // one further figure per depth, front to back.
    const std::map<int, Code> codes = {
        {0, {Form1->vorn.get(), "gr"}},     {1, {Form1->vorn.get(), "wh"}},
        {2, {Form1->vorn.get(), "fo"}},     {4, {Form1->mitte.get(), "gr2"}},
        {5, {Form1->mitte.get(), "wh2"}},   {6, {Form1->mitte.get(), "fo2"}},
        {8, {Form1->hinten.get(), "gr3"}},  {9, {Form1->hinten.get(), "wh3"}},
        {10, {Form1->hinten.get(), "fo3"}}, {11, {Form1->vorn.get(), "smg"}},
        {12, {Form1->mitte.get(), "smm"}},  {13, {Form1->hinten.get(), "smk"}},
    };
    std::set<int> seen;
    std::string failures;
    // Looks at the current figure on every tick and checks each code the first time it is visible.
    // It holds codes, seen and failures by reference, so they must outlive the run.
    onTick = [&] {
        if (!unit1.currentFigure || !unit1.currentFigure->Visible() ||
            seen.contains(unit1.figureKind)) {
            return;
        }
        // Marked before the checks, so a wrong code is reported once and not on each tick. An
        // unknown code counts towards the total as well, but its message still fails the test.
        seen.insert(unit1.figureKind);
        const auto it = codes.find(unit1.figureKind);
        if (it == codes.end()) {
            failures += "unknown code " + std::to_string(unit1.figureKind) + "\n";
            return;
        }
        ui::TBitmap expected;
        expected.LoadFromResourceName(it->second.bitmap);
        const ui::TBitmap& shown = unit1.currentFigure->Picture();
        // The control and both sizes are compared first; the loops only run when they match, which
        // keeps every coordinate inside both bitmaps.
        bool same = unit1.currentFigure == it->second.picture &&
                    shown.Width() == expected.Width() && shown.Height() == expected.Height();
        // Samples every seventh row and fifth column, and stops at the first difference. A 70 by
        // 70 bitmap takes 10 * 14 = 140 comparisons instead of 4900.
        for (int y = 0; same && y < shown.Height(); y += 7) {
            for (int x = 0; same && x < shown.Width(); x += 5) {
                same = shown.Pixel(x, y) == expected.Pixel(x, y);
            }
        }
        if (!same) {
            failures += "code " + std::to_string(unit1.figureKind) + " shows the wrong picture\n";
        }
    };
    play({});
    startGame();
    // Ends as soon as all twelve codes have been seen. If the limit comes first, the size check
    // below shows how many turned up.
    runUntil([&] { return seen.size() == codes.size(); }, 400000);
    EXPECT_EQ(seen.size(), codes.size());
    EXPECT_EQ(failures, "");
}

} // namespace
