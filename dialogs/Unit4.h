#pragma once
// The difficulty dialog: three picture check boxes in one group and an ok button.

#include "TForm.h"

class TCheck;

class TForm4 : public ui::TForm {
public:
    explicit TForm4(ui::TComponent* owner);

    void FormCreate(ui::TObject* Sender);

    // Owned by the form; null until FormCreate has made them.
    TCheck* Check1 = nullptr;
    TCheck* Check2 = nullptr;
    TCheck* Check3 = nullptr;
};

extern TForm4* Form4;
