#pragma once
// The difficulty dialog: a borderless window filled by one picture of a night-time forest
// path with the heading and the three level words "normal", "leichter" and "schwerer", a
// picture check box beside each word (one group, so exactly one is checked) and an ok button.
// Confirming puts the program into the chosen level, names it in the main window and stores
// it in the settings file. The dialog lives from start-up to the end and keeps its choice.

#include "common/Levels.h"
#include "common/MainWindow.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TImage.h"

#include <array>
#include <memory>

class TCheck;
class TPictBtn;

class TForm4 : public ui::TForm {
public:
    // The main window is the one the dialog opens from and hands the level back to.
    TForm4(ui::TComponent* owner, MainWindow& main);
    ~TForm4() override;

    // Components, in declaration order.
    std::unique_ptr<ui::TImage> Image1;
    std::unique_ptr<TPictBtn> ok;
    // The level boxes "normal", "leichter" and "schwerer"; owned by the form (checks_).
    TCheck* Check1 = nullptr;
    TCheck* Check2 = nullptr;
    TCheck* Check3 = nullptr;

    // Ticks the box of the level.
    void showLevel(const Level& level);

    // Handlers.
    void FormCreate(ui::TObject* Sender);
    void okClick(ui::TObject* Sender);
    void FormMouseDown(ui::TObject* Sender, ui::TMouseButton Button, ui::TShiftState Shift, int X,
                       int Y);
    void Image1MouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    void Check1MouseDown(ui::TObject* Sender, ui::TMouseButton Button, ui::TShiftState Shift, int X,
                         int Y);

private:
    std::array<std::unique_ptr<TCheck>, 3> checks_;
    MainWindow& main_;
};

extern TForm4* Form4;

// The unit's state; `unit4 = {}` starts afresh.
struct Unit4State {
    // The option words beside Check1, Check2 and Check3, in the coordinates the mouse events
    // report; FormCreate computes them.
    ui::TRect wordRect1;
    ui::TRect wordRect2;
    ui::TRect wordRect3;
};

extern Unit4State unit4;
