#pragma once
// A control that can hold other controls and take the keyboard focus. Its children are
// painted in order, graphic ones first and windowed ones above them.

#include "platform/forms/TControl.h"

#include <vector>

namespace ui {

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner, std::string name = {});
    ~TWinControl() override;

    bool IsWindowed() const override { return true; }

    // Children in paint order (graphic controls first, then windowed ones, each bottom-up).
    const std::vector<TControl*>& Controls() const { return controls_; }
    int ControlCount() const { return int(controls_.size()); }
    // The topmost visible child under p (client coordinates), descending into windowed
    // children; disabled controls let the point through to what lies beneath them.
    TControl* ControlAtPos(TPoint p, bool allowDisabled = false);

    bool Focused() const;
    bool CanFocus() const;
    virtual void SetFocus();
    // Typed characters go to this control rather than being offered as accelerators.
    virtual bool WantsChars() const { return false; }

    // The window procedure: code may replace it and call the previous one through.
    TWndMethod WindowProc;
    // Sends the message through WindowProc and returns its Result.
    std::intptr_t Perform(std::uint32_t msg, std::uintptr_t wparam = 0, std::intptr_t lparam = 0);
    // The same, leaving what the procedure wrote into `message` for the caller.
    void Perform(TMessage& message);

    void PaintTo(TCanvas& canvas) override;

protected:
    // The default window procedure: focus messages, keys (WParam = key, LParam = shift
    // bits; a handler's change to the key is written back to WParam), characters and
    // WM_SETTEXT (LParam = a const std::u16string*).
    virtual void WndProc(TMessage& message);
    virtual void Paint() {}
    virtual void KeyDown(std::uint16_t& key, TShiftState shift);
    virtual void KeyPress(char16_t& key);
    virtual void KeyUp(std::uint16_t& key, TShiftState shift);
    virtual void DoEnter() {}
    virtual void DoExit() {}
    // Paints the visible children that meet the clip of `canvas` (form client coordinates).
    void PaintChildren(TCanvas& canvas);

public:
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

private:
    friend class TControl;
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    void MoveControl(TControl* c, bool toFront);
    std::vector<TControl*> controls_;
};

} // namespace ui
