/*
 * Keeps a control's children in one list that gives the paint order and, read backwards, the
 * hit-test order. Messages enter through Perform, go to the replaceable WindowProc and from there
 * to WndProc, which calls the virtual key and focus methods. Painting runs from PaintTo through
 * PaintChildren into the PaintTo of the children, all drawing into the form's frame buffer. Which
 * control has the focus is kept by the form, not here.
 */
#include "platform/forms/TWinControl.h"

#include "platform/forms/TApplication.h"
#include "platform/forms/TForm.h"
#include "platform/pictures/TBitmap.h"
#include "platform/pictures/TCanvas.h"

#include <algorithm>

namespace ui {

TWinControl::TWinControl(TComponent* owner, std::string name) : TControl(owner, std::move(name)) {
    // The lambda calls the virtual WndProc, so a derived class's override is reached without
    // setting WindowProc again. It captures this, so a saved copy must not be called after the
    // control is gone.
    WindowProc = [this](TMessage& m) { WndProc(m); };
}

TWinControl::~TWinControl() {
    // Children that outlive this control (held elsewhere) are left without a parent.
    for (TControl* c : controls_) {
        c->parent_ = nullptr;
    }
    controls_.clear();
}

void TWinControl::InsertControl(TControl* c) {
    if (c->IsWindowed()) {
        controls_.push_back(c);
        return;
    }
    auto firstWindowed = std::find_if(controls_.begin(), controls_.end(),
                                      [](const TControl* x) { return x->IsWindowed(); });
    // A new graphic control goes on top of the other graphic ones but below the first windowed
    // one; with no windowed child that is the end of the list.
    controls_.insert(firstWindowed, c);
}

void TWinControl::RemoveControl(TControl* c) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
}

void TWinControl::MoveControl(TControl* c, bool toFront) {
    // Moving stays within the control's own layer: graphic controls never rise above
    // windowed ones.
    RemoveControl(c);
    const bool windowed = c->IsWindowed();
    // Searched after the removal, because erasing invalidates iterators and c must not be found as
    // its own neighbour.
    auto firstWindowed = std::find_if(controls_.begin(), controls_.end(),
                                      [](const TControl* x) { return x->IsWindowed(); });
    if (windowed) {
        controls_.insert(toFront ? controls_.end() : firstWindowed, c);
    } else {
        controls_.insert(toFront ? firstWindowed : controls_.begin(), c);
    }
    c->Invalidate();
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled) {
    // Walks backwards because the child painted last lies on top.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (!c->Visible() || !c->BoundsRect().Contains(p)) {
            continue;
        }
        if (!c->Enabled() && !allowDisabled) {
            continue;
        }
        if (c->IsWindowed()) {
            auto* w = static_cast<TWinControl*>(c);
            // The child expects its own client coordinates: a point at x 50 over a child whose
            // Left is 30 is passed on as 20. When no grandchild takes the point, the child itself
            // is the answer.
            TControl* inner = w->ControlAtPos({p.x - c->Left(), p.y - c->Top()}, allowDisabled);
            return inner ? inner : c;
        }
        return c;
    }
    return nullptr;
}

bool TWinControl::Focused() const {
    const TForm* form = ParentForm();
    if (!form || !form->Active()) {
        return false;
    }
    // The form itself has the focus while none of its controls is the active one.
    return form == this ? form->ActiveControl() == nullptr : form->ActiveControl() == this;
}

bool TWinControl::CanFocus() const {
    if (!Showing()) {
        return false;
    }
    // A disabled ancestor blocks the focus too, up to and including the form.
    for (const TControl* c = this; c; c = c->Parent()) {
        if (!c->Enabled()) {
            return false;
        }
    }
    return true;
}

void TWinControl::SetFocus() {
    TForm* form = ParentForm();
    if (!form) {
        return;
    }
    if (form == this) {
        form->Activate();
    } else {
        form->SetActiveControl(this);
    }
}

std::intptr_t TWinControl::Perform(std::uint32_t msg, std::uintptr_t wparam, std::intptr_t lparam) {
    TMessage m{msg, wparam, lparam, 0};
    Perform(m);
    return m.Result;
}

void TWinControl::Perform(TMessage& message) {
    // Code may have emptied WindowProc; messages then still reach the default procedure.
    if (WindowProc) {
        WindowProc(message);
    } else {
        WndProc(message);
    }
}

void TWinControl::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_KEYUP: {
        auto key = std::uint16_t(m.WParam);
        const TShiftState shift{unsigned(m.LParam)};
        if (m.Msg == WM_KEYDOWN) {
            KeyDown(key, shift);
        } else {
            KeyUp(key, shift);
        }
        // Hands the handler's change back, so that a caller using Perform with a TMessage sees,
        // for example, a key set to 0.
        m.WParam = key;
        break;
    }
    case WM_CHAR: {
        auto ch = char16_t(m.WParam);
        KeyPress(ch);
        m.WParam = ch;
        break;
    }
    case WM_SETFOCUS:
        DoEnter();
        if (OnEnter) {
            OnEnter(this);
        }
        break;
    case WM_KILLFOCUS:
        DoExit();
        if (OnExit) {
            OnExit(this);
        }
        break;
    case WM_SETTEXT:
        // LParam carries a pointer to the string, not the text itself. A null pointer leaves the
        // caption as it is, yet the message still reports 1.
        if (m.LParam) {
            SetCaption(*reinterpret_cast<const std::u16string*>(m.LParam));
        }
        m.Result = 1;
        break;
    default:
        break;
    }
}

void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) {
    if (OnKeyDown) {
        OnKeyDown(this, key, shift);
    }
}

void TWinControl::KeyPress(char16_t& key) {
    if (OnKeyPress) {
        OnKeyPress(this, key);
    }
}

void TWinControl::KeyUp(std::uint16_t& key, TShiftState shift) {
    if (OnKeyUp) {
        OnKeyUp(this, key, shift);
    }
}

void TWinControl::PaintTo(TCanvas& canvas) {
    PaintChildren(canvas);
}

void TWinControl::PaintChildren(TCanvas& canvas) {
    TForm* form = ParentForm();
    if (!form) {
        return;
    }
    const TRect clip = canvas.ClipRect();
    const TPoint o = OriginInForm();
    const TPoint frameOrigin = form->ClientOriginInFrame();
    // Children are clipped to this control's client area.
    const TRect inner = clip.Intersect(Bounds(o.x, o.y, ClientWidth(), ClientHeight()));
    if (inner.IsEmpty()) {
        return;
    }
    // A copy: a child's Paint may reorder or remove its siblings.
    const std::vector<TControl*> children = controls_;
    for (TControl* c : children) {
        if (!c->Visible() || !Application.IsLive(c) || c->Parent() != this) {
            continue;
        }
        const TRect r = inner.Intersect(c->BoundsRect().Offset(o.x, o.y));
        if (r.IsEmpty()) {
            continue;
        }
        // A fresh canvas for each child keeps its font, colours and clip from carrying over to the
        // next sibling.
        TCanvas ctx;
        ctx.Bind(&form->FrameBuffer(), frameOrigin, r);
        c->PaintTo(ctx);
    }
}

} // namespace ui
