// The difficulty dialog's unit.

#include "Unit4.h"

#include "Check.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(ui::TComponent* owner) : ui::TForm(owner, "Form4") {
    SetVisible(false);
    OnCreate = [this](ui::TObject* s) { FormCreate(s); };
}

TForm4::~TForm4() = default;

void TForm4::FormCreate(ui::TObject*) {
    // The three level boxes as designed: one group, so that checking one unchecks the others.
    const char* names[] = {"Check1", "Check2", "Check3"};
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        checks_[i] = std::make_unique<TCheck>(this, names[i]);
        checks_[i]->SetBounds(0, 0, 12, 12);
        checks_[i]->SetCursor(66);
        checks_[i]->SetGruppe(2);
        checks_[i]->SetArt(3);
        checks_[i]->SetParent(this);
    }
    checks_[0]->SetChecked(true);
    Check1 = checks_[0].get();
    Check2 = checks_[1].get();
    Check3 = checks_[2].get();
}
