/*
 * Keeps one visible, active form and drives it through the headless backend. Input steps add the
 * form's client origin and then pump messages, so handlers have run before the next step. Pixel
 * reads use the form's origin inside its own frame instead; Shown pumps before reading and
 * ShownNow does not, so a test can tell a painted change from a pending one.
 */
#include "ControlsFixture.h"

using namespace ui;

ControlsTest::ControlsTest() {
    form_ = &Application.CreateForm<TForm>();
    form_->SetBounds(100, 50, 240, 160);
    form_->SetColor(kFormColor);
    form_->Show();
    form_->Activate();
    Pump();
}

void ControlsTest::MoveTo(int x, int y) {
    const TPoint origin = form_->ClientOrigin();
    Backend().MoveMouse({origin.x + x, origin.y + y});
    Pump();
}

void ControlsTest::Press(TMouseButton button) {
    Backend().Press(button);
    Pump();
}

void ControlsTest::Release(TMouseButton button) {
    Backend().Release(button);
    Pump();
}

void ControlsTest::ClickAt(int x, int y, TMouseButton button) {
    // The move comes first because Press and Release carry no position: they act wherever the
    // mouse was last put.
    MoveTo(x, y);
    Press(button);
    Release(button);
}

void ControlsTest::Type(char16_t ch) {
    Backend().Type(ch);
    Pump();
}

TColor ControlsTest::Shown(int x, int y) {
    Pump();
    return ShownNow(x, y);
}

TColor ControlsTest::ShownNow(int x, int y) {
    const TPoint at = form_->ClientOriginInFrame();
    return Backend().PixelAt(form_->Handle(), at.x + x, at.y + y);
}

TBitmap Strip(int w, int h, const std::vector<TColor>& colours, TColor corner) {
    TBitmap strip(w * int(colours.size()), h);
    int frame = 0;
    for (TColor c : colours) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                strip.SetPixel(frame * w + x, y, c);
            }
        }
        strip.SetPixel(frame * w, 0, corner);
        ++frame;
    }
    return strip;
}
