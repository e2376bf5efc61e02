#pragma once
// A shown form on the headless backend, with the mouse and the keyboard driven through the
// layer's real input path, and small synthetic pictures, so that the controls' tests depend
// neither on the art nor on a display.

#include "platform/forms/TApplication.h"
#include "platform/forms/TForm.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/pictures/TBitmap.h"

#include <gtest/gtest.h>
#include <vector>

class ControlsTest : public ::testing::Test {
protected:
    static constexpr ui::TColor kFormColor = ui::RGB(250, 240, 10);

    ControlsTest();

    ui::HeadlessBackend& Backend() { return session_.Backend(); }
    ui::TForm& Form() { return *form_; }

    // Mouse in the form's client coordinates; each step is processed before it returns.
    void MoveTo(int x, int y);
    void Press(ui::TMouseButton button = ui::TMouseButton::mbLeft);
    void Release(ui::TMouseButton button = ui::TMouseButton::mbLeft);
    void ClickAt(int x, int y, ui::TMouseButton button = ui::TMouseButton::mbLeft);
    void Type(char16_t ch);
    // Lets the layer paint, then reads what the window shows at a client point.
    ui::TColor Shown(int x, int y);
    // What the window shows right now, without processing anything first.
    ui::TColor ShownNow(int x, int y);
    void Pump() { ui::Application.ProcessMessages(); }

private:
    ui::HeadlessSession session_;
    ui::TForm* form_ = nullptr;
};

// A strip of frames of w x h side by side, frame i filled with colours[i]; the top-left
// pixel of every frame is `corner`.
ui::TBitmap Strip(int w, int h, const std::vector<ui::TColor>& colours, ui::TColor corner);
