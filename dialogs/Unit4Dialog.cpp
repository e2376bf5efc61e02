// The difficulty dialog's stored layout and its handlers.

#include "common/Common.h"
#include "common/Look.h"
#include "common/Settings.h"
#include "controls/Check.h"
#include "dialogs/Unit4.h"
#include "dialogs/Unit4Components.h"
#include "platform/forms/Bind.h"
#include "platform/forms/TApplication.h"
#include "platform/shell/TIniFile.h"

#include <cstddef>

TForm4* Form4 = nullptr;
Unit4State unit4;

namespace {
// The box whose word lies under the point, tested in the order of the boxes; -1 if none.
int wordAt(int X, int Y) {
    const ui::TRect* rects[] = {&unit4.wordRect1, &unit4.wordRect2, &unit4.wordRect3};
    for (int i = 0; i < 3; ++i) {
        if (ui::PtInRect(*rects[i], {X, Y})) {
            return i;
        }
    }
    return -1;
}
} // namespace

TForm4::TForm4(ui::TComponent* owner, MainWindow& main) : ui::TForm(owner, "Form4"), main_(main) {
    BeginLoading();
    SetVisible(false);
    SetClientWidth(546);
    SetClientHeight(362);
    // Only the 5-pixel frame around the picture shows it.
    SetColor(windowColor);
    SetPosition(ui::TPosition::poScreenCenter);
    SetCursor(cursorArrow);
    SetCaption(u"Form4");
    OnCreate = ui::Bind(this, &TForm4::FormCreate);
    OnMouseDown = ui::Bind(this, &TForm4::FormMouseDown);

    // Components, in declaration order.
    Image1 = std::make_unique<ui::TImage>(this, "Image1");
    ok = std::make_unique<TPictBtn>(this, "ok");
    const char* names[] = {"Check1", "Check2", "Check3"};
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        checks_[i] = std::make_unique<TCheck>(this, names[i]);
    }
    Check1 = checks_[0].get();
    Check2 = checks_[1].get();
    Check3 = checks_[2].get();
    buildComponents(designedComponents(*this));

    Image1->OnMouseDown = OnMouseDown;
    Image1->OnMouseMove = ui::Bind(this, &TForm4::Image1MouseMove);
    ok->OnClick = ui::Bind(this, &TForm4::okClick);
    for (auto& box : checks_) {
        box->OnMouseDown = ui::Bind(this, &TForm4::Check1MouseDown);
    }
    EndLoading();
}

TForm4::~TForm4() = default;

void TForm4::showLevel(const Level& level) {
    checks_[levelIndex(level)]->SetChecked(true);
}

void TForm4::FormCreate(ui::TObject*) {
    // 1., 2. The picture with a 5-pixel frame of the form's colour around it.
    Image1->SetLeft(5);
    Image1->SetTop(5);
    SetClientWidth(Image1->Width() + 10);
    SetClientHeight(Image1->Height() + 10);

    // 3. The OK button centred near the bottom.
    ok->SetLeft((ClientWidth() - ok->Width()) / 2);
    ok->SetTop(ClientHeight() - 40);

    // 4. The boxes sit beside the words drawn in the picture, whatever its size.
    Check1->SetLeft(155);
    Check2->SetLeft(Check1->Left());
    Check3->SetLeft(Check1->Left());
    Check1->SetTop(84);
    Check2->SetTop(Check1->Top() + 29);
    Check3->SetTop(Check2->Top() + 29);

    // 5. The words beside the boxes, which a click checks as the box does.
    const int R = Check1->Left() + Check1->Width();
    unit4.wordRect3 = {R - 5, Check3->Top() - 9, R + 92, Check3->Top() + 10};
    unit4.wordRect2 = {R - 5, Check2->Top() - 9, R + 92, Check2->Top() + 10};
    unit4.wordRect1 = {R - 5, Check1->Top() - 9, R + 92, Check1->Top() + 10};
}

void TForm4::FormMouseDown(ui::TObject*, ui::TMouseButton Button, ui::TShiftState, int X, int Y) {
    if (Button != ui::TMouseButton::mbLeft) {
        return;
    }
    // The positions are taken as the sender reports them: the words are hit in Image1's
    // coordinates, and the form's own frame never reaches into a word.
    const int i = wordAt(X, Y);
    if (i >= 0) {
        TCheck& box = *checks_[std::size_t(i)];
        if (!box.Checked()) {
            main_.mini(1);
        }
        box.SetChecked(true);
    } else {
        ui::ReleaseCapture();
        Perform(ui::WM_SYSCOMMAND, ui::SC_DRAGMOVE);
    }
}

void TForm4::Image1MouseMove(ui::TObject*, ui::TShiftState, int X, int Y) {
    Image1->SetCursor(wordAt(X, Y) >= 0 ? cursorHand : cursorArrow);
}

void TForm4::Check1MouseDown(ui::TObject*, ui::TMouseButton, ui::TShiftState, int, int) {
    main_.mini(1);
}

void TForm4::okClick(ui::TObject*) {
    // 1. The click sound.
    main_.mini(1);

    // 2. The first checked box names the level.
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        if (checks_[i]->Checked()) {
            common.stufe = levels[i].stufe;
            common.showTime = levels[i].showTime;
            break;
        }
    }

    // 3. - 7. The main window names and centres the level, and shows it with the Grum.
    Close();
    try {
        schreib();
    } catch (const ui::EIniFileException& e) {
        // Reported like any failed write; the level chosen stays in force, only unstored, and
        // the next confirmation writes again. An escaping error would leave the main window's
        // buttons disabled.
        ui::Application.ShowException(e);
    }
    main_.makeen(true);
    main_.showLevel(levelOf(common.stufe));
}
