// The picture check box on a shown form: property writes, groups, the mouse pattern,
// schalten, form loading and what the box draws, enabled and disabled.

#include "controls/Check.h"
#include "support/ControlsFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace ui;

namespace {

// Turns 0xRRGGBB, the notation of the expected values, into a TColor. Each cast keeps the low byte
// of its shift: 0x7F9DB9 gives 0x7F, 0x9D and 0xB9.
constexpr TColor Hex(std::uint32_t rgb) {
    return RGB(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb));
}

// Style 3 at (5,5): the centre of the x when checked, the face grey of row 5 when not.
constexpr TColor kMarkShown = Hex(0x000000);
constexpr TColor kFaceShown = Hex(0xE7E7E7);

// Puts boxes on the fixture's form, works them with the mouse and reads back what the form shows
// of them. The test that asks for a box owns it, so a box made inside a loop is gone before the
// next round puts another in its place.
class CheckTest : public ControlsTest {
protected:
    // The box sits on the fixture's form whoever owns it, which lets a test tell the effect of the
    // owner from that of the parent. It joins its group unchecked, so making one does not release
    // a box checked earlier.
    std::unique_ptr<TCheck> Box(int left, T3 art = 3, std::uint8_t gruppe = 0,
                                TComponent* owner = nullptr) {
        auto b = std::make_unique<TCheck>(owner ? owner : &Form());
        b->SetParent(&Form());
        b->SetBounds(left, 40, 12, 12);
        b->SetArt(art);
        b->SetGruppe(gruppe);
        return b;
    }

    // Replaces the box's OnChange, so it is called after any set-up whose changes should not
    // count. The handler keeps a reference, so the counter must live until the box has raised its
    // last change.
    static int& Count(TCheck& b, int& changes) {
        b.OnChange = [&changes](TObject*) { ++changes; };
        return changes;
    }

    // A running total for the form's window; a test compares two readings to see whether something
    // was presented in between.
    int Presents() { return Backend().Find(Form().Handle())->presents; }
    // Takes the row before the column, as the picture table does, and turns them into x and y on
    // the form.
    TColor ShownIn(const TCheck& b, int row, int col) {
        return Shown(b.Left() + col, b.Top() + row);
    }
    // For what is on the screen at this very moment, right after a write or inside an OnChange
    // handler.
    TColor ShownInNow(const TCheck& b, int row, int col) {
        return ShownNow(b.Left() + col, b.Top() + row);
    }
    // Aims at column 5, row 5 of the box and leaves the button down; the caller has to release it.
    void PressOn(const TCheck& b, TMouseButton button = TMouseButton::mbLeft) {
        MoveTo(b.Left() + 5, b.Top() + 5);
        Press(button);
    }
};

// --- property writes -------------------------------------------------------------------

TEST_F(CheckTest, CheckedWritesChangeOnlyWhatTheyMay) {
    // The first two fields are the box's state before the write, the last two what the write must
    // lead to.
    struct Case {
        bool checked;
        std::uint8_t gruppe;
        bool write;
        bool want;
        int changes;
    };
    const Case cases[] = {
        {false, 0, false, false, 0}, {true, 0, true, true, 0},  {true, 2, true, true, 0},
        {true, 2, false, true, 0}, // a checked box of a group ignores False
        {true, 0, false, false, 1},  {false, 0, true, true, 1}, {false, 2, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "checked " << c.checked << " group " << int(c.gruppe)
                                        << " write " << c.write);
        auto b = Box(30);
        b->SetChecked(c.checked);
        b->SetGruppe(c.gruppe);
        // The state is set and painted before the counting starts, so the changes and presents
        // seen below come from the one write alone.
        Pump();
        int changes = 0;
        Count(*b, changes);
        const int presents = Presents();
        b->SetChecked(c.write);
        EXPECT_EQ(b->Checked(), c.want);
        EXPECT_EQ(changes, c.changes);
        // A change is shown at once; a write that changes nothing repaints nothing.
        EXPECT_EQ(Presents() > presents, c.changes > 0);
        EXPECT_EQ(ShownInNow(*b, 5, 5), c.want ? kMarkShown : kFaceShown);
    }
}

// The box that loses its mark must be off, repainted and reported before the new one reports, so
// that no handler finds two boxes of the group checked. At the first call the screen shows neither
// mark, at the second only b's.
TEST_F(CheckTest, GroupPartnerChangesFirstAndIsShownFirst) {
    for (bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "by mouse" : "by writing Checked");
        auto a = Box(30, 3, 2);
        auto b = Box(60, 3, 2);
        // Done before the handlers are set, so that the log holds the exchange alone.
        a->SetChecked(true);
        Pump();
        std::vector<std::string> log;
        auto note = [&](const char* who, TCheck& box) {
            log.push_back(std::string(who) + (box.Checked() ? " on" : " off") +
                          (ShownInNow(*a, 5, 5) == kMarkShown ? " a:x" : " a:-") +
                          (ShownInNow(*b, 5, 5) == kMarkShown ? " b:x" : " b:-"));
        };
        a->OnChange = [&](TObject* s) {
            EXPECT_EQ(s, a.get());
            note("a", *a);
        };
        b->OnChange = [&](TObject* s) {
            EXPECT_EQ(s, b.get());
            note("b", *b);
        };
        if (byMouse) {
            PressOn(*b);
        } else {
            b->SetChecked(true);
        }
        // Compared while the mouse button is still down: in a group the press makes the exchange,
        // not the release.
        EXPECT_EQ(log, (std::vector<std::string>{"a off a:- b:-", "b on a:- b:x"}));
        if (byMouse) {
            Release();
        }
        EXPECT_FALSE(a->Checked());
        EXPECT_TRUE(b->Checked());
        MoveTo(200, 140);
    }
}

// Boxes exclude each other when they share both the owner and a group number other than 0. The
// parent does not count: in the second case both boxes lie on one form, and the partner still
// stays checked.
TEST_F(CheckTest, GroupsGoByOwnerAndNumber) {
    TForm& otherOwner = Application.CreateForm<TForm>();
    struct Case {
        const char* what;
        bool sameOwner;
        std::uint8_t gruppe;
        bool partnerStaysChecked;
    };
    const Case cases[] = {
        {"same owner, same group", true, 2, false},
        {"other owner, same group and parent", false, 2, true},
        {"same owner, no group", true, 0, true},
        {"same owner, other group", true, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The partner is checked first, so that checking the other box is the step that may
        // release it.
        auto partner = Box(60, 3, c.gruppe, c.sameOwner ? &Form() : &otherOwner);
        partner->SetChecked(true);
        auto box = Box(30, 3, 2);
        box->SetChecked(true);
        EXPECT_EQ(partner->Checked(), c.partnerStaysChecked);
        EXPECT_TRUE(box->Checked());
    }
}

TEST_F(CheckTest, JoiningAGroupReleasesItsCheckedBoxOnlyWhenChecked) {
    auto member = Box(30, 3, 2);
    member->SetChecked(true);
    auto joiner = Box(60, 3, 0);
    joiner->SetGruppe(2); // unchecked: touches no other box
    EXPECT_TRUE(member->Checked());
    // Group 0 means no group, so the box can leave, be checked without touching the member, and
    // come back checked. That return is what releases the member, with one change reported.
    joiner->SetGruppe(0);
    joiner->SetChecked(true);
    int changes = 0;
    Count(*member, changes);
    joiner->SetGruppe(2);
    EXPECT_FALSE(member->Checked());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(joiner->Checked());
}

// Checked is stored ahead of Gruppe, so each box gets its mark while still in no group, and a
// clash can arise only on joining. With true, false, true the third box joins last and the first
// loses its mark.
TEST_F(CheckTest, StoredPropertiesInFormOrderLeaveTheLastCheckedBox) {
    struct Case {
        std::vector<bool> stored;
        std::vector<bool> want;
    };
    const Case cases[] = {
        {{true, false, false}, {true, false, false}},
        {{false, true, false}, {false, true, false}},
        {{true, false, true}, {false, false, true}},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<TCheck>> boxes;
        // The form and each box are in the loading state while the properties are written; only
        // the form's EndLoading is called, after the last box. The pixels read later must match
        // the final state and not the stored one.
        Form().BeginLoading();
        for (std::size_t i = 0; i < c.stored.size(); ++i) {
            auto b = std::make_unique<TCheck>(&Form());
            b->BeginLoading();
            b->SetParent(&Form());
            b->SetBounds(30 + 30 * int(i), 40, 12, 12);
            b->SetChecked(c.stored[i]);
            b->SetGruppe(2);
            b->SetArt(3);
            boxes.push_back(std::move(b));
        }
        Form().EndLoading();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(boxes[i]->Checked(), c.want[i]);
            EXPECT_EQ(ShownIn(*boxes[i], 5, 5), c.want[i] ? kMarkShown : kFaceShown);
        }
    }
}

// A value above 3 is ignored, neither clamped nor wrapped: 4 and 255 both leave style 1 in place.
TEST_F(CheckTest, ArtAcceptsOnlyTheFourStyles) {
    auto b = Box(30, 1);
    b->SetArt(4);
    b->SetArt(255);
    EXPECT_EQ(b->Art(), 1);
    EXPECT_EQ(ShownIn(*b, 0, 0), Hex(0x000000)); // still style 1's frame
}

// --- mouse and schalten ------------------------------------------------------------------

TEST_F(CheckTest, ClicksAndSwitchesOnABoxInNoGroup) {
    // P press, R release, C+ / C- write Checked, S schalten; the state after each step.
    struct Case {
        std::vector<std::string> steps;
        std::vector<bool> states;
    };
    // A press checks an unchecked box, and the release of that same press must leave it checked; a
    // checked box stays so through the press and is unchecked by the release. The release
    // therefore has to tell the two apart. A write or schalten between clicks counts like a click:
    // once S or C- has unchecked the box, the next click checks it again.
    const Case cases[] = {
        {{"P", "R", "P", "R"}, {true, true, true, false}},
        {{"C+", "P", "R"}, {true, true, false}},
        {{"P", "R", "S", "P", "R", "P", "R"}, {true, true, false, true, true, true, false}},
        {{"P", "R", "C-", "P", "R"}, {true, true, false, true, true}},
        {{"S", "S", "P", "R", "P", "R"}, {true, false, true, true, true, false}},
    };
    for (const Case& c : cases) {
        auto b = Box(30, 3, 0);
        // The pointer goes to the box once; P and R then act on that spot, in each round on a new
        // box in the same place.
        MoveTo(35, 45);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const std::string& s = c.steps[i];
            if (s == "P") {
                Press();
            } else if (s == "R") {
                Release();
            } else if (s == "C+") {
                b->SetChecked(true);
            } else if (s == "C-") {
                b->SetChecked(false);
            } else {
                b->schalten();
            }
            EXPECT_EQ(b->Checked(), c.states[i]) << "after step " << i << " (" << s << ")";
        }
    }
}

// Clicking a checked box of a group does not uncheck it, so two clicks make one change. The mouse
// events are still raised for both clicks.
TEST_F(CheckTest, GroupBoxActsOnThePressLikeARadioButton) {
    auto b = Box(30, 3, 2);
    int changes = 0;
    Count(*b, changes);
    std::vector<bool> seenByMouseDown;
    int ups = 0;
    b->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        seenByMouseDown.push_back(b->Checked());
    };
    b->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    PressOn(*b);
    Release();
    PressOn(*b);
    Release();
    EXPECT_TRUE(b->Checked());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(seenByMouseDown, (std::vector<bool>{true, true})); // after the box's own handling
    EXPECT_EQ(ups, 2);
}

// A right or middle click must leave alone both Checked and whatever the box keeps between a left
// press and its release. Otherwise the left click at the end could leave the box unchecked.
TEST_F(CheckTest, OtherButtonsOnlyRaiseTheMouseEvents) {
    for (std::uint8_t gruppe : {0, 2}) {
        for (TMouseButton button : {TMouseButton::mbRight, TMouseButton::mbMiddle}) {
            SCOPED_TRACE(testing::Message()
                         << "group " << int(gruppe) << " button " << int(button));
            auto b = Box(30, 3, gruppe);
            int changes = 0, downs = 0, ups = 0;
            Count(*b, changes);
            b->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
            b->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
            PressOn(*b, button);
            Release(button);
            EXPECT_FALSE(b->Checked());
            EXPECT_EQ(changes, 0);
            EXPECT_EQ(downs, 1);
            EXPECT_EQ(ups, 1);
            // The pattern of left clicks is undisturbed.
            Press();
            Release();
            EXPECT_TRUE(b->Checked());
        }
    }
}

// A disabled box ignores schalten. Without a group it toggles, and in a group it can only check,
// so a box already checked there reports no change.
TEST_F(CheckTest, SchaltenTogglesOrChecksLikeAClick) {
    struct Case {
        bool enabled;
        std::uint8_t gruppe;
        bool checked;
        bool want;
        int changes;
    };
    const Case cases[] = {
        {false, 0, true, true, 0}, {false, 0, false, false, 0}, {true, 0, true, false, 1},
        {true, 0, false, true, 1}, {true, 2, true, true, 0},    {true, 2, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " group " << int(c.gruppe)
                                        << " checked " << c.checked);
        auto b = Box(30, 3, c.gruppe);
        // Written while the box is still enabled and before the counter is set, so that the count
        // holds only what schalten does.
        b->SetChecked(c.checked);
        b->SetEnabled(c.enabled);
        int changes = 0;
        Count(*b, changes);
        b->schalten();
        EXPECT_EQ(b->Checked(), c.want);
        EXPECT_EQ(changes, c.changes);
    }
}

// --- drawing ---------------------------------------------------------------------------------

TEST_F(CheckTest, BoxIsTwelveByTwelveAgainAfterItsNextPaint) {
    auto b = Box(30);
    b->SetWidth(20);
    b->SetHeight(3);
    // The size is put right in painting, so it is read only after the pump. One side was made too
    // large and the other too small, which covers both directions.
    Pump();
    EXPECT_EQ(b->Width(), 12);
    EXPECT_EQ(b->Height(), 12);
}

// In a disabled box the pixels inside the lamp shape become one of two greys: the black of the
// mark turns dark, the other sampled colours light. In style 3 the shape lacks the corners of the
// square from 3 to 8, so (3,3) stays black while (3,4) turns dark; in style 1 the corners are
// greyed too.
TEST_F(CheckTest, DrawsItsPictureGreyedWhileDisabled) {
    struct Case {
        T3 art;
        bool checked;
        bool enabled;
        int row, col;
        TColor shown;
    };
    constexpr TColor black = Hex(0x000000), dark = Hex(0x8C8C8C), light = Hex(0xC8C8C8);
    // A marker and not a colour: a case that carries it is compared with the pixel's own value in
    // the table.
    constexpr TColor asInTable = 0xFF000000u;
    const Case cases[] = {
        // Style 3: only pure white is left out.
        {3, true, true, 0, 0, ControlsTest::kFormColor},
        {3, true, true, 0, 1, Hex(0x7F9DB9)},
        {3, true, true, 4, 5, Hex(0x7F7F7F)},
        {3, true, false, 0, 0, ControlsTest::kFormColor},
        {3, true, false, 3, 3, black}, // the square's corners keep their colour
        {3, true, false, 8, 8, black},
        {3, true, false, 3, 4, dark},
        {3, true, false, 5, 5, dark},
        {3, true, false, 4, 5, light},
        {3, true, false, 5, 3, light}, // face grey inside the lamp shape
        {3, true, false, 2, 4, Hex(0xF7F7F7)},
        {3, false, false, 6, 6, light},
        // Style 1 greys its whole square and draws its white face.
        {1, false, true, 5, 5, Hex(0xFFFFFF)},
        {1, true, false, 3, 3, dark},
        {1, true, false, 8, 8, dark},
        {1, true, false, 3, 5, light},
        {1, false, false, 3, 3, light},
        {1, false, false, 2, 2, Hex(0xFFFFFF)},
        // Styles 0 and 2 grey the lamp.
        {0, true, false, 4, 4, light},
        {0, true, false, 3, 3, asInTable}, // outside the lamp: unchanged face
        {2, true, true, 0, 0, Hex(0xA80000)},
        {2, true, false, 5, 5, light},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "art " << int(c.art) << " checked " << c.checked << " enabled " << c.enabled
                     << " at (" << c.row << "," << c.col << ")");
        // Art 2, checked, at (5,5) gives 1728 + 0 + 180 + 15 = 1923. The three bytes there are
        // blue, green and red, so RGB takes them in reverse.
        const std::size_t at =
            std::size_t(c.art * 864 + (c.checked ? 0 : 432) + c.row * 36 + c.col * 3);
        const TColor original =
            RGB(checkPictures[at + 2], checkPictures[at + 1], checkPictures[at]);
        auto b = Box(30, c.art);
        b->SetChecked(c.checked);
        b->SetEnabled(c.enabled);
        EXPECT_EQ(ShownIn(*b, c.row, c.col), c.shown == asInTable ? original : c.shown);
        // Enabling the box again must bring back the table's colour, so greying may not be
        // lasting. White in style 3 is skipped, because the form's colour shows there; white in
        // style 1 is drawn and has to match. Enabled cases were already compared above.
        if (!c.enabled && !(c.art == 3 && original == clWhite)) {
            b->SetEnabled(true); // the working picture is rebuilt from the table
            EXPECT_EQ(ShownIn(*b, c.row, c.col), original);
        }
    }
}

} // namespace
