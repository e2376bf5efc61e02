/*
 * Tells the backend the caption and text, then shows them in a modal form and returns once it
 * closes; without a backend, nothing happens.
 */
#include "platform/forms/TApplication.h"
#include "platform/forms/TMessageForm.h"
#include "platform/shell/Shell.h"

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
