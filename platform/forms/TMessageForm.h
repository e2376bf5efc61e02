#pragma once
// The layer's message box: a modal form with a caption strip, the warning or stop icon, the
// text and an OK button, drawn in the layer's fonts. Being a form like the others, it runs in the
// normal message loop, so every window keeps repainting while it is up and the program ends
// on a signal as in any other state. It stands centred over the form that owns it, or over
// the main window while that form is not shown, or in the middle of the screen, and the
// window system keeps it above the form it stands over. Enter, Escape and the button confirm
// it; a key counts once it is released, so that its release reaches no other window.

#include "platform/forms/TForm.h"
#include "platform/pictures/MessageIcon.h"

#include <memory>
#include <string>
#include <string_view>

namespace ui {

class TMessageForm : public TForm {
public:
    TMessageForm(TForm* ownerForm, std::u16string caption, std::u16string text, TMessageIcon icon);
    ~TMessageForm() override;

    // The text as drawn: CR LF, a lone CR and LF are each one line break, so CR CR LF makes
    // an empty line, as in the Windows message box.
    static std::u16string Lines(std::u16string_view text);

    // Client rectangles of the parts (for tests and for the layout itself).
    TRect CaptionRect() const;
    TRect IconRect() const;
    TRect TextRect() const { return textRect_; }
    TRect ButtonRect() const;

protected:
    void CreateParams(TCreateParams& params) override;
    void KeyDown(std::uint16_t& key, TShiftState shift) override;
    void KeyUp(std::uint16_t& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    class TOkButton;
    TForm* Anchor() const;
    void Layout();
    void PaintBox();

    TForm* ownerForm_;
    std::u16string caption_;
    std::u16string lines_;
    TMessageIcon icon_;
    TRect textRect_;
    std::unique_ptr<TOkButton> button_;
    std::uint16_t pressedKey_ = 0; // Enter or Escape pressed while the box was up
};

} // namespace ui
