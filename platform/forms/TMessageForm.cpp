/*
 * Draws a message box by hand, with a caption strip, an icon, the text and a bar holding one OK
 * button. The constructor unifies the line ends, runs DoCreate so that the border is in place, and
 * then has Layout measure the text and set the size. Painting uses the rectangles and fonts of
 * that layout. A click on the button, or Enter or Escape pressed and released, sets mrOk, which
 * ends ShowModal.
 */
#include "platform/forms/TMessageForm.h"

#include "platform/forms/TApplication.h"
#include "platform/forms/TGraphicControl.h"

#include <algorithm>

namespace ui {

namespace {
constexpr int kCaptionHeight = 24;
constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kIconGap = 14;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
// The button with 11 pixels above and below it: 26 + 22 = 48.
constexpr int kBarHeight = kButtonHeight + 2 * 11;
constexpr int kMinClientWidth = 240;

constexpr TColor kCaptionColour = RGB(52, 88, 138);
constexpr TColor kCaptionText = clWhite;
constexpr TColor kContentColour = clWhite;
constexpr TColor kBarColour = RGB(240, 240, 240);
constexpr TColor kBarLine = RGB(222, 222, 222);
constexpr TColor kTextColour = RGB(20, 20, 20);
constexpr TColor kButtonFace = RGB(229, 229, 229);
constexpr TColor kButtonPressed = RGB(204, 228, 247);
constexpr TColor kButtonEdge = RGB(0, 120, 215); // the default button's edge

void SetTextFont(TFont& font, bool bold) {
    font.SetName("Tahoma");
    font.SetHeight(-12);
    font.SetStyle({.bold = bold});
}
} // namespace

// The OK button: a face that shows when it is held down, and a click that confirms the box.
class TMessageForm::TOkButton : public TGraphicControl {
public:
    explicit TOkButton(TMessageForm& box) : TGraphicControl(&box, "ok"), box_(box) {
        SetCaption(u"OK");
        SetTextFont(Font(), false);
    }

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        if (button == TMouseButton::mbLeft) {
            SetDown(true);
        }
        TGraphicControl::MouseDown(button, shift, x, y);
    }
    void MouseMove(TShiftState shift, int x, int y) override {
        // While the left button is held, the face rises when the pointer leaves the rectangle and
        // sinks again when it returns.
        if (shift.Has(TShiftState::ssLeft)) {
            SetDown(ClientRect().Contains({x, y}));
        }
        TGraphicControl::MouseMove(shift, x, y);
    }
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
        if (button == TMouseButton::mbLeft) {
            SetDown(false);
        }
        TGraphicControl::MouseUp(button, shift, x, y);
    }
    // Only stores the result; the loop in ShowModal sees that it is non-zero and hides the box.
    void Click() override { box_.SetModalResult(mrOk); }

    void Paint() override {
        TCanvas& c = Canvas();
        const TRect r = ClientRect();
        c.Brush().Style = TBrushStyle::bsSolid;
        c.Brush().Color = kButtonEdge;
        c.FillRect(r);
        c.Brush().Color = down_ ? kButtonPressed : kButtonFace;
        // Leaves a rim of 2 pixels in the edge colour: an 88 by 26 button gets an 84 by 22 face.
        c.FillRect({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2});
        c.Font().Assign(Font());
        c.SetBkModeTransparent(true);
        const TSize text = c.TextExtent(Caption());
        c.TextOut((r.Width() - text.cx) / 2, (r.Height() - text.cy) / 2, Caption());
    }

private:
    void SetDown(bool down) {
        if (down == down_) {
            return;
        }
        down_ = down;
        Invalidate();
    }

    TMessageForm& box_;
    bool down_ = false;
};

TMessageForm::TMessageForm(TForm* ownerForm, std::u16string caption, std::u16string text,
                           TMessageIcon icon)
    : TForm(&Application, "MessageBox"), ownerForm_(ownerForm), caption_(std::move(caption)),
      lines_(Lines(text)), icon_(icon), button_(std::make_unique<TOkButton>(*this)) {
    SetCaption(caption_);
    SetColor(kContentColour);
    button_->SetParent(this);
    OnPaint = [this](TObject*) { PaintBox(); };
    // Called here and not in a base constructor, so that this class's CreateParams is reached;
    // that override reads caption_ and ownerForm_, which are set by now. Layout follows because it
    // needs the border width.
    DoCreate();
    Layout();
}

TMessageForm::~TMessageForm() = default;

// Turns a CR LF pair or a lone CR into one LF, so the result is never longer than the input and
// the reserved space is enough.
std::u16string TMessageForm::Lines(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r') {
            // substr stops at the end of the text, so a CR as the last character is compared alone
            // and nothing beyond it is read.
            if (text.substr(i, 2) == u"\r\n") {
                i += 1;
            }
            out += u'\n';
        } else {
            out += c;
        }
    }
    return out;
}

// Picks the window that the box belongs to and is centred over: the form passed in, else the main
// form. A candidate that is null, hidden, without a window or minimized is passed over, and the
// result is null when neither fits.
TForm* TMessageForm::Anchor() const {
    for (TForm* f : {ownerForm_, Application.MainForm()}) {
        if (f && f != this && f->Visible() && f->Handle() != 0 && !f->IsIconic()) {
            return f;
        }
    }
    return nullptr;
}

void TMessageForm::CreateParams(TCreateParams& params) {
    TForm::CreateParams(params);
    params.Style = WS_POPUP | WS_BORDER;
    params.Caption = caption_;
    const TForm* anchor = Anchor();
    // Without an anchor this must be DesktopWindow and not 0, since CreateHandle takes 0 as a
    // request for the main form, which Anchor has just turned down.
    params.WndParent = anchor ? anchor->Handle() : DesktopWindow;
}

TRect TMessageForm::CaptionRect() const {
    return {0, 0, ClientWidth(), kCaptionHeight};
}

TRect TMessageForm::IconRect() const {
    return Bounds(kMargin, kCaptionHeight + kMargin, kIconSize, kIconSize);
}

TRect TMessageForm::ButtonRect() const {
    // In the smallest box, 240 by 136 inside, the button lies at (76, 99): (240 - 88) / 2 across,
    // and 136 - 48 + 11 down.
    return Bounds((ClientWidth() - kButtonWidth) / 2,
                  ClientHeight() - kBarHeight + (kBarHeight - kButtonHeight) / 2, kButtonWidth,
                  kButtonHeight);
}

void TMessageForm::Layout() {
    TCanvas& c = Canvas();
    SetTextFont(c.Font(), false);
    const int textLeft = kMargin + kIconSize + kIconGap;
    const TRect measured = c.CalcDrawTextRect(lines_, {0, 0, 0, 0}, DT_NOPREFIX);
    // Text shorter than the icon stands level with its middle.
    const int contentHeight = std::max(kIconSize, measured.Height());
    // A text 14 pixels high beside the 32 pixel icon starts at 24 + 16 + 9 = 49.
    const int textTop = kCaptionHeight + kMargin + (contentHeight - measured.Height()) / 2;
    textRect_ = Bounds(textLeft, textTop, measured.Width(), measured.Height());

    SetTextFont(c.Font(), true);
    const int captionWidth = c.TextWidth(caption_) + 2 * 10;
    const TSize screen = Application.HasBackend() ? Application.GetBackend().ScreenSize() : TSize{};
    // The text begins at 16 + 32 + 14 = 62, so a text 300 wide asks for 62 + 300 + 16 + 8 = 386; a
    // wider caption or the minimum of 240 wins over a smaller sum.
    int width =
        std::max({textLeft + measured.Width() + kMargin + 8, captionWidth, kMinClientWidth});
    if (screen.cx > 0) {
        // SetClientWidth adds the border again, so it is taken off the screen width here. A width
        // of 0 means that no screen is known.
        width = std::min(width, screen.cx - 2 * BorderWidth());
    }
    SetClientWidth(width);
    SetClientHeight(kCaptionHeight + 2 * kMargin + contentHeight + kBarHeight);
    // ButtonRect reads the client size, so the button can be placed only after both setters.
    button_->SetBoundsRect(ButtonRect());

    // Centred over the form it stands over, else on the screen, and kept on the screen.
    const TForm* anchor = Anchor();
    const TRect area = anchor ? anchor->BoundsRect() : TRect{0, 0, screen.cx, screen.cy};
    int left = area.left + (area.Width() - Width()) / 2;
    int top = area.top + (area.Height() - Height()) / 2;
    if (screen.cx > 0 && screen.cy > 0) {
        // The inner max keeps the upper bound from going below 0 when the box is larger than the
        // screen; std::clamp requires bounds in order.
        left = std::clamp(left, 0, std::max(0, screen.cx - Width()));
        top = std::clamp(top, 0, std::max(0, screen.cy - Height()));
    }
    SetBounds(left, top, Width(), Height());
}

void TMessageForm::PaintBox() {
    TCanvas& c = Canvas();
    const int w = ClientWidth();
    const int h = ClientHeight();
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Brush().Color = kCaptionColour;
    c.FillRect(CaptionRect());
    c.Brush().Color = kBarColour;
    c.FillRect({0, h - kBarHeight, w, h});
    c.Brush().Color = kBarLine;
    c.FillRect({0, h - kBarHeight, w, h - kBarHeight + 1});

    c.SetBkModeTransparent(true);
    // Set before TextHeight, which measures with the canvas's current font.
    SetTextFont(c.Font(), true);
    c.Font().SetColor(kCaptionText);
    const int captionTop = (kCaptionHeight - c.TextHeight(caption_)) / 2;
    c.TextOut(10, captionTop, caption_);

    const TRect icon = IconRect();
    DrawMessageIcon(c, {icon.left, icon.top}, kIconSize, icon_);

    // Has to be the font that Layout measured with, or the text would not match textRect_.
    SetTextFont(c.Font(), false);
    c.Font().SetColor(kTextColour);
    c.DrawText(lines_, textRect_, DT_NOPREFIX);
}

void TMessageForm::KeyDown(std::uint16_t& key, TShiftState shift) {
    if (key == VK_RETURN || key == VK_ESCAPE) {
        // The press is only remembered and swallowed. Closing waits for the release, so that the
        // box itself receives it and not the window that becomes active next.
        pressedKey_ = key;
        key = 0;
        return;
    }
    TForm::KeyDown(key, shift);
}

void TMessageForm::KeyUp(std::uint16_t& key, TShiftState shift) {
    // Only the key that KeyDown recorded counts: Enter pressed and Escape released closes nothing.
    if (key != 0 && key == pressedKey_) {
        key = 0;
        SetModalResult(mrOk);
        return;
    }
    TForm::KeyUp(key, shift);
}

void TMessageForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TForm::MouseDown(button, shift, x, y);
    // Dragged by its background, as the program's other windows are.
    if (button == TMouseButton::mbLeft) {
        // The base class has handled the press, so its capture is given up before the message
        // leads through TForm::WndProc to DragMove, which stays in its loop while the button is
        // held.
        ReleaseCapture();
        Perform(WM_SYSCOMMAND, SC_DRAGMOVE);
    }
}

} // namespace ui
