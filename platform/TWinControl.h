#pragma once
// A control that can hold other controls and take the keyboard focus. Its children are
// painted in order, graphic ones first and windowed ones above them.

#include "TControl.h"

#include <vector>

namespace ui {

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner, std::string name = {});
    ~TWinControl() override;

    bool IsWindowed() const override { return true; }

    // Children in paint order (graphic controls first, then windowed ones, each bottom-up).
    const std::vector<TControl*>& Controls() const { return controls_; }
    // The topmost visible child under p (client coordinates), descending into windowed
    // children; disabled graphic controls let the point through to their parent.
    TControl* ControlAtPos(TPoint p, bool allowDisabled = false);

    bool Focused() const;
    bool CanFocus() const;
    virtual void SetFocus();

    // The window procedure: code may replace it and call the previous one through.
    TWndMethod WindowProc;
    void Perform(std::uint32_t msg, std::uintptr_t wparam = 0, std::intptr_t lparam = 0);

    void PaintTo(TCanvas& canvas) override;

protected:
    // The default window procedure: handles focus, keys and characters.
    virtual void WndProc(TMessage& message);
    virtual void Paint() {}
    virtual void KeyDown(std::uint16_t& key, TShiftState shift);
    virtual void KeyPress(char16_t& key);
    virtual void KeyUp(std::uint16_t& key, TShiftState shift);
    virtual void DoEnter() {}
    virtual void DoExit() {}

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
    std::vector<TControl*> controls_;
};

} // namespace ui
