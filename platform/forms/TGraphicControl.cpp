/*
 * Binds a windowless control's canvas for Paint and marks that time for Canvas() with painting_.
 */
#include "platform/forms/TGraphicControl.h"

namespace ui {

TCanvas& TGraphicControl::Canvas() {
    return OwnCanvas(canvas_, painting_);
}

void TGraphicControl::PaintTo(TCanvas& canvas) {
    if (!BindForRepaint(canvas_, canvas)) {
        return;
    }
    painting_ = true;
    Paint();
    painting_ = false;
}

} // namespace ui
