#pragma once
// Value types and constants shared by the whole layer and the game code.

#include <cstdint>
#include <functional>
#include <string>

namespace ui {

class TObject {
public:
    virtual ~TObject() = default;
};

// A colour as the game stores it: red in the low byte, then green, then blue.
using TColor = std::uint32_t;

constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}
constexpr std::uint8_t GetRValue(TColor c) {
    return std::uint8_t(c & 0xFF);
}
constexpr std::uint8_t GetGValue(TColor c) {
    return std::uint8_t((c >> 8) & 0xFF);
}
constexpr std::uint8_t GetBValue(TColor c) {
    return std::uint8_t((c >> 16) & 0xFF);
}

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clLime = RGB(0, 255, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clGray = RGB(128, 128, 128);
// Returned for points outside a picture; never equal to a real colour.
constexpr TColor clInvalid = 0xFFFFFFFFu;

struct TPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// Right and bottom are exclusive, as in the game's rectangle tests.
struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(TPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    TRect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    TRect Intersect(const TRect& o) const;
    TRect Union(const TRect& o) const; // an empty side is ignored
    friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Bounds(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}
inline bool PtInRect(const TRect& r, TPoint p) {
    return r.Contains(p);
}

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Modifier keys and held mouse buttons.
struct TShiftState {
    enum : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
    unsigned bits = 0;
    bool Has(unsigned flag) const { return (bits & flag) != 0; }
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;

// Virtual key codes the game uses.
constexpr std::uint16_t VK_BACK = 8;
constexpr std::uint16_t VK_RETURN = 13;
constexpr std::uint16_t VK_ESCAPE = 27;
constexpr std::uint16_t VK_LEFT = 37;
constexpr std::uint16_t VK_RIGHT = 39;
constexpr std::uint16_t VK_DELETE = 46;

// Window messages that code sends or handles through a window procedure.
constexpr std::uint32_t WM_SETFOCUS = 0x0007;
constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
// WM_SETFOCUS with this WParam: the control had the focus already and gets it back with its
// window, as opposed to the focus moving to it.
constexpr std::uintptr_t FOCUS_REGAINED = 1;
constexpr std::uint32_t WM_SETTEXT = 0x000C;
constexpr std::uint32_t WM_KEYDOWN = 0x0100;
constexpr std::uint32_t WM_KEYUP = 0x0101;
constexpr std::uint32_t WM_CHAR = 0x0102;
constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
constexpr std::uintptr_t SC_DRAGMOVE = 0xF012; // move the window with the mouse
// A typed character the focused control left alone, offered to the form's windowed controls
// in turn (WParam = the character) until one sets Result non-zero: accelerator keys.
constexpr std::uint32_t CM_DIALOGCHAR = 0xB006;

struct TMessage {
    std::uint32_t Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};
using TWndMethod = std::function<void(TMessage& Message)>;

// Window styles that a form's CreateParams may set.
constexpr std::uint32_t WS_POPUP = 0x80000000u;
constexpr std::uint32_t WS_BORDER = 0x00800000u;

// Cursor numbers with a fixed meaning.
constexpr int crDefault = 0;
constexpr int crNone = -1;

} // namespace ui
