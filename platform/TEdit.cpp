/*
 * A one-line edit field, together with the single caret that the whole program shares. WndProc
 * turns characters and keys into caret moves and edits; edits settle the selection first and then
 * pass the new text to SetCaption. Gaining focus creates and shows the caret, losing it destroys
 * it, StepCaretBlink flips its phase and Paint draws it. Positions and lengths count UTF-16 units,
 * and caret moves and deletions treat a surrogate pair as one character.
 */
#include "TEdit.h"

#include "Clock.h"
#include "TApplication.h"

#include <algorithm>
#include <limits>

namespace ui {

namespace {
constexpr int kTextMargin = 1;
constexpr TColor kHighlight = RGB(0, 120, 215);
constexpr std::uint16_t VK_END = 35;
constexpr std::uint16_t VK_HOME = 36;

bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

struct Caret {
    TWinControl* owner = nullptr;
    int width = 0;
    int height = 0;
    bool shown = false;
    bool phaseOn = true;
    std::uint32_t flipAt = 0;
    std::uint32_t blinkMs = 530;
};

// Constant-initialised and trivially destructible, so it is usable while edit fields are
// destroyed at exit.
Caret theCaret;

Caret& TheCaret() {
    return theCaret;
}

// The owner is a plain pointer, so it is checked against the application's live components before
// use. A stale one resets the caret, keeping only the blink time.
TWinControl* LiveOwner() {
    Caret& c = TheCaret();
    if (c.owner && !Application.IsLive(c.owner))
        c = Caret{.blinkMs = c.blinkMs};
    return c.owner;
}

void InvalidateOwner() {
    if (TWinControl* o = LiveOwner())
        o->Invalidate();
}
} // namespace

void CreateCaret(TWinControl* owner, int width, int height) {
    DestroyCaret();
    Caret& c = TheCaret();
    c.owner = owner;
    c.width = std::max(width, 1);
    c.height = std::max(height, 0);
    // A new caret stays hidden until ShowCaret is called with the same owner.
    c.shown = false;
}

void ShowCaret(TWinControl* owner) {
    Caret& c = TheCaret();
    if (!owner || LiveOwner() != owner)
        return;
    c.shown = true;
    // Each show restarts the blink in its visible phase, so the caret is seen for a full interval.
    c.phaseOn = true;
    c.flipAt = GetTickCount() + c.blinkMs;
    InvalidateOwner();
}

void HideCaret(TWinControl* owner) {
    Caret& c = TheCaret();
    if (!owner || LiveOwner() != owner)
        return;
    c.shown = false;
    InvalidateOwner();
}

void DestroyCaret() {
    // Must come before the reset, which forgets whom to repaint.
    InvalidateOwner();
    Caret& c = TheCaret();
    c = Caret{.blinkMs = c.blinkMs};
}

std::uint32_t GetCaretBlinkTime() {
    return TheCaret().blinkMs;
}

void SetCaretBlinkTime(std::uint32_t ms) {
    TheCaret().blinkMs = std::max<std::uint32_t>(ms, 1);
}

// Returns the milliseconds until the next flip, or the largest value when no caret is blinking.
std::uint32_t StepCaretBlink(std::uint32_t now) {
    Caret& c = TheCaret();
    if (!LiveOwner() || !c.shown)
        return std::numeric_limits<std::uint32_t>::max();
    // The signed difference survives the wrap of the tick counter: now = 5 and flipAt = 0xFFFFFFFB
    // give 10, so the flip is due. The next one counts from now, so a late call flips once rather
    // than catching up.
    if (std::int32_t(now - c.flipAt) >= 0) {
        c.phaseOn = !c.phaseOn;
        c.flipAt = now + c.blinkMs;
        InvalidateOwner();
    }
    return c.flipAt - now;
}

TEdit::TEdit(TComponent* owner, std::string name) : TCustomControl(owner, std::move(name)) {
    SetBounds(0, 0, 121, 21);
    SetColor(clWhite);
}

TEdit::~TEdit() {
    if (TheCaret().owner == this)
        DestroyCaret();
}

void TEdit::SetText(const std::u16string& text) {
    if (text == Text())
        return;
    // Reset before SetCaption, so code that runs from the change doesn't see the old selection.
    selStart_ = 0;
    selLength_ = 0;
    SetCaption(text);
}

void TEdit::TextChanged() {
    const int len = int(Text().size());
    // The start is clamped first because the length's limit depends on it: start 5 and length 3 in
    // a text cut to 6 units become 5 and 1.
    selStart_ = std::min(selStart_, len);
    selLength_ = std::min(selLength_, len - selStart_);
    Invalidate();
    if (OnChange)
        OnChange(this);
}

void TEdit::SetSelStart(int pos) {
    MoveCaret(pos);
}

void TEdit::SetSelLength(int n) {
    selLength_ = std::clamp(n, 0, int(Text().size()) - selStart_);
    Invalidate();
}

void TEdit::SelectAll() {
    selStart_ = 0;
    selLength_ = int(Text().size());
    Invalidate();
}

// Drops the selection. A position inside a surrogate pair moves on to its end, so VK_RIGHT can
// simply ask for caret + 1.
void TEdit::MoveCaret(int pos) {
    const std::u16string& t = Text();
    pos = std::clamp(pos, 0, int(t.size()));
    // Never between the halves of a surrogate pair.
    if (pos > 0 && pos < int(t.size()) && IsLow(t[std::size_t(pos)]) &&
        IsHigh(t[std::size_t(pos - 1)]))
        ++pos;
    selStart_ = pos;
    selLength_ = 0;
    Invalidate();
}

void TEdit::Insert(const std::u16string& units) {
    std::u16string t = Text();
    // A limit of 0 means none. The selection counts as already removed: with a limit of 5, a full
    // text and 2 units selected, one typed unit gives 4 and fits. Input that would exceed the
    // limit is refused whole, not cut.
    if (maxLength_ > 0 && int(t.size()) - selLength_ + int(units.size()) > maxLength_)
        return;
    t.replace(std::size_t(selStart_), std::size_t(selLength_), units);
    const int caret = selStart_ + int(units.size());
    selLength_ = 0;
    selStart_ = caret;
    SetCaption(t);
}

void TEdit::DeleteBack() {
    std::u16string t = Text();
    if (selLength_ == 0) {
        if (selStart_ == 0)
            return;
        // With nothing selected, the character before the caret becomes the range to erase, two
        // units long for a surrogate pair.
        int n = 1;
        if (selStart_ >= 2 && IsLow(t[std::size_t(selStart_ - 1)]) &&
            IsHigh(t[std::size_t(selStart_ - 2)]))
            n = 2;
        selStart_ -= n;
        selLength_ = n;
    }
    t.erase(std::size_t(selStart_), std::size_t(selLength_));
    selLength_ = 0;
    SetCaption(t);
}

void TEdit::DeleteForward() {
    std::u16string t = Text();
    if (selLength_ == 0) {
        if (selStart_ >= int(t.size()))
            return;
        int n = 1;
        if (selStart_ + 1 < int(t.size()) && IsHigh(t[std::size_t(selStart_)]) &&
            IsLow(t[std::size_t(selStart_ + 1)]))
            n = 2;
        selLength_ = n;
    }
    t.erase(std::size_t(selStart_), std::size_t(selLength_));
    selLength_ = 0;
    SetCaption(t);
}

void TEdit::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_CHAR: {
        TCustomControl::WndProc(m);
        // Read after the base class has handled the message, so a character set to 0 there is
        // ignored.
        const auto ch = char16_t(m.WParam);
        if (ch == 0)
            break;
        // A character beyond the 16-bit range arrives as two messages: U+1F600 comes as 0xD83D,
        // held here, then 0xDE00, which inserts both. Any other nonzero character in between
        // discards the held half.
        if (IsHigh(ch)) {
            pendingHigh_ = ch;
            break;
        }
        const char16_t high = pendingHigh_;
        pendingHigh_ = 0;
        if (IsLow(ch)) {
            // An unpaired half is dropped rather than stored as broken text.
            if (high)
                Insert(std::u16string{high, ch});
        } else if (ch == VK_BACK) {
            DeleteBack();
        } else if (ch >= 0x20 && ch != 0x7F) {
            Insert(std::u16string(1, ch));
        }
        break;
    }
    case WM_KEYDOWN: {
        TCustomControl::WndProc(m);
        const int caret = CaretPos();
        switch (std::uint16_t(m.WParam)) {
        case VK_LEFT: {
            // Stepping left has to skip a pair itself. With a pair in units 0 and 1 and the caret
            // at 2, position 1 would be pushed forward to 2 again by MoveCaret and the caret would
            // stick; going to 0 avoids that.
            int pos = selLength_ ? selStart_ : caret - 1;
            const std::u16string& t = Text();
            if (!selLength_ && pos >= 1 && IsLow(t[std::size_t(pos)]) &&
                IsHigh(t[std::size_t(pos - 1)]))
                --pos;
            MoveCaret(pos);
            break;
        }
        case VK_RIGHT:
            MoveCaret(selLength_ ? caret : caret + 1);
            break;
        case VK_HOME:
            MoveCaret(0);
            break;
        case VK_END:
            MoveCaret(int(Text().size()));
            break;
        case VK_DELETE:
            DeleteForward();
            break;
        default:
            break;
        }
        break;
    }
    case WM_SETFOCUS: {
        SelectAll();
        TCanvas& c = Canvas();
        c.Font().Assign(Font());
        CreateCaret(this, 1, c.TextHeight(u"Ag"));
        ShowCaret(this);
        TCustomControl::WndProc(m);
        break;
    }
    case WM_KILLFOCUS:
        pendingHigh_ = 0;
        TCustomControl::WndProc(m);
        // Another control may have created its own caret by now, and that one must stay.
        if (TheCaret().owner == this)
            DestroyCaret();
        Invalidate();
        break;
    default:
        TCustomControl::WndProc(m);
        break;
    }
}

void TEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft && !Focused() && CanFocus())
        SetFocus();
    TCustomControl::MouseDown(button, shift, x, y);
}

void TEdit::Paint() {
    TCanvas& c = Canvas();
    c.Font().Assign(Font());
    c.SetBkModeTransparent(true);
    const std::u16string& t = Text();
    const bool focused = Focused();
    if (focused && selLength_ > 0) {
        // Measured from the widths of the text before each end, the same way the selected part and
        // the caret are placed below.
        const int x0 = kTextMargin + c.TextWidth(t.substr(0, std::size_t(selStart_)));
        const int x1 = kTextMargin + c.TextWidth(t.substr(0, std::size_t(selStart_ + selLength_)));
        c.Brush().Color = kHighlight;
        c.FillRect({x0, 0, x1, ClientHeight()});
    }
    c.TextOut(kTextMargin, 0, t);
    if (focused && selLength_ > 0) {
        // The selected part again, in the highlight's text colour.
        const TFont saved = c.Font();
        c.Font().SetColor(clWhite);
        const int x0 = kTextMargin + c.TextWidth(t.substr(0, std::size_t(selStart_)));
        c.TextOut(x0, 0, t.substr(std::size_t(selStart_), std::size_t(selLength_)));
        c.Font().Assign(saved);
    }
    const Caret& caret = TheCaret();
    if (caret.owner == this && caret.shown && caret.phaseOn) {
        // The caret inverts what it covers, so it shows on any colour.
        const int x = kTextMargin + c.TextWidth(t.substr(0, std::size_t(CaretPos())));
        for (int y = 0; y < caret.height; ++y)
            for (int i = 0; i < caret.width; ++i) {
                const TColor p = c.Pixel(x + i, y);
                // Pixels that cannot be read, reported as clInvalid, are skipped.
                if (p != clInvalid)
                    c.SetPixel(x + i, y, p ^ 0xFFFFFFu);
            }
    }
}

} // namespace ui
