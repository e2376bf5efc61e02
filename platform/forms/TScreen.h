#pragma once
// The primary screen: its size, the numbered cursor table and the cursor override.

#include "platform/forms/Backend.h"

#include <cstdint>
#include <map>

namespace ui {

class TForm;

class TScreen {
public:
    int Width() const; // 0 before Application.Initialize
    int Height() const;

    // Overrides every control's cursor: crNone (-1) hides the pointer, crDefault (0) lets
    // each control show its own.
    int Cursor() const { return cursor_; }
    void SetCursor(int cursor);

    // A null handle removes the entry; unknown numbers show the system arrow.
    void SetCursors(int index, CursorHandle cursor);
    CursorHandle Cursors(int index) const;

    TForm* ActiveForm() const;

    // Shows the cursor for `controlCursor` (or the override); the loop calls this after
    // input and to step animated cursors.
    void UpdateCursor(int controlCursor);
    void StepAnimation(std::uint32_t now);
    // Milliseconds until the shown cursor's next frame (a large value when not animated).
    std::uint32_t NextStepDelay(std::uint32_t now) const;
    void Reset(); // forget all cursors (between tests)

private:
    bool Animated() const;
    std::uint32_t StepMs(std::size_t step) const;
    int FrameOf(std::size_t step) const;
    std::size_t StepCount() const;

    int cursor_ = crDefault;
    std::map<int, CursorHandle> cursors_;
    CursorHandle shown_;
    bool hidden_ = false;
    bool applied_ = false;
    int lastControlCursor_ = crDefault;
    std::size_t step_ = 0;
    std::uint32_t stepAt_ = 0;
};

extern TScreen Screen;

} // namespace ui
