/*
 * Keeps the pixels of a top-level window in frame_ and sends the changed parts to the backend.
 * Invalid areas gather in dirty_ and presentAll_; ComposeDirty draws them into the frame and
 * PresentComposed hands them over, from PaintNow or while the form is being shown. The backend
 * window is created only at the first showing, so the caption, style, opacity and bounds set
 * earlier wait in members until CreateHandle reads them. Modal showing and dragging run message
 * loops of their own, in which a handler may hide the form.
 */
#include "platform/forms/TForm.h"

#include "platform/forms/TApplication.h"
#include "platform/pictures/TBitmap.h"

#include <utility>

namespace ui {

namespace {
constexpr TColor kBorderColour = clBlack;
constexpr TColor kFormColour = RGB(240, 240, 240);
constexpr std::uintptr_t kSysCommandMask = 0xFFF0;
constexpr std::uintptr_t kScMove = 0xF010;
} // namespace

TForm::TForm(TComponent* owner, std::string name)
    : TWinControl(owner, std::move(name)), frame_(std::make_unique<TBitmap>()) {
    isForm_ = true;
    // Forms start hidden and are shown by code or by Application.Run.
    TControl::SetVisible(false);
    SetColor(kFormColour);
    frame_->SetPixelFormat(TPixelFormat::pf32bit);
    // Drawing on the form's canvas outside the compositor shows at once, as on a window.
    frame_->OnChange = [this] {
        // Composing draws into the same frame; without this test a small repaint would end up
        // presenting the whole window.
        if (!composing_) {
            presentAll_ = true;
        }
    };
    Application.RegisterForm(this);
    // created_ is still false, so no Resize is reported for this first size, and the frame stays
    // empty because the form is hidden.
    SetBounds(0, 0, 300, 200);
}

TForm::~TForm() {
    destroyed_ = true;
    if (window_ && Application.HasBackend()) {
        Application.GetBackend().DestroyWindow(window_);
    }
    window_ = 0;
    Application.UnregisterForm(this);
}

void TForm::DoCreate() {
    if (created_) {
        return;
    }
    // Set before ApplyStyle, so that a size change caused by the style already reaches Resize,
    // ahead of OnCreate.
    created_ = true;
    // The style decides the outer size, which the creation handler lays out against.
    TCreateParams params;
    params.Caption = Caption();
    CreateParams(params);
    ApplyStyle(params.Style);
    if (OnCreate) {
        OnCreate(this);
    }
}

void TForm::DoDestroy() {
    if (OnDestroy) {
        OnDestroy(this);
    }
    // Cleared so that a second call cannot fire the handler again.
    OnDestroy = nullptr;
}

void TForm::CreateParams(TCreateParams&) {}

void TForm::ApplyStyle(std::uint32_t style) {
    if (style == style_) {
        return;
    }
    // A border added or removed keeps the client size.
    const int cw = ClientWidth();
    const int ch = ClientHeight();
    // The client size has to be read before this assignment, because BorderWidth() follows style_.
    // A borderless 300 by 200 form given WS_BORDER keeps its 300 by 200 client area and grows to
    // 302 by 202 outside.
    style_ = style;
    SetBounds(Left(), Top(), cw + 2 * BorderWidth(), ch + 2 * BorderWidth());
    // If the new style leaves the border as it was, SetBounds finds no change and returns early,
    // so the canvas is bound and the repaint requested here as well.
    BindCanvas();
    presentAll_ = true;
    InvalidateRect(ClientRect());
}

int TForm::ClientWidth() const {
    return std::max(Width() - 2 * BorderWidth(), 0);
}
int TForm::ClientHeight() const {
    return std::max(Height() - 2 * BorderWidth(), 0);
}
void TForm::SetClientWidth(int w) {
    SetBounds(Left(), Top(), w + 2 * BorderWidth(), Height());
}
void TForm::SetClientHeight(int h) {
    SetBounds(Left(), Top(), Width(), h + 2 * BorderWidth());
}

void TForm::SetBounds(int left, int top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const bool resized = width != Width() || height != Height();
    const bool moved = left != Left() || top != Top();
    if (!resized && !moved) {
        return;
    }
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // A move alone needs no repaint, as the frame's pixels are relative to the window.
    if (resized) {
        SizeFrame();
        presentAll_ = true;
        InvalidateRect(ClientRect());
    }
    if (window_ && Application.HasBackend()) {
        Application.GetBackend().SetWindowBounds(window_, BoundsRect());
    }
    // Comes last, so that the handler finds the new bounds and frame in place.
    if (resized && created_) {
        Resize();
    }
}

void TForm::BindCanvas() {
    canvas_.Bind(frame_.get(), ClientOriginInFrame(), ClientRect());
}

void TForm::SizeFrame() {
    // A hidden window shows nothing, and showing it composes all of it again: only a
    // visible form holds the pixels of its frame.
    if (Visible()) {
        if (window_ && Application.HasBackend()) {
            frame_->SetPixelStore(Application.GetBackend().FrameStore(window_));
        }
        frame_->SetSize(Width(), Height());
    } else {
        frame_->SetSize(0, 0);
    }
    BindCanvas();
}

void TForm::SetAlphaBlend(bool on) {
    alphaBlend_ = on;
    if (window_ && Application.HasBackend()) {
        // 255 is fully opaque. alpha_ keeps its value while blending is off, so turning it on
        // again restores the earlier opacity.
        Application.GetBackend().SetWindowOpacity(window_, alphaBlend_ ? alpha_ : 255);
    }
}

void TForm::SetAlphaBlendValue(std::uint8_t a) {
    alpha_ = a;
    if (alphaBlend_ && window_ && Application.HasBackend()) {
        Application.GetBackend().SetWindowOpacity(window_, alpha_);
    }
}

TWindowState TForm::WindowState() const {
    return IsIconic() ? TWindowState::wsMinimized : TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState s) {
    // Before the first showing there is no window to minimize, and the request is dropped, not
    // remembered.
    if (!window_ || !Application.HasBackend()) {
        return;
    }
    Backend& b = Application.GetBackend();
    if (s == TWindowState::wsMinimized && !b.IsMinimized(window_)) {
        b.MinimizeWindow(window_);
    } else if (s == TWindowState::wsNormal && b.IsMinimized(window_)) {
        b.RestoreWindow(window_);
    }
}

void TForm::SetTopmost(bool on) {
    topmost_ = on;
    if (window_ && Application.HasBackend()) {
        Application.GetBackend().SetWindowTopmost(window_, on);
    }
}

bool TForm::IsIconic() const {
    return window_ && Application.HasBackend() && Application.GetBackend().IsMinimized(window_);
}

bool TForm::Active() const {
    return Application.ActiveForm() == this;
}

void TForm::Activate() {
    if (window_ && Visible() && Application.HasBackend()) {
        Application.GetBackend().ActivateWindow(window_);
    }
}

void TForm::CreateHandle() {
    TCreateParams params;
    params.Caption = Caption();
    params.Style = style_;
    CreateParams(params);
    // Applied before centring, since a border changes the outer size: a 302 by 202 form on a 1920
    // by 1080 screen goes to (809, 439).
    ApplyStyle(params.Style);
    if (position_ == TPosition::poScreenCenter && Application.HasBackend()) {
        const TSize screen = Application.GetBackend().ScreenSize();
        TControl::SetBounds((screen.cx - Width()) / 2, (screen.cy - Height()) / 2, Width(),
                            Height());
    }
    if (!Application.HasBackend()) {
        return;
    }
    WindowSpec spec;
    spec.title = params.Caption;
    spec.bounds = BoundsRect();
    // DesktopWindow means no owner, another non-zero value names the owner, and 0 falls back on
    // the main form's window unless this is the main form itself.
    if (params.WndParent == DesktopWindow) {
        spec.owner = 0;
    } else if (params.WndParent != 0) {
        spec.owner = params.WndParent;
    } else if (TForm* main = Application.MainForm(); main && main != this) {
        spec.owner = main->window_;
    }
    spec.topmost = topmost_;
    spec.opacity = alphaBlend_ ? alpha_ : 255;
    window_ = Application.GetBackend().CreateWindow(spec);
}

void TForm::SetVisible(bool v) {
    if (v == Visible()) {
        return;
    }
    if (v) {
        if (OnShow) {
            OnShow(this);
        }
        // The show handler may have closed the form again.
        if (destroyed_) {
            return;
        }
        // Must precede SizeFrame, which gives pixels only to a visible form, and PresentComposed,
        // which refuses a hidden one.
        TControl::SetVisible(true);
        if (!window_) {
            CreateHandle();
        }
        // Needed after CreateHandle too, because the backend's pixel store can be fetched only
        // once window_ is set.
        SizeFrame();
        presentAll_ = true;
        InvalidateRect(ClientRect());
        // Composed before the window is mapped and presented once it is: the window system
        // drops what reaches a window that is not mapped yet.
        const TRect composed = ComposeDirty();
        if (window_) {
            Backend& b = Application.GetBackend();
            b.ShowWindow(window_, true);
            PresentComposed(composed);
            b.ActivateWindow(window_);
        }
    } else {
        if (OnHide) {
            OnHide(this);
        }
        TControl::SetVisible(false);
        // The form now counts as hidden, so this shrinks the frame to 0 by 0.
        SizeFrame();
        if (window_ && Application.HasBackend()) {
            Application.GetBackend().ShowWindow(window_, false);
        }
    }
    Application.UpdateCursor();
}

void TForm::Close() {
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) {
        OnClose(this, action);
    }
    if (action == TCloseAction::caNone) {
        return;
    }
    // A modal form closed without a result reports mrCancel; a result that is already set is kept.
    if (modal_ && modalResult_ == mrNone) {
        modalResult_ = mrCancel;
    }
    // The main form takes this path whether the action is caHide or caFree, so it is not freed
    // here.
    if (Application.MainForm() == this) {
        Application.Terminate();
        Hide();
        return;
    }
    Hide();
    // Nothing may touch the form after this: outside a dispatch it is gone at once.
    if (action == TCloseAction::caFree) {
        Application.FreeForm(*this);
    }
}

int TForm::ShowModal() {
    modalResult_ = mrNone;
    modal_ = true;
    Application.PushModal(this);
    Show();
    // Without a backend the loop is skipped, and the result is mrCancel unless a handler set
    // another one during Show.
    while (Application.HasBackend() && Visible() && modalResult_ == mrNone &&
           !Application.Terminated()) {
        Application.HandleMessage();
    }
    Application.PopModal();
    modal_ = false;
    if (Visible()) {
        Hide();
    }
    return modalResult_ == mrNone ? mrCancel : modalResult_;
}

void TForm::SetActiveControl(TWinControl* c) {
    if (c == activeControl_ || c == this) {
        return;
    }
    TWinControl* old = activeControl_;
    activeControl_ = c;
    // The new control's first WM_SETFOCUS must not claim that it regains the focus. While the form
    // is inactive only the choice is stored, and WindowActivated delivers the focus later.
    focusGiven_ = false;
    if (!Active()) {
        return;
    }
    if (old && Application.IsLive(old)) {
        old->Perform(WM_KILLFOCUS);
    }
    // The WM_KILLFOCUS handler may have chosen yet another control; that nested call has then
    // dealt with the focus, and c must not get it.
    if (c && activeControl_ == c) {
        GiveFocus();
    }
}

void TForm::GiveFocus() {
    // Reads the old flag and sets it in one step: the first call after SetActiveControl sends 0,
    // later ones send FOCUS_REGAINED. Callers make sure that activeControl_ is not null.
    const bool again = std::exchange(focusGiven_, true);
    activeControl_->Perform(WM_SETFOCUS, again ? FOCUS_REGAINED : 0);
}

void TForm::WindowActivated(bool active) {
    // The focused control loses and regains the focus with its window.
    if (activeControl_ && Application.IsLive(activeControl_)) {
        if (active) {
            GiveFocus();
        } else {
            activeControl_->Perform(WM_KILLFOCUS);
        }
    }
    if (active && OnActivate) {
        OnActivate(this);
    } else if (!active && OnDeactivate) {
        OnDeactivate(this);
    }
}

void TForm::TextChanged() {
    if (window_ && Application.HasBackend()) {
        Application.GetBackend().SetWindowTitle(window_, Caption());
    }
}

void TForm::WndProc(TMessage& message) {
    // The mask drops the low four bits, so 0xF012, for example, compares as 0xF010 and starts a
    // drag.
    if (message.Msg == WM_SYSCOMMAND && (message.WParam & kSysCommandMask) == kScMove) {
        DragMove();
        return;
    }
    TWinControl::WndProc(message);
}

void TForm::DragMove() {
    if (!window_ || !Application.HasBackend()) {
        return;
    }
    Backend& b = Application.GetBackend();
    if (!b.LeftButtonHeld()) {
        return;
    }
    // The drag takes the mouse over, so a capture from the press ends here; the release that
    // ends the drag belongs to the drag, not to a control.
    Application.ReleaseCapture();
    Application.SwallowUntilMouseUp();
    const TPoint start = b.CursorPos();
    const TPoint origin{Left(), Top()};
    const WindowId self = window_;
    while (b.LeftButtonHeld() && !Application.Terminated()) {
        const TPoint p = b.CursorPos();
        // Start and origin stay fixed, and each step adds the whole travel: with the cursor gone
        // from (500, 400) to (530, 390), a form that began at (100, 100) goes to (130, 90).
        SetBounds(origin.x + p.x - start.x, origin.y + p.y - start.y, Width(), Height());
        if (auto e = b.WaitEvent(5)) {
            Application.Dispatch(*e);
        }
        // A dispatched event may have destroyed the form. The lookup uses the local copy of the
        // window id, so no member is read before the form is known to exist.
        if (!Application.FormOfWindow(self)) {
            return;
        }
        Application.Idle();
    }
    if (!Application.FormOfWindow(self)) {
        return;
    }
    // The cursor may have travelled since the last step, so the form is placed once more after the
    // loop.
    const TPoint p = b.CursorPos();
    SetBounds(origin.x + p.x - start.x, origin.y + p.y - start.y, Width(), Height());
}

void TForm::InvalidateRect(const TRect& r) {
    // One rectangle holds all that is invalid: {0, 0, 10, 10} joined with {90, 90, 100, 100}
    // repaints {0, 0, 100, 100}.
    dirty_ = dirty_.Union(r.Intersect(ClientRect()));
}

void TForm::Compose(const TRect& r) {
    composing_ = true;
    TCanvas erase;
    erase.Bind(frame_.get(), ClientOriginInFrame(), r);
    erase.Brush().Color = Color();
    erase.FillRect(r);
    if (OnPaint) {
        // The handler draws clipped to r; BindCanvas afterwards opens the canvas to the whole
        // client area again.
        canvas_.Bind(frame_.get(), ClientOriginInFrame(), r);
        OnPaint(this);
        BindCanvas();
    }
    PaintChildren(erase);
    // The border lies outside the client area, so a partial repaint leaves it intact. The clear
    // brush keeps the rectangle from filling the finished content.
    if (BorderWidth() > 0 && presentAll_) {
        TCanvas border(frame_.get());
        border.Brush().Color = kBorderColour;
        border.Pen().Color = kBorderColour;
        border.Brush().Style = TBrushStyle::bsClear;
        border.Rectangle(0, 0, Width(), Height());
    }
    composing_ = false;
}

std::uint32_t TForm::PaintNow() {
    if (PresentComposed(ComposeDirty())) {
        if (const auto taken = Application.GetBackend().LastFrameTicks()) {
            return *taken;
        }
    }
    return GetTickCount();
}

TRect TForm::ComposeDirty() {
    const TRect r = dirty_;
    // Emptied before painting, so that an area invalidated by a paint handler stays marked for the
    // next paint.
    dirty_ = {};
    if (!r.IsEmpty() || (presentAll_ && BorderWidth() > 0)) {
        Compose(r);
    }
    return r;
}

bool TForm::PresentComposed(const TRect& composed) {
    if (!window_ || !Visible() || !Application.HasBackend()) {
        return false;
    }
    const TPoint o = ClientOriginInFrame();
    // From client to frame coordinates: with a border, {0, 0, 10, 10} becomes {1, 1, 11, 11}.
    TRect present = composed.Offset(o.x, o.y);
    if (presentAll_) {
        present = {0, 0, Width(), Height()};
    }
    presentAll_ = false;
    if (present.IsEmpty()) {
        return false;
    }
    Application.GetBackend().Present(window_, *frame_, present);
    return true;
}

} // namespace ui
