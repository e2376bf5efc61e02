/*
 * Lets a control draw straight into its form's frame through its own canvas. PaintTo narrows that
 * canvas to the area being painted, fills the background unless the control is opaque, runs Paint
 * and then paints the children on top.
 */
#include "TCustomControl.h"

#include "TBitmap.h"
#include "TForm.h"

namespace ui {

TCanvas& TCustomControl::Canvas() {
    if (!painting_) {
        // A control that is not on the screen must not draw over what is.
        TForm* form = Showing() ? ParentForm() : nullptr;
        if (form)
            BindToFrame(canvas_, *form, ClientRect());
        else
            canvas_.Unbind();
    }
    return canvas_;
}

void TCustomControl::PaintTo(TCanvas& canvas) {
    TForm* form = ParentForm();
    if (!form)
        return;
    const TPoint o = OriginInForm();
    const TRect clip = canvas.ClipRect().Offset(-o.x, -o.y).Intersect(ClientRect());
    if (clip.IsEmpty())
        return;
    BindToFrame(canvas_, *form, clip);
    // Keeps Canvas() from rebinding inside Paint, which would widen the clip to the whole client
    // area.
    painting_ = true;
    if (!(ControlStyle() & csOpaque)) {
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
