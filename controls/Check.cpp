#include "controls/Check.h"

using namespace ui;

namespace {

constexpr int kSide = 12;
constexpr int kRowBytes = kSide * 3;
constexpr int kPictureBytes = kSide * kRowBytes; // 432
constexpr int kStyleBytes = 2 * kPictureBytes;   // 864

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

constexpr Rgb Hex(std::uint32_t v) {
    return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

// Step i of n from a to b, rounded; step 0 is a and step n is b.
constexpr Rgb Blend(Rgb a, Rgb b, int i, int n) {
    auto mix = [&](int x, int y) { return std::uint8_t((x * (n - i) + y * i + n / 2) / n); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

// One picture being built, in the byte layout of the table.
struct Picture {
    std::array<std::uint8_t, kPictureBytes> bytes{};

    constexpr void Set(int row, int col, Rgb c) {
        const int at = row * kRowBytes + col * 3;
        bytes[std::size_t(at)] = c.b;
        bytes[std::size_t(at + 1)] = c.g;
        bytes[std::size_t(at + 2)] = c.r;
    }
};

constexpr bool InMarkSquare(int row, int col) {
    return row >= 3 && row <= 8 && col >= 3 && col <= 8;
}

// The lamp of styles 0 and 2: the 6 x 6 square of rows and columns 3..8 without its corners.
constexpr bool InLamp(int row, int col) {
    const bool corner = (row == 3 || row == 8) && (col == 3 || col == 8);
    return InMarkSquare(row, col) && !corner;
}

// The x of styles 1 and 3: five 2 x 2 black blocks, and the half tone between them.
enum class Mark { None, Black, Half };
constexpr Mark CrossAt(int row, int col) {
    auto pair = [](int v) { return v == 3 || v == 4 || v == 7 || v == 8; };
    auto mid = [](int v) { return v == 5 || v == 6; };
    if ((pair(row) && pair(col)) || (mid(row) && mid(col))) {
        return Mark::Black;
    }
    if (((row == 4 || row == 7) && mid(col)) || ((col == 4 || col == 7) && mid(row))) {
        return Mark::Half;
    }
    return Mark::None;
}

constexpr void DrawCross(Picture& p, Rgb half) {
    for (int r = 3; r <= 8; ++r) {
        for (int c = 3; c <= 8; ++c) {
            const Mark m = CrossAt(r, c);
            if (m == Mark::Black) {
                p.Set(r, c, Hex(0x000000));
            } else if (m == Mark::Half) {
                p.Set(r, c, half);
            }
        }
    }
}

// Style 3: a light blue-grey frame with white corners around a grey that darkens downwards.
constexpr Picture Style3(bool checked) {
    constexpr std::uint32_t face[10] = {0xFCFCFC, 0xF7F7F7, 0xF2F2F2, 0xEDEDED, 0xE7E7E7,
                                        0xE2E2E2, 0xDDDDDD, 0xD8D8D8, 0xD3D3D3, 0xCECECE};
    Picture p;
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            const bool edgeRow = r == 0 || r == 11;
            const bool edgeCol = c == 0 || c == 11;
            if (edgeRow && edgeCol) {
                p.Set(r, c, Hex(0xFFFFFF));
            } else if (edgeRow || edgeCol) {
                p.Set(r, c, Hex(0x7F9DB9));
            } else {
                p.Set(r, c, Hex(face[r - 1]));
            }
        }
    }
    if (checked) {
        DrawCross(p, Hex(0x7F7F7F));
    }
    return p;
}

// Style 1: a sunken two-ring frame around a white face.
constexpr Picture Style1(bool checked) {
    Picture p;
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            p.Set(r, c, Hex(0xFFFFFF));
        }
    }
    for (int i = 0; i <= 10; ++i) {
        p.Set(0, i, Hex(0x000000));
        p.Set(i, 0, Hex(0x000000));
    }
    p.Set(0, 11, Hex(0x7F7F7F));
    p.Set(11, 0, Hex(0x7F7F7F));
    for (int i = 1; i <= 11; ++i) {
        p.Set(11, i, Hex(0xE5E5E5));
        p.Set(i, 11, Hex(0xE5E5E5));
    }
    for (int i = 1; i <= 9; ++i) {
        p.Set(1, i, Hex(0x999999));
        p.Set(i, 1, Hex(0x999999));
    }
    p.Set(1, 10, Hex(0x7F7F7F));
    p.Set(10, 1, Hex(0x7F7F7F));
    for (int i = 2; i <= 10; ++i) {
        p.Set(10, i, Hex(0xCCCCCC));
        p.Set(i, 10, Hex(0xCCCCCC));
    }
    if (checked) {
        DrawCross(p, Hex(0x666666));
    }
    return p;
}

// The face of styles 0 and 2 (rows and columns 1..10): a diagonal gradient.
constexpr void DiagonalFace(Picture& p, Rgb from, Rgb to) {
    for (int r = 1; r <= 10; ++r) {
        for (int c = 1; c <= 10; ++c) {
            p.Set(r, c, Blend(from, to, (r - 1) + (c - 1), 18));
        }
    }
}

// Style 0: a grey square with a round lamp, sunken and green when checked, raised and pink
// when not.
constexpr Picture Style0(bool checked) {
    Picture p;
    if (checked) {
        for (int i = 0; i < kSide; ++i) {
            p.Set(0, i, Blend(Hex(0x919193), Hex(0xA2A2A3), i, 11));
        }
        for (int i = 1; i <= 10; ++i) {
            p.Set(i, 0, Blend(Hex(0x919193), Hex(0x9E9E9F), i, 10));
        }
        p.Set(11, 0, Hex(0x999999));
        for (int i = 1; i < kSide; ++i) {
            p.Set(11, i, Blend(Hex(0xCDCDCD), Hex(0xF5F5F5), i - 1, 10));
            p.Set(i, 11, Blend(Hex(0xE2E2E2), Hex(0xF5F5F5), i - 1, 10));
        }
        DiagonalFace(p, Hex(0x9A9A9D), Hex(0xC5C5C6));
        for (int r = 3; r <= 8; ++r) {
            for (int c = 3; c <= 8; ++c) {
                if (!InLamp(r, c)) {
                    continue;
                }
                // The rim catches the light where the lamp borders the face up and to the left.
                const bool rim = (!InLamp(r - 1, c) || !InLamp(r, c - 1)) && r + c <= 11;
                p.Set(r, c,
                      rim ? Hex(0x32A45F) : Blend(Hex(0x01900B), Hex(0x05760F), r + c - 8, 7));
            }
        }
    } else {
        for (int i = 0; i <= 10; ++i) {
            p.Set(0, i, Blend(Hex(0xFDFDFD), Hex(0xE9E9E9), i, 10));
        }
        p.Set(0, 11, Hex(0xC6C7C7));
        for (int i = 1; i < kSide; ++i) {
            p.Set(i, 0, Blend(Hex(0xFDFDFD), Hex(0xD7D7D7), i, 11));
        }
        for (int i = 1; i <= 10; ++i) {
            p.Set(11, i, Blend(Hex(0x9B9B9C), Hex(0x8E8D90), i - 1, 9));
            p.Set(i, 11, Blend(Hex(0xA4A4A5), Hex(0x979598), i - 1, 9));
        }
        p.Set(11, 11, Hex(0x939294));
        DiagonalFace(p, Hex(0xC2C3C3), Hex(0x99989B));
        for (int r = 3; r <= 8; ++r) {
            for (int c = 3; c <= 8; ++c) {
                if (InLamp(r, c)) {
                    p.Set(r, c, Blend(Hex(0xFE6CAF), Hex(0xEE45BB), r + c - 7, 8));
                }
            }
        }
    }
    return p;
}

// Style 2: a red square with a round lamp, white when checked.
constexpr Picture Style2(bool checked) {
    const Rgb topLeft = checked ? Hex(0xA80000) : Hex(0xFFE3E3);
    const Rgb bottomRight = checked ? Hex(0xFFF5F5) : Hex(0xA80000);
    Picture p;
    for (int i = 0; i < kSide; ++i) {
        p.Set(0, i, topLeft);
        p.Set(i, 0, topLeft);
        p.Set(11, i, bottomRight);
        p.Set(i, 11, bottomRight);
    }
    p.Set(0, 11, Hex(0xED9090));
    p.Set(11, 0, Hex(0xED9090));
    if (checked) {
        DiagonalFace(p, Hex(0xCB1F1F), Hex(0xFEC9C9));
    } else {
        DiagonalFace(p, Hex(0xF6AFAF), Hex(0xC40505));
    }
    for (int r = 3; r <= 8; ++r) {
        for (int c = 3; c <= 8; ++c) {
            if (InLamp(r, c)) {
                p.Set(r, c, checked ? Hex(0xFFFFFF) : Hex(0xF7C6C6));
            }
        }
    }
    return p;
}

constexpr std::array<std::uint8_t, 3456> BuildCheckPictures() {
    std::array<std::uint8_t, 3456> table{};
    const Picture pictures[8] = {Style0(true), Style0(false), Style1(true), Style1(false),
                                 Style2(true), Style2(false), Style3(true), Style3(false)};
    for (int i = 0; i < 8; ++i) {
        for (int b = 0; b < kPictureBytes; ++b) {
            table[std::size_t(i * kPictureBytes + b)] = pictures[i].bytes[std::size_t(b)];
        }
    }
    return table;
}

} // namespace

constinit const std::array<std::uint8_t, 3456> checkPictures = BuildCheckPictures();

TCheck::TCheck(TComponent* Owner, std::string name)
    : TGraphicControl(Owner, std::move(name)), bm(kSide, kSide) {
    SetBounds(Left(), Top(), kSide, kSide);
    bm.SetPixelFormat(TPixelFormat::pf24bit);
    loadPicture(); // the unchecked picture of style 0
}

TCheck::~TCheck() = default;

void TCheck::SetChecked(bool value) {
    // A box of a group is only ever unchecked by another box of its group.
    if (value || !unten || grp == 0) {
        changeState(value);
    }
}

void TCheck::SetGruppe(std::uint8_t value) {
    if (value == grp) {
        return;
    }
    grp = value;
    if (value != 0 && unten) {
        uncheckOthers();
    }
}

void TCheck::SetArt(T3 value) {
    // Only four styles exist; anything else would read past the table.
    if (value == bld || value > 3) {
        return;
    }
    bld = value;
    mal = value * kStyleBytes;
    loadPicture();
    if (!Enabled()) {
        greyOut();
    }
    Repaint();
}

void TCheck::SetEnabled(bool value) {
    TGraphicControl::SetEnabled(value);
    loadPicture();
    if (!value) {
        greyOut();
    }
}

void TCheck::schalten() {
    if (!Enabled()) {
        return;
    }
    if (grp != 0 || !unten) {
        changeState(true);
    } else {
        changeState(false);
    }
}

void TCheck::Loaded() {
    TGraphicControl::Loaded();
    loadPicture();
    if (!Enabled()) {
        greyOut();
    }
    Repaint();
}

void TCheck::Paint() {
    // A box is always 12 x 12, whatever size was set from outside.
    if (Width() != kSide || Height() != kSide) {
        SetBounds(Left(), Top(), kSide, kSide);
    }
    // Only style 3 lets its pure-white corners show what lies beneath.
    bm.SetTransparentColor(clWhite);
    bm.SetTransparent(bld == 3);
    Canvas().Draw(0, 0, bm);
}

void TCheck::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == TMouseButton::mbLeft) {
        hlp = false;
        mouseToggle(true);
    }
    TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TCheck::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A box of a group acts on the press only, like a radio button.
    if (Button == TMouseButton::mbLeft && grp == 0) {
        mouseToggle(false);
    }
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TCheck::loadPicture() {
    const int source = mal + (unten ? 0 : kPictureBytes);
    for (int r = 0; r < kSide; ++r) {
        std::uint32_t* row = bm.ScanLine(r);
        for (int c = 0; c < kSide; ++c) {
            const std::size_t at = std::size_t(source + r * kRowBytes + c * 3);
            row[c] = std::uint32_t(checkPictures[at + 2]) << 16 |
                     std::uint32_t(checkPictures[at + 1]) << 8 | checkPictures[at];
        }
    }
    bm.Changed();
}

void TCheck::greyOut() {
    // Works on single colour bytes of the mark square (rows and columns 3..8): all of it in
    // style 1, elsewhere the lamp's shape. A zero byte becomes 140, any other 200.
    for (int r = 3; r <= 8; ++r) {
        std::uint32_t* row = bm.ScanLine(r);
        for (int c = 3; c <= 8; ++c) {
            if (!(r >= 4 && r <= 7) && !(c >= 4 && c <= 7) && bld != 1) {
                continue;
            }
            std::uint32_t pixel = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const std::uint32_t byte = (row[c] >> shift) & 0xFFu;
                pixel |= (byte == 0 ? 140u : 200u) << shift;
            }
            row[c] = pixel;
        }
    }
    bm.Changed();
}

void TCheck::changeState(bool value) {
    if (value == unten) {
        return;
    }
    // The first check after construction sets the parity so that the next click unchecks.
    if (value && hlp) {
        umsch = false;
    }
    unten = value;
    if (unten && grp != 0) {
        uncheckOthers();
    }
    // A change that does not come from the mouse keeps the click pattern in step.
    if (!hlp && !mitmaus) {
        umsch = !unten;
    }
    mitmaus = false;
    loadPicture();
    if (!Enabled()) {
        greyOut();
    }
    Repaint();
    if (OnChange) {
        OnChange(this);
    }
    hlp = false;
}

void TCheck::uncheckOthers() {
    TComponent* owner = Owner();
    if (!owner) {
        return;
    }
    const int self = ComponentIndex();
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        auto* other = dynamic_cast<TCheck*>(owner->Components(i));
        if (other && i != self && other->grp == grp) {
            other->changeState(false);
        }
    }
}

void TCheck::mouseToggle(bool down) {
    if (!down) {
        umsch = !umsch;
    }
    if (down || umsch) {
        mitmaus = true;
        changeState(down);
    }
}
