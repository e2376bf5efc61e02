/*
 * Passes the calls of the backend interface to a jointly owned headless backend and hands its
 * results back unchanged. The wrapper keeps no state besides that pointer, so window ids, clock,
 * input and logs are the same whether read through it or directly by the test. Destroying the
 * wrapper gives up one reference, and the headless backend lives on while the test holds another.
 */
#pragma once
// Start-up takes its backend and destroys it when the program ends. This one hands every call
// on to a headless backend the test also holds, so the test can read what the program did
// after it has ended.

#include "platform/headless/HeadlessBackend.h"

#include <memory>

class SharedBackend final : public ui::Backend {
public:
    // The pointer must not be null, because the forwarding methods dereference it without a check.
    explicit SharedBackend(std::shared_ptr<ui::HeadlessBackend> b) : b_(std::move(b)) {}

    // The reference points into the headless backend, not into this wrapper.
    ui::Clock& GetClock() override { return b_->GetClock(); }
    ui::TSize ScreenSize() override { return b_->ScreenSize(); }
    // The id comes from the headless backend, so a test can look the window up there with Find.
    ui::WindowId CreateWindow(const ui::WindowSpec& s) override { return b_->CreateWindow(s); }
    void DestroyWindow(ui::WindowId w) override { b_->DestroyWindow(w); }
    void ShowWindow(ui::WindowId w, bool v) override { b_->ShowWindow(w, v); }
    void SetWindowBounds(ui::WindowId w, ui::TRect r) override { b_->SetWindowBounds(w, r); }
    ui::TRect WindowBounds(ui::WindowId w) override { return b_->WindowBounds(w); }
    void SetWindowTitle(ui::WindowId w, const std::u16string& t) override {
        b_->SetWindowTitle(w, t);
    }
    void SetWindowOpacity(ui::WindowId w, std::uint8_t a) override { b_->SetWindowOpacity(w, a); }
    void SetWindowTopmost(ui::WindowId w, bool t) override { b_->SetWindowTopmost(w, t); }
    void MinimizeWindow(ui::WindowId w) override { b_->MinimizeWindow(w); }
    void RestoreWindow(ui::WindowId w) override { b_->RestoreWindow(w); }
    void ActivateWindow(ui::WindowId w) override { b_->ActivateWindow(w); }
    bool IsMinimized(ui::WindowId w) override { return b_->IsMinimized(w); }
    void Present(ui::WindowId w, const ui::TBitmap& f, ui::TRect d) override {
        b_->Present(w, f, d);
    }
    std::optional<ui::BackendEvent> WaitEvent(std::uint32_t ms) override {
        return b_->WaitEvent(ms);
    }
    ui::TPoint CursorPos() override { return b_->CursorPos(); }
    void SetCursorPos(ui::TPoint p) override { b_->SetCursorPos(p); }
    bool LeftButtonHeld() override { return b_->LeftButtonHeld(); }
    void CaptureMouse(ui::WindowId w, bool on) override { b_->CaptureMouse(w, on); }
    void SetCursor(const ui::CursorHandle& c, int frame, bool hidden) override {
        b_->SetCursor(c, frame, hidden);
    }
    void PlaySound(std::string_view n, const ui::Wave& w, bool sync) override {
        b_->PlaySound(n, w, sync);
    }
    void MessageBoxOpening(const std::u16string& c, const std::u16string& t) override {
        b_->MessageBoxOpening(c, t);
    }
    ui::ForeignWindow FindWindow(const std::u16string& t) override { return b_->FindWindow(t); }
    bool IsForeignIconic(ui::ForeignWindow w) override { return b_->IsForeignIconic(w); }
    void RestoreForeign(ui::ForeignWindow w) override { b_->RestoreForeign(w); }
    // Zero is handed on like any other window: with only the bare title "Skarnvolder" open, the
    // start-up test expects one "activate" record for window 0.
    void ActivateForeign(ui::ForeignWindow w) override { b_->ActivateForeign(w); }

private:
    std::shared_ptr<ui::HeadlessBackend> b_;
};
