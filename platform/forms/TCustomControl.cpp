/*
 * Repaints in a fixed order: bind the own canvas to the dirty part, erase, run Paint, then let the
 * children draw on top.
 */
#include "platform/forms/TCustomControl.h"

namespace ui {

TCanvas& TCustomControl::Canvas() {
    return OwnCanvas(canvas_, painting_);
}

void TCustomControl::PaintTo(TCanvas& canvas) {
    if (!BindForRepaint(canvas_, canvas)) {
        return;
    }
    painting_ = true;
    if (!(ControlStyle() & csOpaque)) {
        // The erase borrows the brush, so Paint finds the one set earlier.
        const TBrush saved = canvas_.Brush();
        canvas_.Brush() = TBrush{Color(), TBrushStyle::bsSolid};
        canvas_.FillRect(ClientRect());
        canvas_.Brush() = saved;
    }
    Paint();
    painting_ = false;
    PaintChildren(canvas);
}

} // namespace ui
