#pragma once
// The notice window of a screen that is too small for the main window: the title, the
// sentence that the program does not fit, and an OK button. Start-up shows it modally
// instead of the game; when it closes, the program ends.

#include "platform/forms/TForm.h"
#include "platform/forms/TImage.h"

#include <memory>

class TPictBtn;

class TForm3 : public ui::TForm {
public:
    explicit TForm3(ui::TComponent* owner);
    ~TForm3() override;

    std::unique_ptr<ui::TImage> Image1;
    std::unique_ptr<ui::TImage> Image2;
    std::unique_ptr<TPictBtn> ok;

    void FormCreate(ui::TObject* Sender);
    void okClick(ui::TObject* Sender);
    void FormKeyPress(ui::TObject* Sender, char16_t& Key);
    void FormPaint(ui::TObject* Sender);
    void FormShow(ui::TObject* Sender);

protected:
    // Listed on its own under the title "FEHLER", owned by no window of the program.
    void CreateParams(ui::TCreateParams& Params) override;
};
