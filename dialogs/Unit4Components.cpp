#include "dialogs/Unit4Components.h"

#include "common/Look.h"

std::vector<Component> designedComponents(TForm4& f) {
    TForm4* const form = &f;
    // Check1 is checked while still in no group, so joining group 2 leaves it the one
    // checked box.
    const auto box = [form](TCheck* check, bool checked) {
        return Component{BoxRow{check, checked, 2, 3}, form, ui::Bounds(0, 0, 12, 12), cursorHand};
    };
    return {
        {PictureRow{f.Image1.get(), "FORM4_IMAGE1", false}, form, {}, cursorArrow},
        {ButtonRow{f.ok.get(), "FORM4_OK", pbOne, false}, form, ui::Bounds(0, 0, 67, 30),
         cursorHand},
        box(f.Check1, true),
        box(f.Check2, false),
        box(f.Check3, false),
    };
}
