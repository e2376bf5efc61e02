#pragma once
// The difficulty dialog: three picture check boxes in one group and an ok button.

#include "TForm.h"

#include <array>
#include <memory>

class TCheck;

class TForm4 : public ui::TForm {
public:
    explicit TForm4(ui::TComponent* owner);
    ~TForm4() override;

    void FormCreate(ui::TObject* Sender);

    // Owned by the form; null until FormCreate has made them.
    TCheck* Check1 = nullptr;
    TCheck* Check2 = nullptr;
    TCheck* Check3 = nullptr;

private:
    std::array<std::unique_ptr<TCheck>, 3> checks_;
};

extern TForm4* Form4;
