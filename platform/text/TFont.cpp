/*
 * Holds a font's description and reports changes to it. The setters compare before they store and
 * call the callback last, so a listener sees the new value and hears nothing when nothing changed.
 * The point size is not stored but converted to and from the pixel height.
 */
#include "platform/text/TFont.h"

#include <cstdint>

namespace ui {

namespace {

constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;

// a * b / c rounded half away from zero, without overflow.
int MulDiv(int a, int b, int c) {
    const std::int64_t p = std::int64_t(a) * b;
    const std::int64_t half = c / 2;
    // Division truncates towards zero, so the half takes the product's sign: height -11 gives
    // (-792 - 48) / 96 = -8, which is size 8.
    return int(p >= 0 ? (p + half) / c : (p - half) / c);
}

} // namespace

void TFont::SetName(std::string name) {
    if (name == name_) {
        return;
    }
    name_ = std::move(name);
    Changed();
}

void TFont::SetHeight(int height) {
    if (height == height_) {
        return;
    }
    height_ = height;
    Changed();
}

int TFont::Size() const {
    return -MulDiv(height_, kPointsPerInch, kPixelsPerInch);
}

void TFont::SetSize(int points) {
    SetHeight(-MulDiv(points, kPixelsPerInch, kPointsPerInch));
}

void TFont::SetStyle(TFontStyles style) {
    if (style == style_) {
        return;
    }
    style_ = style;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == color_) {
        return;
    }
    color_ = color;
    Changed();
}

// Leaves OnChange as it is and notifies once, after all four fields are set.
void TFont::Assign(const TFont& other) {
    if (*this == other) {
        return;
    }
    name_ = other.name_;
    height_ = other.height_;
    style_ = other.style_;
    color_ = other.color_;
    Changed();
}

void TFont::Changed() {
    if (OnChange) {
        OnChange();
    }
}

} // namespace ui
