#pragma once
// The push button of every window of the game. It draws a picture instead of a themed face:
// PictUp while released, PictDown while pressed. PictUp may be a strip of up to three frames
// side by side (normal, mouse over, disabled; PictType says which), and the button is always
// one frame wide. With Transparency on, the key colour (the top-left pixel of PictUp) is
// neither drawn nor answers the mouse, so the button takes the shape of its picture. Beyond a
// push button it can latch (Snap), act as one of a radio group (Group, AllowUp) and draw a
// caption with an accelerator character.

#include "platform/forms/TCustomControl.h"
#include "platform/pictures/TBitmap.h"

#include <cstdint>

// Which frames the PictUp strip holds.
enum TPicts : std::uint8_t { pbOne = 0, pbOver = 1, pbNotEnabled = 2, pbAll = 3 };

class TPictBtn : public ui::TCustomControl {
public:
    explicit TPictBtn(ui::TComponent* AOwner, std::string name = {});
    ~TPictBtn() override;

    int CaptionLeft() const { return FCaptLeft; }
    void SetCaptionLeft(int value); // -1000 centres the caption
    int CaptionTop() const { return FCaptTop; }
    void SetCaptionTop(int value);
    bool ShowAccelChar() const { return FAccel; }
    void SetShowAccelChar(bool value);
    bool Transparency() const { return FTrans; }
    void SetTransparency(bool value);
    TPicts PictType() const { return FGlyph; }
    void SetPictType(TPicts value);
    ui::TColor DisabledFont() const { return FNot; }
    void SetDisabledFont(ui::TColor value);
    bool CaptionMove() const { return FMove; } // a pressed button shifts its caption by (1, 1)
    void SetCaptionMove(bool value) { FMove = value; }
    bool AllowUp() const { return FDesp; } // a group member may be released by a click
    void SetAllowUp(bool value) { FDesp = value; }
    bool Down() const { return FDown; }
    void SetDown(bool value);
    bool Snap() const { return FRast; }
    void SetSnap(bool value);
    // The pictures are copied; the caller keeps its own.
    const ui::TBitmap& PictDown() const { return FBu; }
    void SetPictDown(const ui::TBitmap& value);
    const ui::TBitmap& PictUp() const { return FBo; }
    void SetPictUp(const ui::TBitmap& value);
    std::uint8_t Group() const { return FGrup; } // 0 = no group
    void SetGroup(std::uint8_t value);

    void SetEnabled(bool value) override;

protected:
    void Loaded() override;
    void Paint() override;
    void MouseMove(ui::TShiftState Shift, int X, int Y) override;
    void MouseDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
    void MouseUp(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
    void Click() override;
    void Resize() override;
    void MouseLeave() override;
    void TextChanged() override;
    void FontChanged() override;
    void WndProc(ui::TMessage& message) override;

private:
    void CMDialogChar(ui::TMessage& message);
    void FitToPicture();
    void UpdateFrame();
    ui::TColor PixelAt(int X, int Y) const;
    bool IsOpaqueAt(int X, int Y) const;
    void SetKeyColor(ui::TColor c);
    void DrawPicture(ui::TBitmap& picture);
    void FillFace();
    void LayoutCaption();
    void DrawCaption();
    void ApplyDown(bool b);
    void SetInside(bool b);
    void ReleaseGroup();
    bool HasPicture() const { return !FBo.Empty() || !FBu.Empty(); }

    bool FAccel = true;
    bool FDown = false;
    bool FTrans = false;
    bool FRast = false;
    bool FZ = false;    // the state the next accepted release gives the button
    bool FDrin = false; // the mouse is over an opaque point
    bool FDesp = false;
    bool FYes = false; // the next Click fires OnClick
    bool FMove = true;
    int Fleft = 0; // x offset of the shown frame inside the strip
    int FG = 1;    // frames in the PictUp strip
    int Fp = 0;    // 1-based position of the first "&" in Caption, 0 if none
    int FCaptLeft = -1000;
    int FCaptTop = -1000;
    ui::TColor FTc = ui::clWhite; // key colour for the mouse tests
    ui::TColor FNot = ui::clGray;
    ui::TBitmap FBu;
    ui::TBitmap FBo;
    TPicts FGlyph = pbOne;
    ui::TRect FRect; // where the caption is drawn
    unsigned Flags = ui::DT_SINGLELINE;
    std::uint8_t FGrup = 0;
    ui::TSize FTs; // caption origin after layout
};
