#include "controls/PictBtn.h"

#include "controls/UpperCase.h"

#include <algorithm>

using namespace ui;

namespace {

// Colours here hold no system colours, so only the RGB bytes count.
TColor ColorToRGB(TColor c) {
    return c & 0x00FFFFFFu;
}

} // namespace

TPictBtn::TPictBtn(TComponent* AOwner, std::string name) : TCustomControl(AOwner, std::move(name)) {
    // The mouse is captured while the button is held, so moves and the release arrive even
    // outside the control.
    SetControlStyle(csCaptureMouse | csClickEvents | csOpaque);
    SetBounds(Left(), Top(), 70, 20);
    SetKeyColor(clWhite); // the other fields start as declared
}

TPictBtn::~TPictBtn() = default;

void TPictBtn::SetCaptionLeft(int value) {
    if (value == FCaptLeft) {
        return;
    }
    FCaptLeft = value;
    LayoutCaption();
}

void TPictBtn::SetCaptionTop(int value) {
    if (value == FCaptTop) {
        return;
    }
    FCaptTop = value;
    LayoutCaption();
}

void TPictBtn::SetShowAccelChar(bool value) {
    if (value == FAccel) {
        return;
    }
    FAccel = value;
    Flags = value ? DT_SINGLELINE : DT_SINGLELINE | DT_NOPREFIX;
    LayoutCaption();
}

void TPictBtn::SetTransparency(bool value) {
    if (value == FTrans) {
        return;
    }
    FTrans = value;
    // A transparent button lets the layer erase its rectangle first, so the background
    // colour shows through the key-colour pixels.
    if (value) {
        SetControlStyle(ControlStyle() & ~csOpaque);
    } else {
        SetControlStyle(ControlStyle() | csOpaque);
    }
    Invalidate();
}

void TPictBtn::SetPictType(TPicts value) {
    if (value == FGlyph) {
        return;
    }
    FGlyph = value;
    switch (value) {
    case pbOne:
        FG = 1;
        break;
    case pbOver:
    case pbNotEnabled:
        FG = 2;
        break;
    case pbAll:
        FG = 3;
        break;
    }
    FitToPicture();
}

void TPictBtn::SetDisabledFont(TColor value) {
    const TColor rgb = ColorToRGB(value);
    if (rgb == FNot) {
        return;
    }
    FNot = rgb;
    if (!Enabled()) {
        Invalidate();
    }
}

void TPictBtn::SetDown(bool value) {
    if (value == FDown) {
        return;
    }
    ApplyDown(value);
    if (value && FGrup != 0) {
        ReleaseGroup();
    }
}

void TPictBtn::SetSnap(bool value) {
    if (value == FRast) {
        return;
    }
    FRast = value;
    // A button that no longer latches can be neither held down nor part of a group.
    if (!value) {
        FGrup = 0;
        FZ = false;
        FDown = false;
    }
    Invalidate();
}

void TPictBtn::SetPictDown(const TBitmap& value) {
    FBu = value;
    FitToPicture();
}

void TPictBtn::SetPictUp(const TBitmap& value) {
    FBo = value;
    FitToPicture();
}

void TPictBtn::SetGroup(std::uint8_t value) {
    if (value == FGrup) {
        return;
    }
    FGrup = value;
    // Group members latch; no repaint here.
    if (value != 0) {
        FRast = true;
    }
    if (FDown) {
        ReleaseGroup();
    }
}

void TPictBtn::SetEnabled(bool value) {
    TCustomControl::SetEnabled(value);
    UpdateFrame();
}

void TPictBtn::Loaded() {
    TCustomControl::Loaded();
    Canvas().Font().Assign(Font());
    FitToPicture();
}

void TPictBtn::Resize() {
    // The picture decides the size; OnResize is not raised.
    FitToPicture();
}

void TPictBtn::TextChanged() {
    LayoutCaption();
}

void TPictBtn::FontChanged() {
    // While a stored layout is read, Loaded copies the font once at the end.
    if (Loading()) {
        return;
    }
    Canvas().Font().Assign(Font());
    LayoutCaption();
}

void TPictBtn::WndProc(TMessage& message) {
    if (message.Msg == CM_DIALOGCHAR) {
        CMDialogChar(message);
        return;
    }
    TCustomControl::WndProc(message);
}

void TPictBtn::CMDialogChar(TMessage& message) {
    if (!Enabled() || !FAccel || Fp <= 0) {
        return;
    }
    const std::u16string& caption = Caption();
    // A trailing "&" has nothing after it and never matches.
    if (std::size_t(Fp) >= caption.size()) {
        return;
    }
    const auto typed = char16_t(message.WParam);
    if (upperCase(typed) != upperCase(caption[std::size_t(Fp)])) {
        return;
    }
    try {
        if (!CanFocus()) {
            return;
        }
        SetFocus();
        message.Result = 1;
        FYes = true;
        Click();
    } catch (...) {
        // An accelerator never lets a failure escape the key handling.
    }
}

void TPictBtn::MouseLeave() {
    if (FDrin) {
        FDrin = false;
        UpdateFrame();
    }
    TCustomControl::MouseLeave();
}

TColor TPictBtn::PixelAt(int X, int Y) const {
    if (!FBo.Empty()) {
        return FBo.Pixel(X, Y);
    }
    if (!FBu.Empty()) {
        return FBu.Pixel(X, Y);
    }
    return clWhite;
}

bool TPictBtn::IsOpaqueAt(int X, int Y) const {
    return !(FTrans && PixelAt(X, Y) == FTc);
}

void TPictBtn::SetKeyColor(TColor c) {
    FTc = ColorToRGB(c);
}

void TPictBtn::FitToPicture() {
    const TBitmap* picture = !FBo.Empty() ? &FBo : !FBu.Empty() ? &FBu : nullptr;
    int width = Width();
    int height = Height();
    if (picture) {
        width = picture->Width() / FG;
        height = picture->Height();
    } else {
        width = std::max(width, 20);
        height = std::max(height, 10);
    }
    // One write of both sides: the resize this causes fits again to the same size and stops.
    if (width != Width() || height != Height()) {
        SetBounds(Left(), Top(), width, height);
    }
    SetKeyColor(picture ? PixelAt(0, 0) : clWhite);
    LayoutCaption();
    UpdateFrame();
}

void TPictBtn::UpdateFrame() {
    const int W = Width();
    if (!Enabled()) {
        Fleft = FGlyph == pbNotEnabled ? W : FGlyph == pbAll ? 2 * W : 0;
    } else if (FDrin) {
        Fleft = FGlyph == pbOver || FGlyph == pbAll ? W : 0;
    } else {
        Fleft = 0;
    }
    Invalidate();
}

void TPictBtn::Paint() {
    TBitmap* chosen = nullptr;
    if (FDown) {
        chosen = !FBu.Empty() ? &FBu : &FBo;
    } else {
        chosen = !FBo.Empty() ? &FBo : &FBu;
    }
    if (!chosen->Empty()) {
        DrawPicture(*chosen);
    } else {
        FillFace();
    }
    if (!Caption().empty()) {
        DrawCaption();
    }
}

void TPictBtn::DrawPicture(TBitmap& picture) {
    // The key colour is that of PictUp also when PictDown is drawn.
    picture.SetTransparentColor(PixelAt(0, 0));
    picture.SetTransparent(FTrans);
    Canvas().Draw(-Fleft, 0, picture);
}

void TPictBtn::FillFace() {
    Canvas().Brush().Color = FTrans ? Color() : clWhite;
    Canvas().Brush().Style = TBrushStyle::bsSolid;
    Canvas().FillRect(Canvas().ClipRect());
}

void TPictBtn::LayoutCaption() {
    const std::u16string& caption = Caption();
    const std::size_t amp = caption.find(u'&');
    Fp = amp == std::u16string::npos ? 0 : int(amp) + 1;
    std::u16string measured = caption;
    if (FAccel) {
        // A lone "&" gets a blank to underline.
        if (caption == u"&") {
            SetCaption(u"& "); // lays out again, now with the blank
            return;
        }
        if (Fp > 0) {
            measured.erase(amp, 1);
        }
    }
    FTs = Canvas().TextExtent(measured);
    // Division truncates toward zero, also for captions wider than the button.
    const int left = FCaptLeft < -FTs.cx ? (Width() - FTs.cx) / 2 : FCaptLeft;
    const int top = FCaptTop < -FTs.cy ? (Height() - FTs.cy) / 2 : FCaptTop;
    FTs = {left, top};
    FRect = {left, top, left + Width(), top + Height()};
    Invalidate();
}

void TPictBtn::DrawCaption() {
    TRect r = FRect;
    Canvas().SetBkModeTransparent(true);
    if (Enabled()) {
        Canvas().Font().SetColor(Font().Color());
        if (FDown && FMove) {
            r = r.Offset(1, 1);
        }
    } else {
        Canvas().Font().SetColor(FNot);
    }
    Canvas().DrawText(Caption(), r, Flags);
}

void TPictBtn::MouseMove(TShiftState Shift, int X, int Y) {
    if (!Enabled()) {
        return;
    }
    // Both bounds count as inside.
    const bool inside = X >= 0 && X <= Width() && Y >= 0 && Y <= Height();
    if (!inside) {
        if (FDrin) {
            SetInside(false);
        }
    } else if (!HasPicture()) {
        if (!FDrin) {
            SetInside(true);
        }
        TCustomControl::MouseMove(Shift, X, Y);
        return;
    } else if (IsOpaqueAt(X, Y)) {
        if (!FDrin) {
            SetInside(true);
        }
    } else if (FDrin) {
        SetInside(false);
    }
    // OnMouseMove only while the mouse is over an opaque point.
    if (FDrin) {
        TCustomControl::MouseMove(Shift, X, Y);
    }
}

void TPictBtn::SetInside(bool b) {
    FDrin = b;
    UpdateFrame();
}

void TPictBtn::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const bool counts = Button == TMouseButton::mbLeft && IsOpaqueAt(X, Y) && Enabled();
    // A button without pictures accepts every press.
    if (!counts && HasPicture()) {
        return;
    }
    SetDown(true);
    Repaint();
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TPictBtn::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const bool counts = Button == TMouseButton::mbLeft && !(FRast && !FDrin) && FDown &&
                        Enabled() && IsOpaqueAt(X, Y) && !(FGrup != 0 && !FDesp);
    if (!counts && HasPicture()) {
        return;
    }
    SetDown(FZ);
    if (FRast) {
        FZ = !FZ;
    }
    Repaint();
    FYes = FDrin;
    Click();
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TPictBtn::Click() {
    // Only a click the button itself let through fires OnClick; the gate closes before the
    // handler runs, so a handler that throws cannot leave it open.
    const bool yes = FYes;
    FYes = false;
    if (yes) {
        TCustomControl::Click();
    }
}

void TPictBtn::ApplyDown(bool b) {
    FDown = b;
    if (FRast) {
        FZ = b;
    }
    Repaint();
}

void TPictBtn::ReleaseGroup() {
    if (FGrup == 0 || !Owner()) {
        return;
    }
    TComponent* owner = Owner();
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        auto* other = dynamic_cast<TPictBtn*>(owner->Components(i));
        if (other && other != this && other->FGrup == FGrup && other->FDown) {
            other->ApplyDown(false);
        }
    }
}
