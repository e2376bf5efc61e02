#pragma once
// A visual element with bounds inside a parent. Controls extend through the protected
// virtual hooks (MouseDown, Click, Paint, ...); form code sets the public events. The
// hooks' default implementations raise the events.

#include "platform/base/Types.h"
#include "platform/forms/TComponent.h"
#include "platform/text/TFont.h"

#include <string>

namespace ui {

class TCanvas;
class TWinControl;
class TForm;

// Control style flags.
constexpr unsigned csCaptureMouse = 1; // a press captures the mouse until the release
constexpr unsigned csClickEvents = 2;  // a release over the pressed control calls Click
constexpr unsigned csOpaque = 4;       // paints its whole rectangle; no erase first

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner, std::string name = {});
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    // Appends the control on top of the other controls of its kind in the new parent.
    void SetParent(TWinControl* parent);
    TForm* ParentForm() const; // the top-level form this control is on, or null

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.left, r.top, r.Width(), r.Height()); }
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and so are all parents up to a shown form.
    bool Showing() const;

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);

    int Cursor() const { return cursor_; }
    void SetCursor(int cursor);

    // Follows the parent's colour until a colour is set.
    TColor Color() const;
    void SetColor(TColor c);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on);
    TFont& Font() { return font_; }

    const std::u16string& Caption() const { return caption_; }
    void SetCaption(const std::u16string& text); // then TextChanged (WM_SETTEXT)

    bool AutoSize() const { return autoSize_; }
    virtual void SetAutoSize(bool on);

    unsigned ControlStyle() const { return controlStyle_; }
    void SetControlStyle(unsigned style) { controlStyle_ = style; }

    void BringToFront();
    void SendToBack();
    void Invalidate(); // repaint this control's rectangle at the next paint
    void Repaint();    // repaint and present this control's rectangle now

    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;
    // This control's origin in its form's client coordinates.
    TPoint OriginInForm() const;

    virtual bool IsWindowed() const { return false; }

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;

    // Entry points of the layer's input dispatch (client coordinates of this control).
    void DispatchMouseDown(TMouseButton b, TShiftState s, int x, int y) { MouseDown(b, s, x, y); }
    void DispatchMouseUp(TMouseButton b, TShiftState s, int x, int y) { MouseUp(b, s, x, y); }
    void DispatchMouseMove(TShiftState s, int x, int y) { MouseMove(s, x, y); }
    void DispatchClick() { Click(); }
    void DispatchMouseLeave() { MouseLeave(); }
    // Called by the compositor with `canvas` bound to the form's frame in form client
    // coordinates, clipped to what is being repainted.
    virtual void PaintTo(TCanvas& canvas) = 0;

protected:
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void Click();
    virtual void MouseLeave();
    virtual void Resize(); // after a size change
    virtual void TextChanged() {}
    virtual void FontChanged() {} // WM_SETFONT
    // Binds `canvas` to this control's part of the form's frame, clipped to `clip`
    // (control client coordinates).
    void BindToFrame(TCanvas& canvas, TForm& form, const TRect& clip) const;
    // A self-drawing control's own canvas outside a repaint: bound to its whole rectangle of
    // the frame while it is on the screen, so drawing shows at once, else to nothing, so a
    // control that is not on the screen cannot draw over what is.
    TCanvas& OwnCanvas(TCanvas& own, bool painting) const;
    // Binds `own` for a repaint of what `target` is clipped to; false when none of the
    // control lies in it.
    bool BindForRepaint(TCanvas& own, const TCanvas& target) const;

private:
    friend class TWinControl;
    friend class TForm;
    friend class TApplication;
    TWinControl* parent_ = nullptr;
    bool isForm_ = false;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    bool autoSize_ = false;
    int cursor_ = crDefault;
    TColor color_ = clWhite;
    bool parentColor_ = true;
    TFont font_;
    std::u16string caption_;
    unsigned controlStyle_ = csCaptureMouse | csClickEvents;
};

} // namespace ui
