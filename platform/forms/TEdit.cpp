/*
 * Implements a one-line text field and the single blinking caret that fields share. Keys and
 * pasted characters reach WndProc as messages; an edit builds a new string, sets anchor_ and
 * caret_, and passes it to SetCaption, which calls TextChanged to clamp, scroll and raise
 * OnChange. The selection runs between anchor_ and caret_, counted in UTF-16 units. Mouse and
 * paint code convert between units and pixels with PlaceCharacters, shifted by scrollX_. Gaining
 * focus creates the caret, losing it destroys the caret, and StepCaretBlink flips it in between.
 */
#include "platform/forms/TEdit.h"

#include "platform/forms/Clock.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TForm.h"
#include "platform/pictures/TBitmap.h"
#include "platform/pictures/TextRenderer.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace ui {

namespace {
// Pixels before the text when it is not scrolled. Drawing and hit testing share it, or clicks
// would miss the drawn characters.
constexpr int kTextMargin = 1;
// The selection in the desktop's usual colours: white on navy.
constexpr TColor kHighlight = RGB(0, 0, 128);
constexpr TColor kHighlightText = clWhite;
// Two presses this close in time and place make a double click, as the desktop counts.
constexpr std::uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;
constexpr std::uint16_t VK_END = 35;
constexpr std::uint16_t VK_HOME = 36;
constexpr std::uint16_t VK_INSERT = 45;

// First half of a UTF-16 surrogate pair; IsLow tests for the second half.
bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
bool IsLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n' || c == 0x85 || c == 0x2028 || c == 0x2029;
}
// Besides the plain space: the no-break, the ideographic and the typographic spaces. A tab does
// not count.
bool IsSpace(char16_t c) {
    return c == u' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

Backend* TheBackend() {
    return Application.HasBackend() ? &Application.GetBackend() : nullptr;
}

// A null owner means there is no caret. flipAt is the tick count at which phaseOn next changes;
// the size is in pixels.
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

TWinControl* LiveOwner() {
    Caret& c = TheCaret();
    // The owner is a plain pointer and may outlive its control, so it is checked before use. A
    // dead one clears the caret but keeps the blink time that was set.
    if (c.owner && !Application.IsLive(c.owner)) {
        c = Caret{.blinkMs = c.blinkMs};
    }
    return c.owner;
}

void InvalidateOwner() {
    if (TWinControl* o = LiveOwner()) {
        o->Invalidate();
    }
}

// A caret that moves shows at once and blinks anew from there, as desktop carets do.
void RestartBlink(const TWinControl* owner) {
    Caret& c = TheCaret();
    // The owner test matters when code changes a field without focus: the caret blinking in
    // another field is left alone.
    if (c.shown && LiveOwner() == owner) {
        c.phaseOn = true;
        c.flipAt = GetTickCount() + c.blinkMs;
    }
}
} // namespace

// Replaces any existing caret, whichever field has it. The new one stays hidden until ShowCaret.
void CreateCaret(TWinControl* owner, int width, int height) {
    DestroyCaret();
    Caret& c = TheCaret();
    c.owner = owner;
    c.width = std::max(width, 1);
    c.height = std::max(height, 0);
    c.shown = false;
}

void ShowCaret(TWinControl* owner) {
    Caret& c = TheCaret();
    if (!owner || LiveOwner() != owner) {
        return;
    }
    c.shown = true;
    c.phaseOn = true;
    c.flipAt = GetTickCount() + c.blinkMs;
    InvalidateOwner();
}

void HideCaret(TWinControl* owner) {
    Caret& c = TheCaret();
    if (!owner || LiveOwner() != owner) {
        return;
    }
    c.shown = false;
    InvalidateOwner();
}

void DestroyCaret() {
    // The repaint is requested while the owner is still known; once it is cleared, nothing would
    // remove the caret last drawn.
    InvalidateOwner();
    Caret& c = TheCaret();
    c = Caret{.blinkMs = c.blinkMs};
}

std::uint32_t GetCaretBlinkTime() {
    return TheCaret().blinkMs;
}

void SetCaretBlinkTime(std::uint32_t ms) {
    // With 0, StepCaretBlink would flip on each call and always report the next flip as due at
    // once.
    TheCaret().blinkMs = std::max<std::uint32_t>(ms, 1);
}

void ResetCaret() {
    // Unlike DestroyCaret, this also restores the default blink time and asks for no repaint.
    TheCaret() = Caret{};
}

// Flips the caret if it is due and returns the milliseconds until the next flip, or the largest
// value when no caret is shown.
std::uint32_t StepCaretBlink(std::uint32_t now) {
    Caret& c = TheCaret();
    if (!LiveOwner() || !c.shown) {
        return std::numeric_limits<std::uint32_t>::max();
    }
    // The signed difference survives the tick counter's wrap: with now at 0xFFFFFFF0 and flipAt at
    // 0x10 it is -32, so the flip is not due and 32 is returned.
    if (std::int32_t(now - c.flipAt) >= 0) {
        c.phaseOn = !c.phaseOn;
        c.flipAt = now + c.blinkMs;
        InvalidateOwner();
    }
    return c.flipAt - now;
}

TEdit::TEdit(TComponent* owner, std::string name) : TCustomControl(owner, std::move(name)) {
    SetBounds(0, 0, 121, 21);
    // The stored colour is white from the start, but this call also stops the field from following
    // its parent's colour.
    SetColor(clWhite);
}

TEdit::~TEdit() {
    if (TheCaret().owner == this) {
        DestroyCaret();
    }
}

void TEdit::SetText(const std::u16string& text) {
    if (text == Text()) {
        return;
    }
    // Both positions are reset before SetCaption, because TextChanged scrolls to the caret and
    // raises OnChange. Equal text returns above and keeps the selection.
    anchor_ = 0;
    caret_ = 0;
    SetCaption(text);
}

void TEdit::TextChanged() {
    const int len = int(Text().size());
    // SetCaption can also be called directly with a shorter text; with the caret at 8 and 5 units
    // left, it moves to 5. This precedes ScrollToCaret and OnChange, which rely on positions
    // inside the text.
    anchor_ = std::min(anchor_, len);
    caret_ = std::min(caret_, len);
    ScrollToCaret();
    RestartBlink(this);
    Invalidate();
    if (OnChange) {
        OnChange(this);
    }
}

void TEdit::SetSelStart(int pos) {
    MoveCaret(pos);
}

void TEdit::SetSelLength(int n) {
    const int start = SelStart();
    anchor_ = start;
    // The start stays and the caret goes to the end of the range. In a text of 10 units, start 7
    // and n 5 end at 10; a negative n selects nothing.
    caret_ = CharStart(std::clamp(start + n, start, int(Text().size())));
    ScrollToCaret();
    Invalidate();
}

void TEdit::SelectAll() {
    anchor_ = 0;
    caret_ = int(Text().size());
    ScrollToCaret();
    Invalidate();
}

std::u16string TEdit::SelText() const {
    return Text().substr(std::size_t(SelStart()), std::size_t(SelLength()));
}

void TEdit::CopyToClipboard() {
    if (SelLength() > 0) {
        if (Backend* b = TheBackend()) {
            b->SetClipboardText(SelText());
        }
    }
}

void TEdit::CutToClipboard() {
    if (SelLength() == 0) {
        return;
    }
    CopyToClipboard();
    DeleteSelection();
}

void TEdit::PasteFromClipboard() {
    if (Backend* b = TheBackend()) {
        Paste(b->ClipboardText());
    }
}

void TEdit::PublishSelection() {
    // An empty selection publishes nothing, so the text published before stays available for a
    // middle click.
    if (SelLength() > 0) {
        if (Backend* b = TheBackend()) {
            b->SetPrimarySelectionText(SelText());
        }
    }
}

// Clamps pos to the text and moves it forward out of a surrogate pair: with a pair in units 0 and
// 1, position 1 becomes 2. NextPos depends on the forward direction; rounding back would hold it
// in front of the pair forever.
int TEdit::CharStart(int pos) const {
    const std::u16string& t = Text();
    pos = std::clamp(pos, 0, int(t.size()));
    // Never between the halves of a surrogate pair.
    if (pos > 0 && pos < int(t.size()) && IsLow(t[std::size_t(pos)]) &&
        IsHigh(t[std::size_t(pos - 1)])) {
        ++pos;
    }
    return pos;
}

// Start of the character before pos, two units back over a surrogate pair; 0 stays 0.
int TEdit::PrevPos(int pos) const {
    const std::u16string& t = Text();
    if (pos <= 0) {
        return 0;
    }
    if (pos >= 2 && IsLow(t[std::size_t(pos - 1)]) && IsHigh(t[std::size_t(pos - 2)])) {
        return pos - 2;
    }
    return pos - 1;
}

int TEdit::NextPos(int pos) const {
    return CharStart(pos + 1);
}

// With extend, anchor_ stays behind and the selection spans from it to the caret; without, both
// meet and the selection is empty.
void TEdit::MoveCaret(int pos, bool extend) {
    caret_ = CharStart(pos);
    if (!extend) {
        anchor_ = caret_;
    }
    ScrollToCaret();
    RestartBlink(this);
    Invalidate();
}

void TEdit::SelectWordAt(int x) {
    const std::u16string& t = Text();
    if (t.empty()) {
        return;
    }
    // The character under the pointer, or the last one right of the text.
    const std::vector<CharPlace> places = PlaceCharacters(Font(), t);
    // Takes off the margin and scroll that Paint adds, giving an x within the line as
    // PlaceCharacters measures it.
    const int lineX = x - kTextMargin + scrollX_;
    int hit = PrevPos(int(t.size()));
    for (int i = 0; i < int(t.size()); ++i) {
        if (lineX >= places[std::size_t(i)].left && lineX < places[std::size_t(i)].right) {
            // The pointer may hit the second half of a pair; the search below has to start at a
            // character's first unit.
            hit = CharStart(i) == i ? i : PrevPos(i);
            break;
        }
    }
    // A word is a run of characters that are all blanks or all not.
    const bool blank = IsSpace(t[std::size_t(hit)]);
    // Grows the run both ways from the hit. In "ab  cd", a hit on c selects 4 to 6 and a hit on
    // either blank selects 2 to 4.
    int start = hit;
    while (start > 0 && IsSpace(t[std::size_t(PrevPos(start))]) == blank) {
        start = PrevPos(start);
    }
    int end = NextPos(hit);
    while (end < int(t.size()) && IsSpace(t[std::size_t(end)]) == blank) {
        end = NextPos(end);
    }
    anchor_ = start;
    caret_ = end;
    ScrollToCaret();
    Invalidate();
}

void TEdit::Insert(const std::u16string& units) {
    std::u16string t = Text();
    const int start = SelStart();
    // The limit counts UTF-16 units after the selection is replaced, and 0 means none. With a
    // limit of 5 and 2 of 5 units selected, 2 new units fit and 3 are refused as a whole.
    if (maxLength_ > 0 && int(t.size()) - SelLength() + int(units.size()) > maxLength_) {
        return;
    }
    t.replace(std::size_t(start), std::size_t(SelLength()), units);
    // Set before SetCaption, whose TextChanged scrolls to the caret and lets OnChange see the
    // final position.
    anchor_ = caret_ = start + int(units.size());
    SetCaption(t);
}

void TEdit::DeleteSelection() {
    std::u16string t = Text();
    const int start = SelStart();
    t.erase(std::size_t(start), std::size_t(SelLength()));
    anchor_ = caret_ = start;
    SetCaption(t);
}

void TEdit::DeleteBack() {
    if (SelLength() == 0) {
        if (caret_ == 0) {
            return;
        }
        // With nothing selected, the character before the caret is selected first, so a surrogate
        // pair goes as one.
        anchor_ = PrevPos(caret_);
    }
    DeleteSelection();
}

void TEdit::DeleteForward() {
    if (SelLength() == 0) {
        if (caret_ >= int(Text().size())) {
            return;
        }
        anchor_ = NextPos(caret_);
    }
    DeleteSelection();
}

void TEdit::Paste(std::u16string_view text) {
    // A paste is typed: each character goes through the form's key preview and the window
    // procedure as a key press would, so every filter on typing applies to it as well.
    TForm* form = ParentForm();
    std::size_t i = 0;
    // Leading line breaks are skipped and the loop below ends at the next one, so "\nabc\ndef"
    // pastes abc.
    while (i < text.size() && IsLineBreak(text[i])) {
        ++i;
    }
    auto type = [&](char16_t ch) {
        if (form && form->KeyPreview() && form->OnKeyPress) {
            form->OnKeyPress(form, ch);
            // The handler can change the character or set it to 0 to refuse it. It can also
            // destroy the field, which must then not be touched.
            if (ch == 0 || !Application.IsLive(this)) {
                return;
            }
        }
        Perform(WM_CHAR, ch);
    };
    for (; i < text.size() && Application.IsLive(this); ++i) {
        const char16_t ch = text[i];
        if (IsLineBreak(ch)) {
            break;
        }
        const bool pair = IsHigh(ch) && i + 1 < text.size() && IsLow(text[i + 1]);
        // Control characters and unpaired halves are left out, as typing leaves them out.
        if (ch < 0x20 || ch == 0x7F || (!pair && (IsHigh(ch) || IsLow(ch)))) {
            continue;
        }
        const int units = pair ? 2 : 1;
        // Room for both halves is checked before the first is sent, as Insert sees a pair only
        // once it is complete. Stopping, rather than skipping, keeps a later single character from
        // slipping in behind a pair that did not fit.
        if (maxLength_ > 0 && int(Text().size()) - SelLength() + units > maxLength_) {
            break;
        }
        type(ch);
        if (pair) {
            type(text[++i]);
        }
    }
}

void TEdit::KeyCommand(std::uint16_t key, TShiftState shift) {
    const bool extend = shift.Has(TShiftState::ssShift);
    // Ctrl with Alt is AltGr on many layouts: a character, not a command.
    const bool command = shift.Has(TShiftState::ssCtrl) && !shift.Has(TShiftState::ssAlt);
    const int len = int(Text().size());
    switch (key) {
    case VK_LEFT:
        // Without Shift, an arrow key drops a selection and goes to its edge instead of moving one
        // character: from 2 to 5, Left gives 2 and Right gives 5.
        MoveCaret(!extend && SelLength() ? SelStart() : PrevPos(caret_), extend);
        break;
    case VK_RIGHT:
        MoveCaret(!extend && SelLength() ? SelStart() + SelLength() : NextPos(caret_), extend);
        break;
    case VK_HOME:
        MoveCaret(0, extend);
        break;
    case VK_END:
        MoveCaret(len, extend);
        break;
    case VK_DELETE:
        // Shift+Delete, Ctrl+Insert and Shift+Insert cut, copy and paste, like Ctrl with X, C and
        // V.
        if (extend) {
            CutToClipboard();
        } else {
            DeleteForward();
        }
        return;
    case VK_INSERT:
        if (command) {
            CopyToClipboard();
        } else if (extend) {
            PasteFromClipboard();
        }
        return;
    case 'A':
        if (command) {
            SelectAll();
            PublishSelection();
        }
        return;
    case 'C':
        if (command) {
            CopyToClipboard();
        }
        return;
    case 'X':
        if (command) {
            CutToClipboard();
        }
        return;
    case 'V':
        if (command) {
            PasteFromClipboard();
        }
        return;
    default:
        return;
    }
    // Only the caret keys get here; the other cases return, so a selection is published once a key
    // has extended it.
    if (extend) {
        PublishSelection();
    }
}

void TEdit::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_CHAR: {
        // The base class goes first and the character is read from the message afterwards, so a
        // change it makes to WParam counts and 0 types nothing.
        TCustomControl::WndProc(m);
        const auto ch = char16_t(m.WParam);
        if (ch == 0) {
            break;
        }
        // A pair arrives as two messages. The first half waits here and goes in together with the
        // second.
        if (IsHigh(ch)) {
            pendingHigh_ = ch;
            break;
        }
        // Any character other than a first half clears the waiting one, so it cannot join a second
        // half that comes later.
        const char16_t high = pendingHigh_;
        pendingHigh_ = 0;
        if (IsLow(ch)) {
            // An unpaired half is dropped rather than stored as broken text.
            if (high) {
                Insert(std::u16string{high, ch});
            }
        } else if (ch == VK_BACK) {
            DeleteBack();
        } else if (ch >= 0x20 && ch != 0x7F) {
            Insert(std::u16string(1, ch));
        }
        break;
    }
    case WM_KEYDOWN:
        TCustomControl::WndProc(m);
        KeyCommand(std::uint16_t(m.WParam), TShiftState{unsigned(m.LParam)});
        break;
    case WM_SETFOCUS: {
        // Coming back with its window, the field keeps its caret and selection: the next key
        // would otherwise replace the typed text.
        if (m.WParam != FOCUS_REGAINED) {
            SelectAll();
        }
        TCanvas& c = Canvas();
        c.Font().Assign(Font());
        // The height comes from a fixed sample with a tall and a descending letter, so the caret
        // is the same size whatever the text, even when it is empty.
        CreateCaret(this, 1, c.TextHeight(u"Ag"));
        ShowCaret(this);
        TCustomControl::WndProc(m);
        break;
    }
    case WM_KILLFOCUS:
        pendingHigh_ = 0;
        dragging_ = false;
        TCustomControl::WndProc(m);
        // Handlers run by the base class may have given the caret to another field, which must
        // keep it.
        if (TheCaret().owner == this) {
            DestroyCaret();
        }
        // The selection is drawn only with focus, so its highlight has to go.
        Invalidate();
        break;
    default:
        TCustomControl::WndProc(m);
        break;
    }
}

void TEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Focus comes first because gaining it selects the whole text; the press then puts the caret
    // where it landed.
    if (button != TMouseButton::mbRight && !Focused() && CanFocus()) {
        SetFocus();
    }
    if (button == TMouseButton::mbLeft) {
        const std::uint32_t now = GetTickCount();
        const bool second = now - lastPressTime_ <= kDoubleClickMs &&
                            std::abs(x - lastPressAt_.x) <= kDoubleClickSlop &&
                            std::abs(y - lastPressAt_.y) <= kDoubleClickSlop;
        // A third press starts over rather than making another double click.
        lastPressTime_ = second ? now - kDoubleClickMs - 1 : now;
        lastPressAt_ = {x, y};
        if (second) {
            dragging_ = false;
            SelectWordAt(x);
            PublishSelection();
        } else {
            dragging_ = true;
            MoveCaret(CaretAt(x), shift.Has(TShiftState::ssShift));
        }
    } else if (button == TMouseButton::mbMiddle) {
        // The text goes in where the pointer is, as X programs paste the selection.
        Backend* b = TheBackend();
        const std::u16string primary = b ? b->PrimarySelectionText() : std::u16string();
        MoveCaret(CaretAt(x));
        Paste(primary);
    }
    // Taking focus and pasting both run handlers, and one of them may have destroyed the field.
    if (Application.IsLive(this)) {
        TCustomControl::MouseDown(button, shift, x, y);
    }
}

void TEdit::MouseMove(TShiftState shift, int x, int y) {
    // dragging_ is off after a double click, so a slight movement with the button still down does
    // not break up the selected word.
    if (dragging_ && shift.Has(TShiftState::ssLeft)) {
        MoveCaret(CaretAt(x), true);
    }
    TCustomControl::MouseMove(shift, x, y);
}

void TEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft && dragging_) {
        dragging_ = false;
        // Published once when the drag ends, not on each move.
        PublishSelection();
    }
    TCustomControl::MouseUp(button, shift, x, y);
}

namespace {

// The line x of a caret position: at the leading edge of the character after it, or past
// the last character; right-to-left characters lead with their right edge.
int LineX(const std::vector<CharPlace>& places, int pos) {
    if (places.empty()) {
        return 0;
    }
    if (pos < int(places.size())) {
        const CharPlace& p = places[std::size_t(pos)];
        return p.rtl ? p.right : p.left;
    }
    const CharPlace& last = places.back();
    return last.rtl ? last.left : last.right;
}

} // namespace

int TEdit::CaretX(int pos) {
    // Line x to client x, the reverse of the lineX computed in CaretAt.
    return kTextMargin - scrollX_ + LineX(PlaceCharacters(Font(), Text()), pos);
}

int TEdit::CaretAt(int x) {
    const std::u16string& t = Text();
    const std::vector<CharPlace> places = PlaceCharacters(Font(), t);
    const int lineX = x - kTextMargin + scrollX_;
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    // Every position is tried, since with mixed text directions x does not grow steadily with pos.
    // With characters at 0 to 10 and 10 to 20, x 14 is nearest to position 1; a tie keeps the
    // earlier one. At the end NextPos would stay put, so pos + 1 ends the loop.
    for (int pos = 0; pos <= int(t.size()); pos = pos < int(t.size()) ? NextPos(pos) : pos + 1) {
        const int d = std::abs(LineX(places, pos) - lineX);
        if (d < bestDistance) {
            best = pos;
            bestDistance = d;
        }
    }
    return best;
}

void TEdit::ScrollToCaret() {
    // Keeps the caret inside the field, and no more of the field empty than needed.
    const std::vector<CharPlace> places = PlaceCharacters(Font(), Text());
    int width = 0;
    for (const CharPlace& p : places) {
        // The rightmost edge need not belong to the last character when some run right to left.
        width = std::max(width, p.right);
    }
    // A client width of 121 leaves 117. A caret at 200 then scrolls to 83; once the text has
    // shrunk to 150 with the caret at its end, the final clamp pulls the scroll back to 33.
    const int room = std::max(1, ClientWidth() - 2 * kTextMargin - 2);
    const int x = LineX(places, caret_);
    if (x - scrollX_ > room) {
        scrollX_ = x - room;
    }
    if (x < scrollX_) {
        scrollX_ = x;
    }
    scrollX_ = std::clamp(scrollX_, 0, std::max(0, width - room));
}

void TEdit::Paint() {
    TCanvas& c = Canvas();
    c.Font().Assign(Font());
    c.SetBkModeTransparent(true);
    const std::u16string& t = Text();
    const int left = kTextMargin - scrollX_;
    c.TextOut(left, 0, t);
    if (Focused() && SelLength() > 0) {
        // The selected characters are cut from the line drawn again in the highlight's
        // colours, so that they show where they are drawn, in whatever order.
        TBitmap marked(ClientWidth(), ClientHeight());
        TCanvas& m = marked.Canvas();
        m.Brush().Color = kHighlight;
        m.FillRect(ClientRect());
        m.Font().Assign(Font());
        m.Font().SetColor(kHighlightText);
        m.SetBkModeTransparent(true);
        m.TextOut(left, 0, t);
        const std::vector<CharPlace> places = PlaceCharacters(Font(), t);
        std::vector<TRect> spans;
        for (int i = SelStart(); i < SelStart() + SelLength(); ++i) {
            // Units that take up no width have nothing to copy.
            if (places[std::size_t(i)].right > places[std::size_t(i)].left) {
                spans.push_back({left + places[std::size_t(i)].left, 0,
                                 left + places[std::size_t(i)].right, ClientHeight()});
            }
        }
        // Text order is not always left to right; once sorted, spans that touch or overlap can be
        // merged in one pass: 10 to 20, 20 to 28 and 40 to 50 become 10 to 28 and 40 to 50.
        std::sort(spans.begin(), spans.end(),
                  [](const TRect& a, const TRect& b) { return a.left < b.left; });
        std::vector<TRect> merged;
        for (const TRect& r : spans) {
            if (!merged.empty() && r.left <= merged.back().right) {
                merged.back().right = std::max(merged.back().right, r.right);
            } else {
                merged.push_back(r);
            }
        }
        for (const TRect& r : merged) {
            // The bitmap uses the field's client coordinates, so source and target are the same
            // rectangle and the glyphs line up.
            c.CopyRect(r, m, r);
        }
    }
    const Caret& caret = TheCaret();
    // The off phase needs no undoing, because each Paint draws the line anew before the caret is
    // added.
    if (caret.owner == this && caret.shown && caret.phaseOn) {
        // The caret inverts what it covers, so it shows on any colour.
        const int x = CaretX(caret_);
        for (int y = 0; y < caret.height; ++y) {
            for (int i = 0; i < caret.width; ++i) {
                const TColor p = c.Pixel(x + i, y);
                // A pixel that reads as clInvalid is left alone, as it has no colour to invert.
                // White turns black and black turns white.
                if (p != clInvalid) {
                    c.SetPixel(x + i, y, p ^ 0xFFFFFFu);
                }
            }
        }
    }
}

} // namespace ui
