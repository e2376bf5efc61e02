#pragma once
// Font, pen and brush of a canvas. Font names map to embedded metric-compatible faces:
// Arial -> Liberation Sans, Courier New -> Liberation Mono, Tahoma -> DejaVu Sans.

#include "platform/base/Types.h"

#include <functional>
#include <string>

namespace ui {

struct TFontStyles {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const TFontStyles&, const TFontStyles&) = default;
};

class TFont {
public:
    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    // Negative: the character height in pixels without internal leading; positive: cell height.
    int Height() const { return height_; }
    void SetHeight(int height);
    // The height in points at 96 pixels per inch: Height = -Size * 96 / 72, rounded.
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    void Assign(const TFont& other); // copies name, height, style and colour

    std::function<void()> OnChange;

    friend bool operator==(const TFont& a, const TFont& b) {
        return a.name_ == b.name_ && a.height_ == b.height_ && a.style_ == b.style_ &&
               a.color_ == b.color_;
    }

private:
    void Changed();
    std::string name_ = "Tahoma";
    int height_ = -11;
    TFontStyles style_;
    TColor color_ = clBlack;
};

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

enum class TBrushStyle { bsSolid, bsClear };

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

} // namespace ui
