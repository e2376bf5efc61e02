#pragma once
// A control without a window of its own: it paints on its parent's frame and gets the
// mouse input for its rectangle through the parent. Windowed siblings always lie above it.

#include "TCanvas.h"
#include "TControl.h"

namespace ui {

class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    void PaintTo(TCanvas& canvas) override;

protected:
    // Bound to the parent's frame while Paint runs.
    TCanvas& Canvas() { return canvas_; }
    virtual void Paint() {}

private:
    TCanvas canvas_;
};

} // namespace ui
