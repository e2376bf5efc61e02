// The states between games: starting one, ending the target cycle, the 20-second penalty
// lock with its countdown, closing a finished game, and opening the best list or the
// difficulty dialog.

#include "bestlist/Unit2.h"
#include "common/Common.h"
#include "common/Levels.h"
#include "common/Look.h"
#include "controls/PictBtn.h"
#include "dialogs/Unit4.h"
#include "game/Figures.h"
#include "game/Unit1.h"
#include "game/Unit1Wait.h"
#include "game/Windows.h"
#include "history/History.h"
#include "history/Unit5.h"
#include "platform/files/Resources.h"
#include "platform/forms/Cursors.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TScreen.h"
#include "platform/shell/Shell.h"
#include "platform/sound/Sound.h"

#include <algorithm>
#include <cstdio>

namespace {
ui::CursorHandle loadCursorFile(const std::string& path) {
    return ui::LoadCursorFromFile(path);
}

// The sight is unpacked into a private file of its own (never a fixed name in a shared
// folder, where another user could plant or read it) and removed once it is loaded.
ui::CursorHandle unpackSight() {
    const std::span<const std::uint8_t> data = ui::FindResource("ring", ui::ResourceType::Data);
    const std::optional<std::string> path = ui::WritePrivateTempFile(data, ".ani");
    if (!path) {
        return nullptr;
    }
    ui::CursorHandle cursor = loadCursorFile(*path);
    ui::DeleteFile(*path);
    return cursor;
}

std::u16string ascii(const char* text) {
    std::u16string out;
    for (; *text; ++text) {
        out += char16_t(*text);
    }
    return out;
}
} // namespace

void TForm1::startClick(ui::TObject*) {
    unit1.currentFigure = einmal.get();
    unit1.firstFigure = true;
    Label3->SetCaption(u"");
    Label4->SetCaption(u"");
    unit1.bestTime = 0xFFFFFFFFu;

    Label1->Hide();
    liste->Hide();
    ui::PlaySound("beg", ui::SND_RESOURCE | ui::SND_ASYNC);
    Randomize();

    bitte->Hide();
    start->SetEnabled(false);
    vorn->Hide();
    einmal->Hide();

    ui::Screen.SetCursors(cursorScene, unpackSight());

    grad->Hide();
    unit1.gameRunning = true;
    unit1.gameOver = false;
    Timer1->SetInterval(2000);
    // After the timer is set: a wait for the history's file does not delay the first figure.
    historyGameStarted(levelOf(common.stufe).label, cartridgeCount);
}

void TForm1::ende() {
    unit1.gameOver = true;
    Timer1->SetInterval(0);
    const ui::TPoint p = ui::GetCursorPos();
    ui::Screen.SetCursors(cursorScene, ui::LoadCursor("neu"));
    ui::ReleaseCapture();
    // Moving the pointer makes the new shape appear at once.
    ui::SetCursorPos(p.x, p.y);
}

void TForm1::anhalten() {
    unit1.lastSecondShown = -1;
    l2(20000);
    Label2->Show();
    sek->Show();
    schwarz->Show();
    Label5->Hide();
    // The plate is painted before the lock; a window closed meanwhile leaves nobody to lock.
    if (processPending().closing) {
        return;
    }
    ui::PlaySound("klck", ui::SND_RESOURCE);
    Blockieren(20000, true);
    ui::PlaySound("a5", ui::SND_RESOURCE | ui::SND_ASYNC);
}

bool TForm1::Blockieren(std::uint16_t millisekunden, bool freigeben) {
    // The lock drops the program's own input only; the desktop stays usable.
    ui::Screen.SetCursor(ui::crNone);
    ui::Application.SetInputBlocked(true);
    const std::uint32_t deadline = ui::GetTickCount() + millisekunden;
    // A window closed during the lock leaves nobody to lock out: the countdown would only
    // tick on unseen and keep the program from ending for 20 s. Clicks meanwhile reach
    // nothing (input is blocked), timers go on: the rising snow, painting.
    if (freigeben) {
        waitTill(deadline, [this](std::uint32_t left) {
            const std::uint32_t shown = left + 750;
            l2(shown);
            // Wake for the next second of the countdown at the latest.
            return std::min(shown % 1000 + 1, left);
        });
    } else if (!ui::Application.Terminated()) {
        ui::Sleep(millisekunden);
    }
    ui::Application.SetInputBlocked(false);
    Timer3->SetInterval(0);
    Label2->Hide();
    sek->Hide();
    mehr->Hide();
    schwarz->Hide();
    ui::Screen.SetCursor(ui::crDefault);
    return true;
}

void TForm1::l2(std::uint32_t zt) {
    const int s = int(zt / 1000);
    if (s == unit1.lastSecondShown) {
        return;
    }
    unit1.lastSecondShown = s;
    Label2->SetCaption(u" " + ascii(std::to_string(s).c_str()));
    Label2->SetLeft((ClientWidth() - 1000 - 5 - Label2->Width() - sek->Width()) / 2 + 1004);
    sek->SetLeft(Label2->Left() + Label2->Width() + 1);
    // The letter "n" completes the plural of "Sekunde".
    mehr->SetVisible(s != 1);
    mehr->SetLeft(sek->Left() + sek->Width() - 17);
    if (s < 20) {
        ui::PlaySound("klck", ui::SND_RESOURCE | ui::SND_ASYNC);
    }
}

void TForm1::okClick(ui::TObject*) {
    Timer2->SetInterval(0);
    Timer3->SetInterval(0);
    ui::PlaySound("bruch", ui::SND_RESOURCE | ui::SND_ASYNC);
    Label5->Show();
    Label3->SetCaption(u"");
    Label4->SetCaption(u"");

    unit1.resultWaiting = false;
    for (ui::TImage* i : {huf.get(), gew.get(), erw.get(), nowei.get(), kappe.get(), stil.get(),
                          alles.get(), muni.get(), erledigt.get()}) {
        i->Hide();
    }
    for (auto& bar : barImages) {
        bar->Hide();
    }
    schuss->Hide();
    for (auto& c : cartridgeImages) {
        c->Show();
    }
    for (auto& g : grumIcons) {
        g->Show();
    }

    start->SetEnabled(true);
    unit1.lastCartridge = cartridgeCount - 1;
    unit1.lastGrum = grumCount - 1;
    unit1.gameRunning = false;
    unit1.gameOver = false;

    beischnee();
    liste->Show();
    einmal->Show();
    liststelle();
    ok->Hide();
    grad->Show();
}

void TForm1::listeClick(ui::TObject*) {
    Timer2->SetInterval(0);
    mini(1);
    makeen(false);
    Form2->lesen();
    if (unit1.resultWaiting) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2d %.5u", cartridgeCount - 1 - unit1.lastCartridge,
                      unsigned(unit1.bestTime));
        common.resultText = ascii(text);
        unit1.resultWaiting = false;
        huf->Hide();
        gew->Hide();
        erw->Hide();
        liststelle();
    } else {
        common.resultText = u"#";
    }
    Form2->Show();
}

void TForm1::gradClick(ui::TObject*) {
    mini(1);
    einmal->Hide();
    makeen(false);
    Label5->Hide();
    Form4->Show();
}

void TForm1::showHistory() {
    mini(1);
    historyWindow().showHistory(levelOf(common.stufe));
}

void TForm1::showLevel(const Level& level) {
    Label5->SetCaption(level.label);
    // Centred in the side strip at its new width.
    Label5->SetLeft((ClientWidth() - unit1.sideLeft - Label5->Width()) / 2 + unit1.sideLeft);
    einmal->Show();
    Label5->Show();
}

void TForm1::makeen(bool b) {
    liste->SetEnabled(b);
    start->SetEnabled(b);
    ok->SetEnabled(b);
    grad->SetEnabled(b);
}

void TForm1::liststelle() {
    if (unit1.resultWaiting) {
        liste->SetLeft(huf->Left() + 102);
        liste->SetTop(huf->Top() + 185);
        liste->SetTransparency(false);
    } else {
        liste->SetLeft(start->Left());
        liste->SetTop(grumIcons[9]->Top() + grumIcons[9]->Height() + 12);
        liste->SetTransparency(true);
    }
}
