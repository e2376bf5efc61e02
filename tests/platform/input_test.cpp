// Mouse and keyboard routing: z-order, capture and click order, leave, focus and keys.

#include "platform/forms/TApplication.h"
#include "platform/forms/TCustomControl.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TTimer.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui {
namespace {

class InputTest : public ::testing::Test {
protected:
    HeadlessSession session;
    HeadlessBackend& backend = session.Backend();
    TForm& form = Application.CreateForm<TForm>();
    std::vector<std::string> log;

    void SetUp() override {
        form.SetBounds(100, 50, 400, 300);
        form.Show();
        Pump();
    }
    void Pump() {
        for (int i = 0; i < 3; ++i) {
            Application.ProcessMessages();
        }
    }
    // A point in the form's client coordinates, on the screen.
    TPoint At(int x, int y) const { return {form.ClientOrigin().x + x, form.ClientOrigin().y + y}; }
    void Record(TControl& c, const std::string& name) {
        c.OnMouseDown = [this, name](TObject*, TMouseButton, TShiftState, int x, int y) {
            log.push_back(name + " down " + std::to_string(x) + "," + std::to_string(y));
        };
        c.OnMouseUp = [this, name](TObject*, TMouseButton, TShiftState, int x, int y) {
            log.push_back(name + " up " + std::to_string(x) + "," + std::to_string(y));
        };
        c.OnClick = [this, name](TObject*) { log.push_back(name + " click"); };
        c.OnMouseLeave = [this, name](TObject*) { log.push_back(name + " leave"); };
    }
};

TEST_F(InputTest, WindowedControlsLieAboveGraphicOnesWhateverTheOrder) {
    TPanel panel(&form);
    panel.SetBounds(10, 10, 50, 50);
    panel.SetParent(&form);
    TImage image(&form);
    image.SetBounds(20, 20, 50, 50); // added later, still beneath the panel
    image.SetParent(&form);
    image.BringToFront();
    EXPECT_EQ(form.ControlAtPos({30, 30}), &panel);
    EXPECT_EQ(form.ControlAtPos({65, 65}), &image);
    EXPECT_EQ(form.ControlAtPos({5, 5}), nullptr);
    ASSERT_EQ(form.Controls().size(), 2u);
    EXPECT_EQ(form.Controls()[0], &image);
    EXPECT_EQ(form.Controls()[1], &panel);
}

TEST_F(InputTest, ZOrderAmongGraphicControlsAndDisabledOnesLetThePointThrough) {
    TImage low(&form), high(&form);
    for (TImage* i : {&low, &high}) {
        i->SetBounds(10, 10, 50, 50);
        i->SetParent(&form);
    }
    EXPECT_EQ(form.ControlAtPos({20, 20}), &high);
    low.BringToFront();
    EXPECT_EQ(form.ControlAtPos({20, 20}), &low);
    low.SendToBack();
    EXPECT_EQ(form.ControlAtPos({20, 20}), &high);
    high.SetEnabled(false);
    EXPECT_EQ(form.ControlAtPos({20, 20}), &low);
    EXPECT_EQ(form.ControlAtPos({20, 20}, true), &high);
    high.SetEnabled(true);
    high.Hide();
    EXPECT_EQ(form.ControlAtPos({20, 20}), &low);
}

TEST_F(InputTest, ControlsInsideAPanelGetTheirOwnCoordinates) {
    TPanel panel(&form);
    panel.SetBounds(100, 100, 100, 100);
    panel.SetParent(&form);
    TImage inner(&form);
    inner.SetBounds(10, 20, 30, 30);
    inner.SetParent(&panel);
    Record(inner, "inner");
    Record(panel, "panel");
    backend.Click(At(115, 125));
    backend.Click(At(150, 180));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"inner down 5,5", "inner click", "inner up 5,5",
                                             "inner leave", "panel down 50,80", "panel click",
                                             "panel up 50,80"}));
}

TEST_F(InputTest, CaptureDeliversTheReleaseOutsideWithoutAClick) {
    TImage image(&form);
    image.SetBounds(10, 10, 40, 40);
    image.SetParent(&form);
    Record(image, "image");
    Record(form, "form");
    backend.MoveMouse(At(20, 20));
    backend.Press();
    backend.MoveMouse(At(200, 150));
    backend.Release();
    Pump();
    EXPECT_EQ(log,
              (std::vector<std::string>{"image down 10,10", "image leave", "image up 190,140"}));
}

TEST_F(InputTest, WithoutCaptureTheReleaseGoesToTheControlUnderTheMouse) {
    TImage a(&form), b(&form);
    a.SetBounds(10, 10, 40, 40);
    b.SetBounds(100, 10, 40, 40);
    for (TImage* i : {&a, &b}) {
        i->SetParent(&form);
        i->SetControlStyle(csClickEvents);
    }
    Record(a, "a");
    Record(b, "b");
    backend.MoveMouse(At(20, 20));
    backend.Press();
    backend.MoveMouse(At(110, 20));
    backend.Release();
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"a down 10,10", "a leave", "b up 10,10"}));
}

TEST_F(InputTest, ReleaseCaptureInMouseDownCancelsTheClick) {
    TImage image(&form);
    image.SetBounds(10, 10, 40, 40);
    image.SetParent(&form);
    Record(image, "image");
    image.OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
        log.push_back("down");
        ReleaseCapture();
    };
    backend.Click(At(20, 20));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "image up 10,10"}));
    EXPECT_FALSE(backend.Captured());
}

TEST_F(InputTest, ControlDestroyedInItsClickHandlerGetsNoMouseUp) {
    auto image = std::make_unique<TImage>(&form);
    image->SetBounds(10, 10, 40, 40);
    image->SetParent(&form);
    Record(*image, "image");
    image->OnClick = [&](TObject*) {
        log.push_back("click");
        image.reset();
    };
    Record(form, "form");
    backend.Click(At(20, 20));
    backend.Click(At(20, 20));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"image down 10,10", "click", "form down 20,20",
                                             "form click", "form up 20,20"}));
}

TEST_F(InputTest, KeyPreviewLetsTheFormSeeAndSwallowKeysFirst) {
    TEdit edit(&form);
    edit.SetParent(&form);
    edit.SetFocus();
    form.SetKeyPreview(true);
    form.OnKeyPress = [&](TObject*, char16_t& k) {
        log.push_back("form press");
        if (k == u'x') {
            k = 0;
        }
    };
    form.OnKeyUp = [&](TObject*, std::uint16_t& k, TShiftState) {
        log.push_back("form up " + std::to_string(k));
        if (k == VK_ESCAPE) {
            k = 0;
        }
    };
    edit.OnKeyPress = [&](TObject*, char16_t&) { log.push_back("edit press"); };
    edit.OnKeyUp = [&](TObject*, std::uint16_t&, TShiftState) { log.push_back("edit up"); };
    backend.TypeText(u"ax");
    backend.KeyUp(VK_ESCAPE);
    backend.KeyUp('A');
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"form press", "edit press", "form press", "form up 27",
                                             "form up 65", "edit up"}));
    EXPECT_EQ(edit.Text(), u"a");

    log.clear();
    form.SetKeyPreview(false);
    backend.TypeText(u"b");
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"edit press"}));
}

// A windowed control that answers one accelerator character.
class AccelButton : public TCustomControl {
public:
    AccelButton(TComponent* owner, char16_t accel, int& hits)
        : TCustomControl(owner), accel_(accel), hits_(hits) {}

protected:
    void WndProc(TMessage& m) override {
        if (m.Msg == CM_DIALOGCHAR && char16_t(m.WParam) == accel_) {
            ++hits_;
            m.Result = 1;
            return;
        }
        TCustomControl::WndProc(m);
    }

private:
    char16_t accel_;
    int& hits_;
};

TEST_F(InputTest, CharactersNobodyTookAreOfferedAsAcceleratorsButNotWhileAnEditHasFocus) {
    int okHits = 0, otherHits = 0;
    AccelButton ok(&form, u'o', okHits), other(&form, u'o', otherHits);
    ok.SetParent(&form);
    other.SetParent(&form);
    TEdit edit(&form);
    edit.SetParent(&form);
    backend.TypeText(u"ox");
    Pump();
    EXPECT_EQ(okHits, 1);
    EXPECT_EQ(otherHits, 0) << "the first taker ends the offer";
    edit.SetFocus();
    backend.TypeText(u"o");
    Pump();
    EXPECT_EQ(okHits, 1);
    EXPECT_EQ(edit.Text(), u"o");
}

TEST_F(InputTest, BlockedInputReachesNoWindow) {
    TImage image(&form);
    image.SetParent(&form);
    image.SetBounds(0, 0, 100, 100);
    Record(image, "image");
    form.OnKeyUp = [&](TObject*, std::uint16_t&, TShiftState) { log.push_back("key"); };
    Application.SetInputBlocked(true);
    backend.Click(At(10, 10));
    backend.PressKey('A');
    Pump();
    EXPECT_TRUE(log.empty());
    Application.SetInputBlocked(false);
    backend.Click(At(10, 10));
    backend.PressKey('A');
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"image down 10,10", "image click", "image up 10,10",
                                             "key"}));
}

// The lock often starts in a press handler, while that press holds the capture: the release
// during the lock must still end the capture, or the pointer stays grabbed for the whole lock
// and the next moves go to the pressed control instead of the one under the pointer.
TEST_F(InputTest, LockStartedByAPressEndsItsCaptureAtTheRelease) {
    TImage pressed(&form), other(&form);
    pressed.SetParent(&form);
    other.SetParent(&form);
    pressed.SetBounds(0, 0, 100, 100);
    other.SetBounds(200, 0, 100, 100);
    Record(pressed, "pressed");
    Record(other, "other");
    pressed.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        Application.SetInputBlocked(true);
    };
    pressed.OnMouseMove = [&](TObject*, TShiftState, int, int) { log.push_back("pressed move"); };
    other.OnMouseMove = [&](TObject*, TShiftState, int, int) { log.push_back("other move"); };
    int ticks = 0;
    TTimer timer(&form);
    timer.SetInterval(10);
    timer.OnTimer = [&](TObject*) { ++ticks; };
    backend.MoveMouse(At(10, 10));
    backend.Press();
    Pump();
    EXPECT_TRUE(backend.Captured());
    backend.Release();
    for (int i = 0; i < 50; ++i) {
        Application.ProcessMessages();
    }
    EXPECT_FALSE(backend.Captured());
    EXPECT_GT(ticks, 2) << "timers go on while input is locked";
    Application.SetInputBlocked(false);
    log.clear();
    backend.MoveMouse(At(210, 10));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"pressed leave", "other move"}));
}

// A release can be lost (a modal message box shown by the press handler takes it): the first
// move without the button held ends the press's capture, and gives no click later.
TEST_F(InputTest, MoveWithoutTheButtonEndsACaptureWhoseReleaseWasLost) {
    TImage pressed(&form), other(&form);
    pressed.SetParent(&form);
    other.SetParent(&form);
    pressed.SetBounds(0, 0, 100, 100);
    other.SetBounds(200, 0, 100, 100);
    Record(pressed, "pressed");
    Record(other, "other");
    other.OnMouseMove = [&](TObject*, TShiftState, int, int) { log.push_back("other move"); };
    backend.MoveMouse(At(10, 10));
    backend.Press();
    Pump();
    ASSERT_TRUE(backend.Captured());
    log.clear();
    BackendEvent move;
    move.kind = BackendEvent::Kind::MouseMove;
    move.window = form.Handle();
    move.pos = {210, 10};
    backend.Queue(move);
    Pump();
    EXPECT_FALSE(backend.Captured());
    EXPECT_EQ(log, (std::vector<std::string>{"pressed leave", "other move"}));
}

} // namespace
} // namespace ui
