#pragma once
// A check box of fixed size, 12 x 12 pixels, drawn from pixel pictures built into the
// program. It has no caption: the text that belongs to a box is part of a picture behind or
// beside it. Four looks (Art 0..3); boxes of one owner with the same non-zero Gruppe behave
// like radio buttons, boxes in no group toggle. OnChange follows every real change of the
// checked state, whatever its cause.

#include "platform/forms/TGraphicControl.h"
#include "platform/pictures/TBitmap.h"

#include <array>
#include <cstdint>

// The style of a box, 0..3.
using T3 = std::uint8_t;

// For each style in turn its checked and then its unchecked picture, 432 bytes each: 12 rows
// of 12 pixels, top row first, three bytes per pixel in the order blue, green, red.
extern const std::array<std::uint8_t, 3456> checkPictures;

class TCheck : public ui::TGraphicControl {
public:
    explicit TCheck(ui::TComponent* Owner, std::string name = {});
    ~TCheck() override;

    bool Checked() const { return unten; }
    void SetChecked(bool value); // a checked box of a group ignores False
    std::uint8_t Gruppe() const { return grp; }
    void SetGruppe(std::uint8_t value);
    T3 Art() const { return bld; }
    void SetArt(T3 value); // values above 3 are ignored
    void SetEnabled(bool value) override;

    // Switches the box the way a click would: toggles a box in no group, checks one of a group.
    void schalten();

    // Called with the box as Sender after every real change of the checked state.
    ui::TNotifyEvent OnChange;

protected:
    void Loaded() override;
    void Paint() override;
    void MouseDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
    void MouseUp(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;

private:
    void loadPicture();
    void greyOut();
    void changeState(bool value);
    void uncheckOthers();
    void mouseToggle(bool down);

    T3 bld = 0;
    std::uint8_t grp = 0;
    ui::TBitmap bm;
    int mal = 0; // offset of the style's two pictures in checkPictures
    bool unten = false;
    bool umsch = true;    // release parity of a box in no group
    bool hlp = true;      // no change of state and no left press yet
    bool mitmaus = false; // the change of state under way comes from the mouse
};
