#pragma once
// A one-line text field. Typed characters arrive as WM_CHAR through WindowProc, which code
// may replace (and call the previous procedure through); OnKeyPress may change or swallow
// (set to 0) the character before it is inserted.

#include "TCustomControl.h"

#include <cstdint>

namespace ui {

class TEdit : public TCustomControl {
public:
    explicit TEdit(TComponent* owner, std::string name = {});

    const std::u16string& Text() const { return Caption(); }
    void SetText(const std::u16string& text); // fires OnChange when it changes
    // The most UTF-16 code units the player can type; 0 = no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n) { maxLength_ = n; }
    int SelStart() const { return selStart_; }
    void SetSelStart(int pos);
    bool BorderStyleNone() const { return noBorder_; }
    void SetBorderStyleNone(bool on) { noBorder_ = on; }

    TNotifyEvent OnChange;

protected:
    void WndProc(TMessage& message) override;
    void Paint() override;

private:
    int maxLength_ = 0;
    int selStart_ = 0;
    bool noBorder_ = false;
};

// The caret of the focused edit field, as the window system offers it.
void CreateCaret(TWinControl* owner, int width, int height);
void ShowCaret(TWinControl* owner);
void HideCaret(TWinControl* owner);
void DestroyCaret();
std::uint32_t GetCaretBlinkTime();
void SetCaretBlinkTime(std::uint32_t ms);

} // namespace ui
