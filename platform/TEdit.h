#pragma once
// A one-line text field. Typed characters arrive as WM_CHAR through WindowProc, which code
// may replace (and call the previous procedure through); OnKeyPress may change or swallow
// (set to 0) the character before it is inserted. A character outside the Basic
// Multilingual Plane arrives as two WM_CHARs (a surrogate pair) and is inserted whole or
// not at all. Gaining the focus selects the whole text, which typing then replaces.

#include "TCustomControl.h"

#include <cstdint>

namespace ui {

class TEdit : public TCustomControl {
public:
    explicit TEdit(TComponent* owner, std::string name = {});
    ~TEdit() override;

    const std::u16string& Text() const { return Caption(); }
    void SetText(const std::u16string& text); // fires OnChange when it changes
    // The most UTF-16 code units the player can type; 0 = no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n) { maxLength_ = n; }
    int SelStart() const { return selStart_; }
    void SetSelStart(int pos); // also empties the selection
    int SelLength() const { return selLength_; }
    void SetSelLength(int n);
    void SelectAll();
    bool BorderStyleNone() const { return noBorder_; }
    void SetBorderStyleNone(bool on) { noBorder_ = on; }
    bool WantsChars() const override { return true; }

    TNotifyEvent OnChange;

protected:
    void WndProc(TMessage& message) override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void TextChanged() override;

private:
    void Insert(const std::u16string& units);
    void DeleteBack();
    void DeleteForward();
    void MoveCaret(int pos);
    int CaretPos() const { return selStart_ + selLength_; }
    int maxLength_ = 0;
    int selStart_ = 0;
    int selLength_ = 0;
    char16_t pendingHigh_ = 0;
    bool noBorder_ = false;
};

// The caret of the focused edit field, as the window system offers it: one caret at a
// time, created hidden; the edit field that owns it draws it, blinking.
void CreateCaret(TWinControl* owner, int width, int height);
void ShowCaret(TWinControl* owner);
void HideCaret(TWinControl* owner);
void DestroyCaret();
std::uint32_t GetCaretBlinkTime();
void SetCaretBlinkTime(std::uint32_t ms);

// For the application's loop: flips the blink phase when due; returns the milliseconds
// until the next flip (a large value while no caret is shown).
std::uint32_t StepCaretBlink(std::uint32_t now);

} // namespace ui
