#pragma once
// A windowed control that paints itself on a canvas of its own (bound to the frame while
// Paint runs). Unless csOpaque is set, its rectangle is first erased with its Color.

#include "platform/forms/TWinControl.h"
#include "platform/pictures/TCanvas.h"

namespace ui {

class TCustomControl : public TWinControl {
public:
    using TWinControl::TWinControl;
    void PaintTo(TCanvas& canvas) override;

protected:
    // Bound as a graphic control's canvas is: clipped while Paint runs, else to the
    // control's whole rectangle of the frame.
    TCanvas& Canvas();

private:
    TCanvas canvas_;
    bool painting_ = false;
};

} // namespace ui
