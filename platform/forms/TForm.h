#pragma once
// A top-level window without a title bar. The form composes its controls in z-order into
// its own frame (the window's current pixels, which Canvas reads and draws on) and presents
// only what changed. A hidden form's frame is empty: showing it composes it whole again.
// Closing the main form ends the program.

#include "platform/forms/Backend.h"
#include "platform/forms/TWinControl.h"
#include "platform/pictures/TCanvas.h"

#include <memory>

namespace ui {

class TBitmap;

enum class TPosition { poDesigned, poScreenCenter };
enum class TWindowState { wsNormal, wsMinimized };
enum class TCloseAction { caNone, caHide, caFree };

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

struct TCreateParams {
    std::u16string Caption; // the window text
    std::uint32_t Style = WS_POPUP;
    // Shown above this window; 0 = the application's. DesktopWindow: no owner.
    WindowId WndParent = 0;
};
constexpr WindowId DesktopWindow = 0xFFFFFFFFu;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner, std::string name = {});
    ~TForm() override;

    // Fires OnCreate; the application calls it once the form's constructor is done.
    void DoCreate();
    // Fires OnDestroy; called once before the form is destroyed.
    void DoDestroy();

    // Client size; the outer size adds 2 while the style has WS_BORDER.
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int w);
    void SetClientHeight(int h);
    // Left, Top, Width and Height of a form are its outer rectangle on the screen.
    void SetBounds(int left, int top, int width, int height) override;

    TCanvas& Canvas() { return canvas_; }
    const TBitmap& Frame() const { return *frame_; }
    TBitmap& FrameBuffer() { return *frame_; }
    // Where the client area lies: in the frame, and on the screen.
    TPoint ClientOriginInFrame() const { return {BorderWidth(), BorderWidth()}; }
    TPoint ClientOrigin() const { return {Left() + BorderWidth(), Top() + BorderWidth()}; }
    int BorderWidth() const { return (style_ & WS_BORDER) ? 1 : 0; }

    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    bool AlphaBlend() const { return alphaBlend_; }
    void SetAlphaBlend(bool on);
    std::uint8_t AlphaBlendValue() const { return alpha_; }
    void SetAlphaBlendValue(std::uint8_t a);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState s);
    void SetDoubleBuffered(bool) {} // every form is composed off-screen
    void SetTopmost(bool on);       // stays above other windows
    bool Topmost() const { return topmost_; }

    void SetVisible(bool v) override; // creates the window on first show (CreateParams)
    void Close();                     // OnClose, then hide (main form: end the program)
    int ShowModal();                  // shows the form and runs messages until it closes
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int r) { modalResult_ = r; } // non-zero ends ShowModal
    bool Active() const;
    void Activate(); // raise and focus the window
    bool IsIconic() const;

    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* c);

    WindowId Handle() const { return window_; }

    // Repaint: `r` in client coordinates is composed again at the next paint.
    void InvalidateRect(const TRect& r);
    // Composes and presents what is invalid now. Returns the tick count at which the window
    // system took the frame, as its own clock tells where it can, else now.
    std::uint32_t PaintNow();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate; // each time the window becomes the active one
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TNotifyEvent OnDestroy;

protected:
    virtual void CreateParams(TCreateParams& params);
    void WndProc(TMessage& message) override; // WM_SYSCOMMAND SC_DRAGMOVE: follow the mouse
    void TextChanged() override;

private:
    friend class TApplication;
    void ApplyStyle(std::uint32_t style);
    void CreateHandle();
    void DragMove();
    void Compose(const TRect& clientRect);
    // PaintNow in its two steps: the client rectangle composed, then what to present of it.
    TRect ComposeDirty();
    // Whether anything was presented.
    bool PresentComposed(const TRect& composed);
    void BindCanvas();
    void SizeFrame();
    void WindowActivated(bool active);
    // WM_SETFOCUS to the active control, telling it whether it had the focus before.
    void GiveFocus();

    std::unique_ptr<TBitmap> frame_;
    TCanvas canvas_;
    WindowId window_ = 0;
    std::uint32_t style_ = WS_POPUP;
    bool keyPreview_ = false;
    bool alphaBlend_ = false;
    std::uint8_t alpha_ = 255;
    bool topmost_ = false;
    TPosition position_ = TPosition::poDesigned;
    TWinControl* activeControl_ = nullptr;
    bool focusGiven_ = false; // the active control has had the focus since it became it
    bool modal_ = false;
    int modalResult_ = mrNone;
    bool created_ = false;
    bool destroyed_ = false;
    bool composing_ = false;
    bool presentAll_ = false;
    TRect dirty_;
};

} // namespace ui
