#include "Shell.h"
#include "TApplication.h"
#include "TMessageForm.h"

namespace ui {

void MessageBox(TForm* owner, const std::u16string& text, const std::u16string& caption,
                TMessageIcon icon) {
    if (!Application.HasBackend()) {
        return;
    }
    Application.GetBackend().MessageBoxOpening(caption, text);
    TMessageForm box(owner, caption, text, icon);
    box.ShowModal();
}

} // namespace ui
