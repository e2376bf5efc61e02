// The picture button driven through the layer's mouse and keyboard path on a shown form:
// frames, key colour, hit testing, sizing, caption layout, accelerators, the click gate,
// latching and groups.

#include "controls/PictBtn.h"
#include "support/ControlsFixture.h"

#include <memory>
#include <stdexcept>
#include <vector>

using namespace ui;

namespace {

// Tests tell frames apart by the colour of a single pixel, so these five colours have to stay
// distinct from one another. kKey marks the see-through corner; the rest fill frames or
// backgrounds.
constexpr TColor kKey = RGB(255, 0, 255);
constexpr TColor kRed = RGB(200, 0, 0);
constexpr TColor kGreen = RGB(0, 200, 0);
constexpr TColor kBlue = RGB(0, 0, 200);
constexpr TColor kCyan = RGB(0, 200, 200);

// Watch's handlers count into this object by reference, so it has to stay alive for as long as the
// watched button can still raise events.
struct Events {
    int clicks = 0;
    int downs = 0;
    int ups = 0;
    int moves = 0;
};

// Buttons are created at one fixed spot, and the helpers take coordinates relative to it, so (0,
// 0) in a test means the button's top-left pixel and not the form's.
class PictBtnTest : public ControlsTest {
protected:
    // Where buttons sit on the form.
    static constexpr int kX = 20;
    static constexpr int kY = 30;

    // Without an owner argument the form becomes the owner. The returned pointer destroys the
    // button at the end of the caller's scope, so each case of a table-driven test gets a fresh
    // button with no state left from the case before.
    std::unique_ptr<TPictBtn> Button(const TBitmap* up = nullptr, TPicts type = pbOne,
                                     TComponent* owner = nullptr) {
        auto b = std::make_unique<TPictBtn>(owner ? owner : &Form());
        // The parent is the test form even when another owner is passed, which lets the group test
        // vary the owner while the parent stays the same.
        b->SetParent(&Form());
        b->SetLeft(kX);
        b->SetTop(kY);
        b->SetPictType(type);
        if (up) {
            b->SetPictUp(*up);
        }
        return b;
    }

    // Assigning the handlers replaces those set before. Install them after any preparing calls if
    // the counts should cover just the steps under test.
    static Events& Watch(TPictBtn& b, Events& e) {
        b.OnClick = [&e](TObject*) { ++e.clicks; };
        b.OnMouseDown = [&e](TObject*, TMouseButton, TShiftState, int, int) { ++e.downs; };
        b.OnMouseUp = [&e](TObject*, TMouseButton, TShiftState, int, int) { ++e.ups; };
        b.OnMouseMove = [&e](TObject*, TShiftState, int, int) { ++e.moves; };
        return e;
    }

    // Mouse and pixels relative to a button at (kX, kY).
    void MoveOn(int x, int y) { MoveTo(kX + x, kY + y); }
    void ClickOn(int x, int y, TMouseButton b = TMouseButton::mbLeft) {
        ClickAt(kX + x, kY + y, b);
    }
    TColor ShownOn(int x, int y) { return Shown(kX + x, kY + y); }
};

// A 10 x 8 frame per colour with the key colour in its top-left corner.
TBitmap Pictures(const std::vector<TColor>& frames) {
    // The frames lie side by side: two colours give a 20 x 8 strip, which pbOver shows as 10 x 8
    // and pbOne as a single picture 20 wide.
    return Strip(10, 8, frames, kKey);
}

// --- frames and size ----------------------------------------------------------------

TEST_F(PictBtnTest, ChoosesTheFrameForTypeAndState) {
    // DisabledWhileHovered moves the mouse on first and disables afterwards, so the hover flag is
    // already set when the button becomes disabled.
    enum State { Normal, Hover, Disabled, DisabledWhileHovered };
    struct Case {
        TPicts type;
        State state;
        int frame;
    };
    const Case cases[] = {
        {pbOne, Normal, 0},
        {pbOne, Hover, 0},
        {pbOne, Disabled, 0},
        {pbOver, Normal, 0},
        {pbOver, Hover, 1},
        {pbOver, Disabled, 0},
        {pbNotEnabled, Normal, 0},
        {pbNotEnabled, Hover, 0},
        {pbNotEnabled, Disabled, 1},
        {pbAll, Normal, 0},
        {pbAll, Hover, 1},
        {pbAll, Disabled, 2},
        {pbAll, DisabledWhileHovered, 2},
        {pbOver, DisabledWhileHovered, 0},
    };
    const TColor frameColour[] = {kRed, kGreen, kBlue};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " state " << c.state);
        MoveTo(200, 140); // away from the button
        // The strip gets as many frames as the type divides it into, so the button is 10 wide for
        // each type: 30 / 3 for pbAll, 20 / 2 for the two-frame types, 10 / 1 for pbOne.
        const int frames = c.type == pbOne ? 1 : c.type == pbAll ? 3 : 2;
        // The inner braces hold a pointer pair, so the vector is built from the range of the first
        // `frames` colours and not from two colour values.
        const TBitmap up = Pictures({frameColour, frameColour + frames});
        auto b = Button(&up, c.type);
        ASSERT_EQ(b->Width(), 10);
        if (c.state == Hover || c.state == DisabledWhileHovered) {
            MoveOn(5, 4);
        }
        if (c.state == Disabled || c.state == DisabledWhileHovered) {
            b->SetEnabled(false);
        }
        // (5, 4) lies well inside a frame, away from the corner that carries the key colour.
        EXPECT_EQ(ShownOn(5, 4), frameColour[c.frame]);
        if (c.state == DisabledWhileHovered) {
            b->SetEnabled(true); // back to the hover frame: the flag outlives the disabled time
            // pbOne and pbNotEnabled have no hover picture, so for them the flag makes no
            // difference and frame 0 returns.
            const int hoverFrame = c.type == pbOne || c.type == pbNotEnabled ? 0 : 1;
            EXPECT_EQ(ShownOn(5, 4), frameColour[hoverFrame]);
        }
    }
}

TEST_F(PictBtnTest, DisablingANotEnabledStripShowsItsRightHalf) {
    TBitmap strip(148, 33);
    for (int y = 0; y < 33; ++y) {
        for (int x = 0; x < 148; ++x) {
            // 148 / 2 = 74, so columns 0 to 73 are the first frame and column 74 starts the
            // second. Reading (73, 32) below checks the very last pixel of a frame, which would
            // show a split that is off by one.
            strip.SetPixel(x, y, x < 74 ? kGreen : kBlue);
        }
    }
    auto b = Button(&strip, pbNotEnabled);
    b->SetBounds(kX, kY, 200, 50); // a stored size gives way to the picture
    EXPECT_EQ(b->Width(), 74);
    EXPECT_EQ(b->Height(), 33);
    EXPECT_EQ(ShownOn(73, 32), kGreen);
    b->SetEnabled(false);
    EXPECT_EQ(ShownOn(0, 0), kBlue);
    EXPECT_EQ(ShownOn(73, 32), kBlue);
    EXPECT_EQ(Shown(kX + 74, kY), kFormColor); // only one frame wide
    b->SetEnabled(true);
    EXPECT_EQ(ShownOn(0, 0), kGreen);
}

// The bounds are written after the pictures, so a button with a picture has to refuse the
// requested size, while one without keeps it down to the minimum.
TEST_F(PictBtnTest, SizeFollowsThePictureOnEveryResize) {
    struct Case {
        int upW, upH;     // 0: no PictUp
        int downW, downH; // 0: no PictDown
        TPicts type;
        int setW, setH;
        int wantW, wantH;
    };
    // Width is divided by the number of frames and height is left alone: 31 / 3 gives 10, and 40 /
    // 2 gives 20. Without a picture each dimension is raised on its own, so 30 x 5 becomes 30 x
    // 10.
    const Case cases[] = {
        {148, 33, 0, 0, pbNotEnabled, 200, 50, 74, 33},
        {31, 8, 0, 0, pbAll, 5, 5, 10, 8},      // integer division of the strip
        {30, 8, 40, 12, pbOne, 1, 1, 30, 8},    // PictUp decides when both exist
        {0, 0, 40, 12, pbOver, 90, 90, 20, 12}, // else PictDown, divided as well
        {0, 0, 0, 0, pbAll, 5, 5, 20, 10},      // no picture: at least 20 x 10
        {0, 0, 0, 0, pbOne, 30, 40, 30, 40},
        {0, 0, 0, 0, pbOne, 30, 5, 30, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.upW << "x" << c.upH << " / " << c.downW << "x"
                                        << c.downH << " set " << c.setW << "x" << c.setH);
        auto b = Button(nullptr, c.type);
        if (c.upW) {
            // The bitmap's contents do not matter here, as the checks read sizes and no pixels.
            b->SetPictUp(TBitmap(c.upW, c.upH));
        }
        if (c.downW) {
            b->SetPictDown(TBitmap(c.downW, c.downH));
        }
        b->SetBounds(kX, kY, c.setW, c.setH);
        EXPECT_EQ(b->Width(), c.wantW);
        EXPECT_EQ(b->Height(), c.wantH);
    }
}

TEST_F(PictBtnTest, ChangingTheTypeRefitsAndWritingAPictureCopiesIt) {
    TBitmap up = Pictures({kRed, kGreen});
    // The type is still pbOne here, so the two-colour strip counts as one picture and its full 20
    // pixels show. Changing the type alone must then halve the width, with no new picture or
    // bounds written.
    auto b = Button(&up);
    EXPECT_EQ(b->Width(), 20);
    b->SetPictType(pbOver);
    EXPECT_EQ(b->Width(), 10);
    up.SetPixel(5, 4, kBlue); // the caller's copy; the button keeps its own
    EXPECT_EQ(ShownOn(5, 4), kRed);
}

// --- key colour and hit testing ----------------------------------------------------

TEST_F(PictBtnTest, KeyColourComesFromPictUpAlsoWhenPictDownIsDrawn) {
    const TBitmap up = Pictures({kGreen});
    TBitmap down = Strip(10, 8, {kBlue}, kCyan);
    // PictDown has a cyan corner and one pixel in PictUp's key colour. That separates the two
    // possible sources of the key: whichever of the two pixels turns see-through tells which
    // picture supplied it.
    down.SetPixel(5, 5, kKey);
    auto b = Button(&up);
    b->SetPictDown(down);
    b->SetTransparency(true);
    EXPECT_EQ(ShownOn(0, 0), kFormColor); // PictUp's corner is the key
    EXPECT_EQ(ShownOn(3, 3), kGreen);

    // The press has to land on an opaque point of the picture, since transparency is on and the
    // corner would refuse it.
    MoveOn(4, 4);
    Press();
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(ShownOn(0, 0), kCyan);      // PictDown's own corner is not the key...
    EXPECT_EQ(ShownOn(5, 5), kFormColor); // ...but PictUp's key colour is left out
    EXPECT_EQ(ShownOn(3, 3), kBlue);
    Release();
    EXPECT_EQ(ShownOn(0, 0), kFormColor); // erased under the picture, not left over
    b->SetColor(kRed);
    EXPECT_EQ(ShownOn(0, 0), kRed); // the button's own background shows through

    b->SetTransparency(false);
    EXPECT_EQ(ShownOn(0, 0), kKey); // drawn in its own colour
}

TEST_F(PictBtnTest, PressesCountOnlyOnOpaquePoints) {
    struct Case {
        bool transparency;
        int x, y;
        bool pressed;
    };
    // (1, 0) is the direct neighbour of the key-colour corner and (9, 7) the last pixel of the 10
    // x 8 frame, so the refused area is shown to be the key pixel and not a region around it.
    const Case cases[] = {
        {true, 0, 0, false}, // the key-colour corner
        {true, 1, 0, true},
        {true, 9, 7, true},
        {false, 0, 0, true}, // without transparency every pixel reacts
    };
    const TBitmap up = Pictures({kGreen});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "transparency " << c.transparency << " at " << c.x << "," << c.y);
        auto b = Button(&up);
        b->SetTransparency(c.transparency);
        Events e;
        Watch(*b, e);
        // The move comes before the press because a click also needs the hover flag, which a move
        // over an opaque point sets.
        MoveOn(c.x, c.y);
        Press();
        // A refused press leaves no trace: the button does not go down, OnMouseDown stays silent,
        // and the release that follows produces no click.
        EXPECT_EQ(b->Down(), c.pressed);
        EXPECT_EQ(e.downs, c.pressed ? 1 : 0);
        Release();
        EXPECT_FALSE(b->Down());
        EXPECT_EQ(e.clicks, c.pressed ? 1 : 0);
    }
}

TEST_F(PictBtnTest, MovingOntoTheKeyColourCountsAsLeaving) {
    // The checks keep reading (5, 4) wherever the mouse is. That pixel shows which frame is drawn,
    // so red after the move to (0, 0) means the hover frame was dropped although the mouse is
    // still within the bounds.
    const TBitmap up = Pictures({kRed, kGreen});
    auto b = Button(&up, pbOver);
    b->SetTransparency(true);
    Events e;
    Watch(*b, e);
    MoveOn(5, 4);
    EXPECT_EQ(ShownOn(5, 4), kGreen);
    EXPECT_EQ(e.moves, 1);
    MoveOn(0, 0);
    EXPECT_EQ(ShownOn(5, 4), kRed);
    EXPECT_EQ(e.moves, 1); // no OnMouseMove over the key colour
    MoveOn(6, 4);
    EXPECT_EQ(ShownOn(5, 4), kGreen);
    EXPECT_EQ(e.moves, 2);
    MoveTo(200, 140);
    EXPECT_EQ(ShownOn(5, 4), kRed);
}

// --- press, drag and release ---------------------------------------------------------

TEST_F(PictBtnTest, DragOffAndBackDecidesTheClick) {
    struct Point {
        int x, y;
    };
    struct Case {
        const char* what;
        std::vector<Point> path; // moves while held, relative to the button; released at the last
        bool downAfter;
        int clicks;
        int ups;
    };
    // The face is 10 x 8, so its pixels end at x = 9 and y = 7. Releasing at x = 10 or y = 8 still
    // clicks, while x = 11 does not.
    const Case cases[] = {
        {"click in place", {{5, 4}}, false, 1, 1},
        {"drag off", {{5, 4}, {60, 60}}, false, 0, 1},
        {"drag off and back", {{5, 4}, {60, 60}, {6, 5}}, false, 1, 1},
        // Both bounds count as inside while the mouse is held.
        {"right edge column", {{5, 4}, {10, 4}}, false, 1, 1},
        {"bottom edge row", {{5, 4}, {5, 8}}, false, 1, 1},
        {"beyond the edge", {{5, 4}, {11, 4}}, false, 0, 1},
        {"released over the key colour", {{5, 4}, {0, 0}}, true, 0, 0},
    };
    const TBitmap up = Pictures({kGreen});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = Button(&up);
        b->SetTransparency(true);
        Events e;
        Watch(*b, e);
        MoveOn(c.path[0].x, c.path[0].y);
        Press();
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            MoveOn(c.path[i].x, c.path[i].y);
        }
        // Dragging off does not bring the button up; it stays down until a release is accepted.
        // The release over the key colour is ignored, so there the button stays down and OnMouseUp
        // is not raised.
        EXPECT_TRUE(b->Down());
        Release();
        EXPECT_EQ(b->Down(), c.downAfter);
        EXPECT_EQ(e.clicks, c.clicks);
        EXPECT_EQ(e.ups, c.ups);
        if (c.downAfter) {
            ClickOn(5, 4); // the next accepted release brings it up
            EXPECT_FALSE(b->Down());
            // The total is 1 because the ignored release added nothing and the click just made
            // added one.
            EXPECT_EQ(e.clicks, 1);
        }
        // Leaves the mouse away from the spot where the next case puts its button, so that case's
        // first move is a real entry.
        MoveTo(200, 140);
    }
}

// The press and the release are both accepted, as OnMouseUp shows, yet OnClick stays silent.
// Acceptance depends on the point being opaque, while the click depends in addition on the flag
// set by an earlier move.
TEST_F(PictBtnTest, ClickNeedsTheHoverFlagThatOnlyMovesSet) {
    const TBitmap up = Pictures({kGreen});
    auto b = Button(&up);
    b->SetTransparency(true);
    Events e;
    Watch(*b, e);
    MoveOn(0, 0); // over the key colour: the flag stays clear
    b->SetTransparency(false);
    Press(); // the corner now counts, but no move has set the flag
    EXPECT_TRUE(b->Down());
    Release();
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(e.ups, 1);
    EXPECT_EQ(e.clicks, 0);
}

TEST_F(PictBtnTest, RightButtonDoesNothingOnAPictureButton) {
    const TBitmap up = Pictures({kGreen});
    auto b = Button(&up);
    Events e;
    Watch(*b, e);
    MoveOn(5, 4);
    Press(TMouseButton::mbRight);
    EXPECT_FALSE(b->Down());
    Release(TMouseButton::mbRight);
    // The counters never go below zero, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(e.downs + e.ups + e.clicks, 0);
}

// The counterpart of the test above: without pictures, the right button presses, releases and
// clicks just as the left one does.
TEST_F(PictBtnTest, ButtonWithoutPicturesAcceptsEveryButton) {
    for (TMouseButton button : {TMouseButton::mbLeft, TMouseButton::mbRight}) {
        SCOPED_TRACE(int(button));
        auto b = Button();
        // 70 x 20 is the size a new button starts with. It lies above the 20 x 10 minimum for
        // buttons without pictures, so the fitting leaves it alone.
        EXPECT_EQ(b->Width(), 70);
        EXPECT_EQ(b->Height(), 20);
        Events e;
        Watch(*b, e);
        MoveOn(5, 4);
        Press(button);
        EXPECT_TRUE(b->Down());
        EXPECT_EQ(e.downs, 1);
        Release(button);
        EXPECT_FALSE(b->Down());
        EXPECT_EQ(e.clicks, 1);
        EXPECT_EQ(e.ups, 1);
        MoveTo(200, 140);
    }
}

TEST_F(PictBtnTest, ButtonWithoutPicturesFillsWithWhiteOrItsColour) {
    auto b = Button();
    EXPECT_EQ(ShownOn(0, 0), clWhite);
    EXPECT_EQ(ShownOn(69, 19), clWhite);
    // Without a picture there is no key colour to leave out. Transparency then switches the fill
    // from white to the button's own colour, which is the form's until SetColor gives it another.
    b->SetTransparency(true);
    EXPECT_EQ(ShownOn(0, 0), kFormColor); // its colour follows the form's
    b->SetColor(kCyan);
    EXPECT_EQ(ShownOn(69, 19), kCyan);
}

// --- latch and group -----------------------------------------------------------------

TEST_F(PictBtnTest, LatchAndGroupModesOverTwoClicks) {
    struct Step {
        bool down;
        int clicks;
    };
    struct Case {
        const char* what;
        bool snap;
        std::uint8_t group;
        bool allowUp;
        Step first, second;
    };
    // In the last mode a grouped button may not come up by itself, and its clicks raise no OnClick
    // at all, not even the first one that presses it.
    const Case cases[] = {
        {"push", false, 0, false, {false, 1}, {false, 2}},
        {"latch", true, 0, false, {true, 1}, {false, 2}},
        {"group, may come up", true, 1, true, {true, 1}, {false, 2}},
        {"group, stays down", true, 1, false, {true, 0}, {true, 0}},
    };
    const TBitmap up = Pictures({kGreen});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = Button(&up);
        auto partner = Button(&up);
        // The faces are 10 wide, so an offset of 40 keeps the two buttons apart and the clicks
        // below reach just the first one.
        partner->SetLeft(kX + 40);
        for (TPictBtn* b : {a.get(), partner.get()}) {
            // The two settings affect each other: a non-zero group turns Snap on, and turning Snap
            // off clears the group. The table therefore pairs group 1 with Snap on.
            b->SetSnap(c.snap);
            b->SetGroup(c.group);
            b->SetAllowUp(c.allowUp);
        }
        if (c.group) {
            // The partner starts out pressed so that the click on the first button has something
            // to release. It is set before Watch installs the handlers, so the counts cover only
            // what the clicks cause.
            partner->SetDown(true);
        }
        Events e, pe;
        Watch(*a, e);
        Watch(*partner, pe);

        ClickOn(5, 4);
        EXPECT_EQ(a->Down(), c.first.down);
        EXPECT_EQ(e.clicks, c.first.clicks);
        EXPECT_FALSE(partner->Down()); // released by the press, without any event
        EXPECT_EQ(pe.clicks + pe.downs + pe.ups, 0);

        ClickOn(5, 4);
        EXPECT_EQ(a->Down(), c.second.down);
        EXPECT_EQ(e.clicks, c.second.clicks);
        // Both presses were accepted in every mode. Where the click count is 0, this shows that
        // the press did arrive and that the mode held back OnClick.
        EXPECT_EQ(e.downs, 2);
        MoveTo(200, 140);
    }
}

TEST_F(PictBtnTest, LatchReleasedOffTheButtonKeepsThePressedState) {
    const TBitmap up = Pictures({kGreen});
    auto b = Button(&up);
    b->SetSnap(true);
    Events e;
    Watch(*b, e);
    MoveOn(5, 4);
    Press();
    // A push button released off its face comes up and raises OnMouseUp. A latch ignores that
    // release altogether, so it stays down and stays silent.
    MoveOn(60, 60);
    Release();
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(e.clicks + e.ups, 0);
    // The ignored release did not advance the latch: the next click keeps it down, the
    // one after brings it up.
    ClickOn(5, 4);
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(e.clicks, 1);
    ClickOn(5, 4);
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(e.clicks, 2);
}

TEST_F(PictBtnTest, GroupAndSnapWritesKeepEachOtherConsistent) {
    auto b = Button();
    // A group works on latches, so joining one turns Snap on. In the other direction, giving up
    // Snap must also drop the group and the pressed state, or the button would stay down as a push
    // button.
    b->SetGroup(3);
    EXPECT_TRUE(b->Snap());
    b->SetDown(true);
    b->SetSnap(false);
    EXPECT_EQ(b->Group(), 0);
    EXPECT_FALSE(b->Down());
    // The latch bookkeeping was cleared too: a push click comes up again.
    ClickOn(5, 4);
    EXPECT_FALSE(b->Down());
}

TEST_F(PictBtnTest, DownFromCodeReleasesOnlyPartnersOfTheSameOwnerAndGroup) {
    TForm& otherOwner = Application.CreateForm<TForm>();
    struct Case {
        const char* what;
        bool sameOwner;
        std::uint8_t group;
        bool released;
    };
    const Case cases[] = {
        {"same owner, same group", true, 1, true},
        {"same owner, other group", true, 2, false},
        {"same owner, no group", true, 0, false},
        {"other owner, same group, same parent", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = Button();
        a->SetGroup(1);
        // Both buttons lie on the same spot, which does no harm because Down is set from code and
        // no mouse is involved.
        auto partner = Button(nullptr, pbOne, c.sameOwner ? &Form() : &otherOwner);
        partner->SetSnap(true);
        partner->SetGroup(c.group);
        partner->SetDown(true);
        a->SetDown(true);
        EXPECT_EQ(partner->Down(), !c.released);
        a->SetDown(false); // releases only itself
        EXPECT_EQ(partner->Down(), !c.released);
    }
    // Joining a group while down releases the group's pressed member.
    auto a = Button();
    auto b = Button();
    a->SetGroup(1);
    a->SetDown(true);
    // The newcomer is pressed before it joins, so the group briefly has two pressed members. The
    // one that joined last stays down and the earlier one gives way.
    b->SetSnap(true);
    b->SetDown(true);
    b->SetGroup(1);
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(b->Down());
}

TEST_F(PictBtnTest, GroupedButtonWithoutOwnerHasNoPartners) {
    // With neither owner nor parent there is no list of siblings to search, and setting Down must
    // still work.
    TPictBtn lone(nullptr);
    lone.SetGroup(1);
    lone.SetDown(true);
    EXPECT_TRUE(lone.Down());
}

// --- caption -------------------------------------------------------------------------

class PictBtnCaptionTest : public PictBtnTest {
protected:
    // Measures in the font a new canvas starts with. That matches the button only while the test
    // leaves its font size alone; BigStart covers the changed font.
    static TSize Extent(const std::u16string& text) {
        TCanvas measure;
        return measure.TextExtent(text);
    }

    // What the button should show: its picture colour with the caption drawn at (left, top).
    static TBitmap Expected(int w, int h, const std::u16string& caption, int left, int top,
                            unsigned flags, TColor text) {
        // The white fill matches the white face that Captioned gives the button, so any difference
        // comes from the caption alone.
        TBitmap want(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                want.SetPixel(x, y, clWhite);
            }
        }
        TCanvas& c = want.Canvas();
        // Without the transparent mode the text would be drawn on boxes of background colour
        // instead of adding just its strokes.
        c.SetBkModeTransparent(true);
        c.Font().SetColor(text);
        // The flags ask for no centring, so the text starts exactly at (left, top). The rectangle
        // keeps the button's size and moves along with the caption.
        c.DrawText(caption, {left, top, left + w, top + h}, flags);
        return want;
    }

    // Guards against an empty comparison: a caption that was never drawn would match an expected
    // picture without any text.
    static bool HasInk(const TBitmap& b) {
        for (int y = 0; y < b.Height(); ++y) {
            for (int x = 0; x < b.Width(); ++x) {
                if (b.Pixel(x, y) != clWhite) {
                    return true;
                }
            }
        }
        return false;
    }

    // Compares the shown button with `want`, pixel for pixel.
    void ExpectShows(const TPictBtn& b, const TBitmap& want, int dx = 0, int dy = 0) {
        Pump();
        int wrong = 0;
        for (int y = 0; y < b.Height(); ++y) {
            for (int x = 0; x < b.Width(); ++x) {
                if (ShownNow(b.Left() + x + dx, b.Top() + y + dy) != want.Pixel(x, y)) {
                    // Differences are counted and reported once, as a check per pixel would flood
                    // the output when a caption is off.
                    ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels that differ from the expected caption";
    }

    // "Start" centred in a 120 x 40 button in the button's (larger) font.
    static TBitmap BigStart(TPictBtn& b);

    // The size follows the picture, so a single white frame of w x h fixes the button at exactly
    // that size. The corner is white too, so no odd pixel disturbs the comparison.
    std::unique_ptr<TPictBtn> Captioned(int w, int h, const std::u16string& caption) {
        const TBitmap face = Strip(w, h, {clWhite}, clWhite);
        auto b = Button(&face);
        b->SetCaption(caption);
        return b;
    }
};

TEST_F(PictBtnCaptionTest, LayoutCentresOrPlacesTheCaption) {
    const std::u16string text = u"Start";
    const TSize ext = Extent(text);
    // The cases below subtract up to 7 from the width and place the caption at 6 - ext.cx. A text
    // wider than 8 keeps the button's width positive and that position left of the edge.
    ASSERT_GT(ext.cx, 8);
    struct Case {
        const char* what;
        int width, height; // of the button
        int captionLeft, captionTop;
        int left, top; // where the caption must start
        bool visible = true;
    };
    // A position below minus the text's extent means centring, and -1000 is far below it. Exactly
    // -ext.cx still counts as a placed caption, one pixel less centres: 20 spare pixels give 10
    // and 10 give 5. Halves are cut toward zero, so 35 / 2 is 17 and -7 / 2 is -3.
    const Case cases[] = {
        {"centred", ext.cx + 34, ext.cy + 6, -1000, -1000, 17, 3},
        {"odd difference truncates", ext.cx + 35, ext.cy + 7, -1000, -1000, 17, 3},
        {"wider than the button truncates toward zero", ext.cx - 7, ext.cy - 3, -1000, -1000, -3,
         -1},
        {"placed", ext.cx + 20, ext.cy + 10, 4, 2, 4, 2},
        {"partly outside the left edge", ext.cx + 20, ext.cy + 10, -ext.cx + 6, 0, -ext.cx + 6, 0},
        {"just past the measure centres", ext.cx + 20, ext.cy + 10, -ext.cx - 1, -ext.cy - 1, 10,
         5},
        {"exactly the width stays outside", ext.cx + 20, ext.cy + 10, -ext.cx, 0, -ext.cx, 0,
         false},
        {"exactly the height stays outside", ext.cx + 20, ext.cy + 10, 0, -ext.cy, 0, -ext.cy,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = Captioned(c.width, c.height, text);
        b->SetCaptionLeft(c.captionLeft);
        b->SetCaptionTop(c.captionTop);
        const TBitmap want =
            Expected(c.width, c.height, text, c.left, c.top, DT_SINGLELINE, clBlack);
        // A caption just outside the button is checked by the comparison alone.
        if (c.visible) {
            ASSERT_TRUE(HasInk(want));
        }
        ExpectShows(*b, want);
    }
}

TEST_F(PictBtnCaptionTest, AcceleratorMarkIsMeasuredAwayAndDrawnAsUnderline) {
    struct Case {
        bool showAccel;
        std::u16string measured;
        unsigned flags;
    };
    // With accelerators on, the mark takes no width, so \"Start\" is measured although \"&Start\"
    // is drawn. With them off the ampersand is an ordinary character, which must be both measured
    // and drawn.
    const Case cases[] = {
        {true, u"Start", DT_SINGLELINE},
        {false, u"&Start", DT_SINGLELINE | DT_NOPREFIX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showAccel);
        const TSize ext = Extent(c.measured);
        auto b = Captioned(90, 30, u"&Start");
        b->SetShowAccelChar(c.showAccel);
        ExpectShows(*b, Expected(90, 30, u"&Start", (90 - ext.cx) / 2, (30 - ext.cy) / 2, c.flags,
                                 clBlack));
    }
}

TEST_F(PictBtnCaptionTest, PressedAndDisabledCaptions) {
    const std::u16string text = u"Los";
    const TSize ext = Extent(text);
    const int left = (60 - ext.cx) / 2, top = (24 - ext.cy) / 2;
    auto b = Captioned(60, 24, text);
    b->Font().SetColor(kBlue);
    b->SetDisabledFont(kRed);

    b->SetDown(true); // a pressed caption moves by one pixel each way
    ExpectShows(*b, Expected(60, 24, text, left + 1, top + 1, DT_SINGLELINE, kBlue));
    b->SetCaptionMove(false);
    // The repaint is requested here explicitly, so the check does not depend on SetCaptionMove
    // causing one.
    b->Invalidate();
    ExpectShows(*b, Expected(60, 24, text, left, top, DT_SINGLELINE, kBlue));
    // The button is still down and moving is switched on again, so the unshifted caption in the
    // next check can only come from the disabled state.
    b->SetCaptionMove(true);
    b->SetEnabled(false); // disabled captions do not move
    ExpectShows(*b, Expected(60, 24, text, left, top, DT_SINGLELINE, kRed));
    b->SetDisabledFont(kGreen);
    ExpectShows(*b, Expected(60, 24, text, left, top, DT_SINGLELINE, kGreen));
}

TEST_F(PictBtnCaptionTest, FontChangeLaysTheCaptionOutAgain) {
    auto b = Captioned(120, 40, u"Start");
    b->Font().SetHeight(-20);
    ExpectShows(*b, BigStart(*b));
}

TEST_F(PictBtnCaptionTest, FontChangeWhileLoadingWaitsForTheEnd) {
    auto b = Captioned(120, 40, u"Start");
    b->BeginLoading();
    b->Font().SetHeight(-20);
    // Extent and Expected both use the starting font, so this describes the old layout. The button
    // has to keep showing it until EndLoading, although its font already has the new height.
    const TSize small = Extent(u"Start");
    ExpectShows(*b, Expected(120, 40, u"Start", (120 - small.cx) / 2, (40 - small.cy) / 2,
                             DT_SINGLELINE, clBlack));
    b->EndLoading();
    ExpectShows(*b, BigStart(*b));
}

// Builds the expected picture from a copy of the button's whole font, which Expected cannot do
// because it sets only the text colour.
TBitmap PictBtnCaptionTest::BigStart(TPictBtn& b) {
    TCanvas measure;
    measure.Font().Assign(b.Font());
    const TSize ext = measure.TextExtent(u"Start");
    // If the new height had no effect, the old layout would match and the tests would prove
    // nothing. This makes sure the text really became taller.
    EXPECT_GT(ext.cy, Extent(u"Start").cy);
    TBitmap want(120, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            want.SetPixel(x, y, clWhite);
        }
    }
    TCanvas& c = want.Canvas();
    c.Font().Assign(b.Font());
    c.SetBkModeTransparent(true);
    const int left = (120 - ext.cx) / 2, top = (40 - ext.cy) / 2;
    c.DrawText(u"Start", {left, top, left + 120, top + 40}, DT_SINGLELINE);
    return want;
}

TEST_F(PictBtnCaptionTest, LoneAmpersandGetsABlankOnlyWithAccelerators) {
    auto b = Captioned(40, 20, u"&");
    EXPECT_EQ(b->Caption(), u"& ");
    // The blank is added when the caption is written, so accelerators have to be off before the
    // ampersand is set. That is why the button starts with an empty caption.
    auto plain = Captioned(40, 20, u"");
    plain->SetShowAccelChar(false);
    plain->SetCaption(u"&");
    EXPECT_EQ(plain->Caption(), u"&");
}

// --- accelerators ----------------------------------------------------------------------

TEST_F(PictBtnTest, AcceleratorKeysClickTheButton) {
    struct Case {
        std::u16string caption;
        bool showAccel;
        char16_t typed;
        bool clicks;
    };
    const Case cases[] = {
        {u"&Start", true, u's', true},
        {u"&Start", true, u'S', true},
        {u"&Start", true, u't', false},
        {u"&Start", false, u's', false},
        {u"Sta&rt", true, u'R', true},
        {u"Start&", true, u't', false}, // nothing follows a trailing mark
        {u"&", true, u' ', true},       // the blank a lone mark is given
        {u"&\u00dcben", true, u'\u00fc', true},
        {u"Start", true, u's', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed " << int(c.typed));
        auto b = Button();
        // Set before the caption, because writing a lone mark adds its blank according to this
        // setting.
        b->SetShowAccelChar(c.showAccel);
        b->SetCaption(c.caption);
        Events e;
        Watch(*b, e);
        Type(c.typed);
        EXPECT_EQ(e.clicks, c.clicks ? 1 : 0);
        // A matching key also moves the focus to the button, while a key that does not match
        // leaves it unfocused.
        EXPECT_EQ(b->Focused(), c.clicks);
        EXPECT_FALSE(b->Down());
    }
}

TEST_F(PictBtnTest, AcceleratorNeedsAnEnabledFocusableButton) {
    auto b = Button();
    b->SetCaption(u"&Go");
    Events e;
    Watch(*b, e);
    b->SetEnabled(false);
    // The message is sent directly so that its result can be read: 0 means the key was not
    // handled, anything else that it was.
    EXPECT_EQ(b->Perform(CM_DIALOGCHAR, u'g'), 0);
    b->SetEnabled(true);
    Form().Hide(); // a hidden button cannot take the focus: the key stays unhandled
    EXPECT_EQ(b->Perform(CM_DIALOGCHAR, u'g'), 0);
    Form().Show();
    EXPECT_NE(b->Perform(CM_DIALOGCHAR, u'g'), 0);
    // Just one click in total, so the two refused keys did not reach the handler either.
    EXPECT_EQ(e.clicks, 1);
}

TEST_F(PictBtnTest, FailingAcceleratorClickIsSwallowedAndClosesTheGate) {
    const TBitmap up = Pictures({kGreen});
    auto b = Button(&up);
    b->SetCaption(u"&Go");
    b->OnClick = [](TObject*) { throw std::runtime_error("handler failed"); };
    Type(u'g');
    EXPECT_TRUE(Backend().MessageBoxes().empty()); // dropped, not reported
    int clicks = 0;
    b->OnClick = [&clicks](TObject*) { ++clicks; };
    ClickOn(5, 4); // the layer's own click notification must not get through
    // A gate left open by the exception would let the layer's notification through next to the
    // button's own click, and the count would be 2.
    EXPECT_EQ(clicks, 1);
}

} // namespace
