/*
 * Draws a bitmap and follows its changes: each one reported runs PictureChanged, which applies the
 * control's transparency, refits the size under AutoSize and requests a repaint.
 */
#include "platform/forms/TImage.h"

#include "platform/pictures/TCanvas.h"

namespace ui {

TImage::TImage(TComponent* owner, std::string name) : TGraphicControl(owner, std::move(name)) {
    SetBounds(0, 0, 105, 105);
    picture_.OnChange = [this] { PictureChanged(); };
}

void TImage::SetTransparent(bool on) {
    transparent_ = on;
    PictureChanged();
}

void TImage::SetStretch(bool on) {
    if (on == stretch_) {
        return;
    }
    stretch_ = on;
    Invalidate();
}

void TImage::SetAutoSize(bool on) {
    TControl::SetAutoSize(on);
    PictureChanged();
}

void TImage::SetBounds(int left, int top, int width, int height) {
    if (AutoSize() && !picture_.Empty()) {
        width = picture_.Width();
        height = picture_.Height();
    }
    TGraphicControl::SetBounds(left, top, width, height);
}

void TImage::PictureChanged() {
    // Setting the bitmap's own flag reports a change again.
    if (changing_) {
        return;
    }
    changing_ = true;
    if (picture_.Transparent() != transparent_) {
        picture_.SetTransparent(transparent_);
    }
    changing_ = false;
    // An empty picture has no size to fit, so the control keeps its own, at first 105 by 105.
    if (AutoSize() && !picture_.Empty()) {
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    }
    Invalidate();
}

void TImage::Paint() {
    if (picture_.Empty()) {
        return;
    }
    // Qualified because TImage's own Canvas() is the picture's canvas; with that one the picture
    // would be drawn onto itself.
    TCanvas& c = TGraphicControl::Canvas();
    if (stretch_) {
        c.StretchDraw(ClientRect(), picture_);
    } else {
        c.Draw(0, 0, picture_);
    }
}

} // namespace ui
