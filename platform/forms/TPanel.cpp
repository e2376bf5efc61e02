/*
 * Draws the caption once, centred both ways in the panel's own font and without a background
 * behind the letters; an empty caption draws nothing.
 */
#include "platform/forms/TPanel.h"

namespace ui {

TPanel::TPanel(TComponent* owner, std::string name) : TCustomControl(owner, std::move(name)) {
    SetBounds(0, 0, 185, 41);
    SetColor(RGB(240, 240, 240));
}

void TPanel::Paint() {
    if (Caption().empty()) {
        return;
    }
    TCanvas& c = Canvas();
    c.Font().Assign(Font());
    c.SetBkModeTransparent(true);
    const TSize size = c.TextExtent(Caption());
    c.TextOut((Width() - size.cx) / 2, (Height() - size.cy) / 2, Caption());
}

} // namespace ui
