/*
 * Keeps a control's place under its parent, its bounds and its look, and turns visible changes
 * into dirty rectangles on the form at the top of the parent chain. A setter stores the new value
 * and calls Invalidate, which finds the form through ParentForm and the place through
 * OriginInForm; with no form at the top, nothing is marked. Drawing takes the same route:
 * BindToFrame puts a canvas at the control's origin in the form's frame buffer. The input hooks
 * raise their event if a handler is set.
 */
#include "platform/forms/TControl.h"

#include "platform/forms/TApplication.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TWinControl.h"
#include "platform/pictures/TCanvas.h"

namespace ui {

TControl::TControl(TComponent* owner, std::string name) : TComponent(owner, std::move(name)) {
    font_.OnChange = [this] {
        FontChanged();
        Invalidate();
    };
    Application.RegisterControl(this);
}

TControl::~TControl() {
    // Invalidate finds the form through parent_, so it has to run before the link is cut;
    // afterwards the control's picture would stay on the form.
    if (parent_) {
        Invalidate();
        parent_->RemoveControl(this);
        parent_ = nullptr;
    }
    Application.ControlDestroyed(this);
}

void TControl::SetParent(TWinControl* parent) {
    // A control that was its own parent would make the walks up parent_ in ParentForm and Showing
    // endless.
    if (parent == parent_ || parent == this) {
        return;
    }
    if (parent_) {
        Invalidate();
        parent_->RemoveControl(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->InsertControl(this);
        Invalidate();
    }
}

// Climbs to the top of the parent chain. A form returns itself; a control in a detached parent
// gets null.
TForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c->parent_) {
        c = c->parent_;
    }
    // A form is the only control without a parent that is drawn anywhere.
    return c->isForm_ ? static_cast<TForm*>(const_cast<TControl*>(c)) : nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == left_ && top == top_ && width == width_ && height == height_) {
        return;
    }
    const bool resized = width != width_ || height != height_;
    // Marks the old rectangle, and the call after the assignments marks the new one. Moving a 20
    // wide control from left 10 to 50 repaints 10 to 30 and 50 to 70.
    Invalidate();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Invalidate();
    if (resized) {
        Resize();
    }
}

void TControl::SetVisible(bool v) {
    if (v == visible_) {
        return;
    }
    // Invalidate ignores a hidden control, so hiding marks the area before the flag changes and
    // showing marks it after.
    if (!v) {
        Invalidate();
    }
    visible_ = v;
    if (v) {
        Invalidate();
    }
    Application.UpdateCursor();
}

bool TControl::Showing() const {
    const TControl* c = this;
    while (c) {
        if (!c->visible_) {
            return false;
        }
        if (!c->parent_) {
            return c->isForm_;
        }
        c = c->parent_;
    }
    return false;
}

void TControl::SetEnabled(bool v) {
    if (v == enabled_) {
        return;
    }
    enabled_ = v;
    Invalidate();
}

void TControl::SetCursor(int cursor) {
    if (cursor == cursor_) {
        return;
    }
    cursor_ = cursor;
    Application.UpdateCursor();
}

TColor TControl::Color() const {
    return parentColor_ && parent_ ? parent_->Color() : color_;
}

void TControl::SetColor(TColor c) {
    // Setting the colour already stored still counts while the parent's is followed, because it
    // ends the following.
    if (c == color_ && !parentColor_) {
        return;
    }
    color_ = c;
    parentColor_ = false;
    Invalidate();
}

void TControl::SetParentColor(bool on) {
    if (on == parentColor_) {
        return;
    }
    if (!on) {
        // Keeps the colour seen so far. Color() reads parentColor_, so this must come before the
        // flag changes.
        color_ = Color();
    }
    parentColor_ = on;
    Invalidate();
}

void TControl::SetCaption(const std::u16string& text) {
    if (text == caption_) {
        return;
    }
    caption_ = text;
    TextChanged();
    Invalidate();
}

void TControl::SetAutoSize(bool on) {
    autoSize_ = on;
}

void TControl::BringToFront() {
    if (parent_) {
        parent_->MoveControl(this, true);
    } else if (isForm_) {
        static_cast<TForm*>(this)->Activate();
    }
}

void TControl::SendToBack() {
    if (parent_) {
        parent_->MoveControl(this, false);
    }
}

void TControl::Invalidate() {
    TForm* form = ParentForm();
    if (!form) {
        return;
    }
    if (form == this) {
        form->InvalidateRect(ClientRect());
        return;
    }
    if (!visible_) {
        return;
    }
    const TPoint o = OriginInForm();
    form->InvalidateRect(Bounds(o.x, o.y, width_, height_));
}

void TControl::Repaint() {
    Invalidate();
    if (TForm* form = ParentForm()) {
        form->PaintNow();
    }
}

TPoint TControl::OriginInForm() const {
    TPoint o;
    // Stops below the topmost control, whose own position is not part of client coordinates. A
    // button at 10,5 in a panel at 20,30 on a form gives 30,35.
    for (const TControl* c = this; c && c->parent_; c = c->parent_) {
        o.x += c->left_;
        o.y += c->top_;
    }
    return o;
}

void TControl::BindToFrame(TCanvas& canvas, TForm& form, const TRect& clip) const {
    const TPoint o = OriginInForm();
    const TPoint f = form.ClientOriginInFrame();
    canvas.Bind(&form.FrameBuffer(), {f.x + o.x, f.y + o.y}, clip);
}

TCanvas& TControl::OwnCanvas(TCanvas& own, bool painting) const {
    // During a repaint the canvas keeps the clip that BindForRepaint gave it; binding again would
    // widen it to the whole control.
    if (!painting) {
        TForm* form = Showing() ? ParentForm() : nullptr;
        if (form) {
            BindToFrame(own, *form, ClientRect());
        } else {
            own.Unbind();
        }
    }
    return own;
}

bool TControl::BindForRepaint(TCanvas& own, const TCanvas& target) const {
    TForm* form = ParentForm();
    if (!form) {
        return false;
    }
    const TPoint o = OriginInForm();
    // The target's clip is in form coordinates and is shifted into the control's. For a 100 by 20
    // control at 30,35, a clip of 0,0 to 50,50 becomes 0,0 to 20,15.
    const TRect clip = target.ClipRect().Offset(-o.x, -o.y).Intersect(ClientRect());
    if (clip.IsEmpty()) {
        return false;
    }
    BindToFrame(own, *form, clip);
    return true;
}

TPoint TControl::ClientToScreen(TPoint p) const {
    const TPoint o = OriginInForm();
    const TForm* form = ParentForm();
    if (!form) {
        return {p.x + o.x + left_, p.y + o.y + top_};
    }
    const TPoint c = form->ClientOrigin();
    return {p.x + o.x + c.x, p.y + o.y + c.y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    // ClientToScreen only shifts, so subtracting where it puts 0,0 reverses it.
    const TPoint zero = ClientToScreen({0, 0});
    return {p.x - zero.x, p.y - zero.y};
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) {
        OnMouseDown(this, button, shift, x, y);
    }
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) {
        OnMouseUp(this, button, shift, x, y);
    }
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) {
        OnMouseMove(this, shift, x, y);
    }
}

void TControl::Click() {
    if (OnClick) {
        OnClick(this);
    }
}

void TControl::MouseLeave() {
    if (OnMouseLeave) {
        OnMouseLeave(this);
    }
}

void TControl::Resize() {
    if (OnResize) {
        OnResize(this);
    }
}

} // namespace ui
