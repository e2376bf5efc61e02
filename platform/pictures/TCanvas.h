#pragma once
// Drawing on a bitmap: a picture's own pixels, or a window's composed frame. While the
// layer paints a control, the control's canvas is bound to the frame with the control's
// origin and clip rectangle; an unbound canvas draws nothing but still measures text.

#include "platform/base/Types.h"
#include "platform/text/TFont.h"

#include <string>

namespace ui {

class TBitmap;
struct Underline;

// DrawText format flags.
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_NOPREFIX = 0x800;

class TCanvas {
public:
    TCanvas() = default;
    explicit TCanvas(TBitmap* target) : target_(target) {}

    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }
    TFont& Font() { return font_; }

    // Target, origin (where canvas (0,0) lies on the target) and clip (in canvas coordinates).
    void Bind(TBitmap* target, TPoint origin, TRect clip);
    void Unbind();
    bool Bound() const { return target_ != nullptr; }
    TRect ClipRect() const;

    void FillRect(const TRect& r); // with the brush colour
    // Outline with the pen (centred on the edge for wide pens), filled with the brush
    // unless its style is bsClear. Right and bottom are exclusive, as in GDI.
    void Rectangle(int left, int top, int right, int bottom);
    void TextOut(int x, int y, const std::u16string& text);
    int TextWidth(const std::u16string& text);
    int TextHeight(const std::u16string& text);
    TSize TextExtent(const std::u16string& text);
    // Draws into r from its top-left corner, clipped to r; without DT_SINGLELINE each "\n"
    // starts a new line. Without DT_NOPREFIX every lone "&" is hidden and the character
    // after the first one underlined ("&&" draws one "&").
    void DrawText(const std::u16string& text, const TRect& r, unsigned flags);
    // The rectangle DrawText would cover: r's top-left corner, the width of the widest line
    // and the height of all lines (measured as drawn, with the prefix "&" removed).
    TRect CalcDrawTextRect(const std::u16string& text, const TRect& r, unsigned flags);
    // With a transparent background, text leaves the pixels around the glyphs alone.
    void SetBkModeTransparent(bool on) { bkTransparent_ = on; }

    void Draw(int x, int y, const TBitmap& bitmap); // honours the bitmap's transparency
    void StretchDraw(const TRect& dest, const TBitmap& bitmap);
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);

    TColor Pixel(int x, int y) const; // clInvalid outside the target
    void SetPixel(int x, int y, TColor c);

private:
    TRect TargetClip() const; // clip and target bounds, in target coordinates
    void Fill(const TRect& targetRect, TColor colour);
    bool OpaqueText() const;
    void DrawLine(const std::u16string& text, TPoint at, const TRect& targetClip,
                  Underline underline);

    TBitmap* target_ = nullptr;
    TPoint origin_;
    TRect clip_{0, 0, 0, 0};
    bool clipSet_ = false;
    TPen pen_;
    TBrush brush_;
    TFont font_;
    bool bkTransparent_ = false;
};

} // namespace ui
