#pragma once
// Measures and draws one line of text for the canvas. Font names map to the embedded faces;
// opened faces are kept per (face, pixel size, style), and characters the chosen face lacks
// come from the embedded fallback face, else from an installed face that has them. A line
// with right-to-left characters is shown in its visual order (the line itself runs left to
// right), Arabic letters joined. Text is drawn as grey coverage blended onto the target.

#include "platform/base/Types.h"
#include "platform/text/TFont.h"

#include <string_view>
#include <vector>

namespace ui {

class TBitmap;

struct TextMetrics {
    int height = 0; // the cell height: ascent + descent
    int ascent = 0; // rows above the baseline
};

// Characters [first, first + count) of a line are underlined; count 0 means none.
struct Underline {
    std::size_t first = 0;
    std::size_t count = 0;
};

// Where a character of a line is drawn, from the line's left edge: one per UTF-16 unit,
// the two units of a pair alike; invisible characters have no width.
struct CharPlace {
    int left = 0;
    int right = 0;
    bool rtl = false; // part of a right-to-left run: its leading edge is the right one
};

TextMetrics FontMetrics(const TFont& font);
std::vector<CharPlace> PlaceCharacters(const TFont& font, std::u16string_view text);
TSize MeasureText(const TFont& font, std::u16string_view text);
// Draws the line with its cell's top-left corner at `at` in target coordinates, limited to
// clip (target coordinates), in the font's colour.
void RenderText(TBitmap& target, TPoint at, const TRect& clip, const TFont& font,
                std::u16string_view text, Underline underline = {});

} // namespace ui
