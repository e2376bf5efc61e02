#pragma once
// A picture control. Transparent pictures leave out their bitmap's key colour; stretched
// pictures scale the bitmap to the control; AutoSize fits the control to the bitmap.

#include "platform/forms/TGraphicControl.h"
#include "platform/pictures/TBitmap.h"

namespace ui {

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner, std::string name = {});

    // The picture; any change to it (loading, drawing) repaints the control. A picture
    // loaded into a transparent image is drawn transparent too.
    TBitmap& Picture() { return picture_; }
    const TBitmap& Picture() const { return picture_; }
    // The picture's own canvas (not the frame).
    TCanvas& Canvas() { return picture_.Canvas(); }

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);
    void SetAutoSize(bool on) override;
    // With AutoSize and a picture, the size stays the picture's whatever is asked.
    void SetBounds(int left, int top, int width, int height) override;

protected:
    void Paint() override;

private:
    void PictureChanged();
    TBitmap picture_;
    bool transparent_ = false;
    bool stretch_ = false;
    bool changing_ = false;
};

} // namespace ui
