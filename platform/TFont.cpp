/*
 * Setters that store a new font property and raise OnChange, if bound, only when the value differs
 * from the current one. Assign copies name, height, style and colour before it notifies, so
 * listeners see one complete change.
 */
#include "TFont.h"

namespace ui {

void TFont::SetName(std::string name) {
    if (name == name_)
        return;
    name_ = std::move(name);
    Changed();
}

void TFont::SetHeight(int height) {
    if (height == height_)
        return;
    height_ = height;
    Changed();
}

void TFont::SetStyle(TFontStyles style) {
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    Changed();
}

void TFont::Assign(const TFont& other) {
    if (*this == other)
        return;
    name_ = other.name_;
    height_ = other.height_;
    style_ = other.style_;
    color_ = other.color_;
    Changed();
}

void TFont::Changed() {
    if (OnChange)
        OnChange();
}

} // namespace ui
