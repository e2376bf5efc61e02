#pragma once
// A one-line text field. Typed characters arrive as WM_CHAR through WindowProc, which code
// may replace (and call the previous procedure through); OnKeyPress may change or swallow
// (set to 0) the character before it is inserted. A character outside the Basic
// Multilingual Plane arrives as two WM_CHARs (a surrogate pair) and is inserted whole or
// not at all. The focus moving to the field selects the whole text, which typing then
// replaces; the focus coming back with its window keeps the caret and selection as they were.
//
// The field edits as players expect: a click places the caret, a drag, a double click (a
// word), Shift with the arrows, Home and End, and Ctrl+A select; Ctrl+C, Ctrl+X, Ctrl+V and
// Shift+Insert (also Ctrl+Insert, Shift+Delete) use the clipboard, and the middle button
// pastes the primary selection, which every selection made by the player sets. A paste
// arrives as typing does, character by character through the window procedure and the key
// press hooks; it ends at its first line break or where the length limit is reached. The
// caret moves through the text in its stored (logical) order, however it is shown.

#include "platform/forms/TCustomControl.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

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
    int SelStart() const { return std::min(anchor_, caret_); }
    void SetSelStart(int pos); // also empties the selection
    int SelLength() const { return std::abs(caret_ - anchor_); }
    void SetSelLength(int n);
    void SelectAll();
    std::u16string SelText() const;
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    bool BorderStyleNone() const { return noBorder_; }
    void SetBorderStyleNone(bool on) { noBorder_ = on; }
    bool WantsChars() const override { return true; }

    TNotifyEvent OnChange;

protected:
    void WndProc(TMessage& message) override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void TextChanged() override;

private:
    void Insert(const std::u16string& units);
    void DeleteBack();
    void DeleteForward();
    void DeleteSelection();
    void Paste(std::u16string_view text);
    // Places the caret; with `extend` the selection runs from its anchor to the caret.
    void MoveCaret(int pos, bool extend = false);
    void SelectWordAt(int x); // the word under client x
    // Offers the player's selection to other programs as the primary selection.
    void PublishSelection();
    void KeyCommand(std::uint16_t key, TShiftState shift);
    int CharStart(int pos) const; // pos moved off the second half of a surrogate pair
    int PrevPos(int pos) const;
    int NextPos(int pos) const;
    int CaretAt(int x);  // the caret position nearest to client x
    int CaretX(int pos); // client x of a caret position, scrolled
    void ScrollToCaret();
    int maxLength_ = 0;
    int anchor_ = 0; // the selection is [min(anchor_, caret_), max(anchor_, caret_))
    int caret_ = 0;
    int scrollX_ = 0;
    char16_t pendingHigh_ = 0;
    bool noBorder_ = false;
    bool dragging_ = false;
    std::uint32_t lastPressTime_ = 0;
    TPoint lastPressAt_{-1000, -1000};
};

// The caret of the focused edit field, as the window system offers it: one caret at a
// time, created hidden; the edit field that owns it draws it, blinking.
void CreateCaret(TWinControl* owner, int width, int height);
void ShowCaret(TWinControl* owner);
void HideCaret(TWinControl* owner);
void DestroyCaret();
std::uint32_t GetCaretBlinkTime();
void SetCaretBlinkTime(std::uint32_t ms);
// No caret and the standard blink time, as a program starts; owners are not told.
void ResetCaret();

// For the application's loop: flips the blink phase when due; returns the milliseconds
// until the next flip (a large value while no caret is shown).
std::uint32_t StepCaretBlink(std::uint32_t now);

} // namespace ui
