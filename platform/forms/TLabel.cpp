/*
 * Draws a caption and, under AutoSize, measures it again when the caption, the font or the setting
 * changes and when loading ends, so that the rectangle follows the text.
 */
#include "platform/forms/TLabel.h"

namespace ui {

namespace {
constexpr TColor kGreyText = RGB(160, 160, 160);
} // namespace

TLabel::TLabel(TComponent* owner, std::string name) : TGraphicControl(owner, std::move(name)) {
    SetBounds(0, 0, 65, 17);
    TControl::SetAutoSize(true);
}

void TLabel::SetTransparent(bool on) {
    if (on == transparent_) {
        return;
    }
    transparent_ = on;
    Invalidate();
}

void TLabel::SetAutoSize(bool on) {
    TControl::SetAutoSize(on);
    AdjustSize();
}

void TLabel::TextChanged() {
    AdjustSize();
}
void TLabel::FontChanged() {
    AdjustSize();
}
void TLabel::Loaded() {
    AdjustSize();
}

void TLabel::AdjustSize() {
    // Changes during loading are not measured one by one; Loaded does it at the end.
    if (!AutoSize() || Loading()) {
        return;
    }
    TCanvas measure;
    measure.Font().Assign(Font());
    // An empty caption keeps the height of a line, as a blank would.
    const std::u16string& text = Caption().empty() ? std::u16string(u" ") : Caption();
    const TSize size = measure.TextExtent(text);
    SetBounds(Left(), Top(), size.cx, size.cy);
}

void TLabel::Paint() {
    TCanvas& c = Canvas();
    if (!transparent_) {
        c.Brush().Color = Color();
        c.Brush().Style = TBrushStyle::bsSolid;
        c.FillRect(ClientRect());
    }
    c.Font().Assign(Font());
    c.SetBkModeTransparent(true);
    if (Enabled()) {
        c.TextOut(0, 0, Caption());
        return;
    }
    // Disabled text is drawn twice, white one pixel right and down, then grey. The order matters,
    // because the grey has to cover the white where they overlap.
    c.Font().SetColor(clWhite);
    c.TextOut(1, 1, Caption());
    c.Font().SetColor(kGreyText);
    c.TextOut(0, 0, Caption());
}

} // namespace ui
