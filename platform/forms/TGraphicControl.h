#pragma once
// A control without a window of its own: it paints on its parent's frame and gets the
// mouse input for its rectangle through the parent. Windowed siblings always lie above it.

#include "platform/forms/TControl.h"
#include "platform/pictures/TCanvas.h"

namespace ui {

class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    void PaintTo(TCanvas& canvas) override;

protected:
    // While Paint runs, bound to the form's frame and clipped to what is repainted; at
    // other times bound to the control's rectangle of the frame, so that drawing shows at
    // once (until the next repaint), as drawing on a window does.
    TCanvas& Canvas();
    virtual void Paint() {}

private:
    TCanvas canvas_;
    bool painting_ = false;
};

} // namespace ui
