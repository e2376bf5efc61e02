// The main window's frame: its style, centring and fade-in, its own close and minimise
// buttons, dragging, the Escape key, restoring, the click sound and the clean-up.

#include "bestlist/Unit2.h"
#include "common/Settings.h"
#include "controls/PictBtn.h"
#include "dialogs/Unit4.h"
#include "game/Unit1.h"
#include "game/Unit1Wait.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TScreen.h"
#include "platform/sound/Sound.h"

namespace {
// "V" for the history window, "Verlauf".
constexpr std::uint16_t historyKey = 'V';
} // namespace

void TForm1::CreateParams(ui::TCreateParams& Params) {
    ui::TForm::CreateParams(Params);
    Params.Style = ui::WS_POPUP | ui::WS_BORDER;
}

void TForm1::FormShow(ui::TObject*) {
    const Level& level = lies();
    Form4->showLevel(level);
    Label5->SetCaption(level.label);
}

void TForm1::mini(int w) {
    ui::PlaySound("kar", ui::SND_RESOURCE | (w == 1 ? ui::SND_ASYNC : 0u));
}

void TForm1::ausClick(ui::TObject*) {
    Close();
}

void TForm1::minClick(ui::TObject*) {
    mini(0);
    ui::Application.Minimize();
}

void TForm1::myrestore(ui::TObject*) {
    // The window repaints before the click sound; nothing after it depends on what else the
    // messages did.
    processPending();
    mini(1);
}

void TForm1::FormKeyUp(ui::TObject*, std::uint16_t& Key, ui::TShiftState) {
    if (Key == ui::VK_ESCAPE) {
        Key = 0;
        Close();
    } else if (Key == historyKey && !unit1.gameRunning && start->Enabled()) {
        // Between games with no other window open.
        Key = 0;
        showHistory();
    }
}

void TForm1::FormMouseDown(ui::TObject*, ui::TMouseButton Button, ui::TShiftState, int X, int Y) {
    // X and Y are in the pressed control's own coordinates, not the form's.
    if (!ui::PtInRect(start->BoundsRect(), {X, Y}) && Button == ui::TMouseButton::mbLeft) {
        ui::ReleaseCapture();
        Perform(ui::WM_SYSCOMMAND, ui::SC_DRAGMOVE);
    }
}

void TForm1::FormResize(ui::TObject*) {
    if (unit1.firstActivation && IsIconic()) {
        SetWindowState(ui::TWindowState::wsNormal);
    }
}

void TForm1::FormActivate(ui::TObject*) {
    if (WindowState() != ui::TWindowState::wsNormal) {
        SetWindowState(ui::TWindowState::wsNormal);
    }
    SetLeft((ui::Screen.Width() - Width()) / 2);
    SetTop((ui::Screen.Height() - Height()) / 2);

    if (unit1.firstActivation) {
        unit1.firstActivation = false;
        ui::PlaySound("start", ui::SND_RESOURCE | ui::SND_ASYNC);
        do {
            SetAlphaBlendValue(std::uint8_t(AlphaBlendValue() + 15));
            // A window closed during the fade-in has nothing left to fade in.
            if (processPending().closing) {
                return;
            }
            ui::Sleep(40);
        } while (AlphaBlendValue() != 255);
        return;
    }

    // A click that activates the window reaches its buttons as well: a press on aus or min
    // closes or minimises through their own click. The pointer alone decides nothing, so an
    // activation by the keyboard or the task bar with the pointer resting on one of them
    // leaves the window open.
    if (Form2 && Form2->Visible()) {
        Form2->Activate();
    } else if (Form4 && Form4->Visible()) {
        Form4->Activate();
    }
}

void TForm1::FormDestroy(ui::TObject*) {
    ui::PlaySound("ed", ui::SND_RESOURCE);
    for (auto& i : cartridgeImages) {
        i.reset();
    }
    for (auto& i : grumIcons) {
        i.reset();
    }
    for (auto& i : caughtIcons) {
        i.reset();
    }
    for (auto& i : spentImages) {
        i.reset();
    }
    for (auto& i : barImages) {
        i.reset();
    }
    scratchBitmap.reset();
    snowLayer.reset();
    snowmanSign.reset();
}
