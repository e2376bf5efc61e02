#include "TGraphicControl.h"

#include "TBitmap.h"
#include "TForm.h"

namespace ui {

TCanvas& TGraphicControl::Canvas() {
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

void TGraphicControl::PaintTo(TCanvas& canvas) {
    TForm* form = ParentForm();
    if (!form)
        return;
    const TPoint o = OriginInForm();
    const TRect clip = canvas.ClipRect().Offset(-o.x, -o.y).Intersect(ClientRect());
    if (clip.IsEmpty())
        return;
    BindToFrame(canvas_, *form, clip);
    painting_ = true;
    Paint();
    painting_ = false;
}

} // namespace ui
