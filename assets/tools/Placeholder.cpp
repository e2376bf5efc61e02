#include "Placeholder.h"

#include "Text.h"

#include <algorithm>
#include <string>

namespace assets {
namespace {

// Points at string literals, so nothing here owns or frees memory.
struct Colours {
    const char* fill;
    const char* edge;
    const char* ink;
};

// In the warm set red > green > blue holds for all three colours, and in the cold set blue > green
// > red. Keep that order when changing a shade, because the hit rules look at the colours.
Colours ColoursOf(Look look) {
    switch (look) {
    case Look::Warm:
        return {"#b08c64", "#7a5530", "#3c2410"};
    case Look::Cold:
        return {"#c8daf8", "#7890d0", "#1e2e78"};
    case Look::Plain:
        break;
    }
    return {"#d8d0c0", "#807060", "#302820"};
}

// cx and cy are the middle of the text. The size is the smaller of the height and width limits,
// but at least 4: a 4-letter name in a 100 by 40 shape gets min(18, 32.1) = 18. An empty name
// makes the width limit infinite, so the height decides.
std::string Label(std::string_view name, double cx, double cy, double width, double height,
                  const char* ink) {
    // Fit the name into the shape: DejaVu Sans Bold glyphs are about 0.7 em wide.
    const double size =
        std::max(4.0, std::min(height * 0.45, width * 0.9 / (0.7 * double(name.size()))));
    // A string_view need not end in a NUL, which %s relies on, hence the copy.
    const std::string text(name);
    return Printf("<text x='%.1f' y='%.1f' font-family='DejaVu Sans' font-weight='bold' "
                  "font-size='%.1f' text-anchor='middle' dominant-baseline='central' "
                  "fill='%s'>%s</text>",
                  cx, cy, size, ink, text.c_str());
}

} // namespace

// Leaves look untouched when the word is unknown.
bool ParseLook(std::string_view text, Look& look) {
    if (text == "warm") {
        look = Look::Warm;
    } else if (text == "cold") {
        look = Look::Cold;
    } else if (text == "plain") {
        look = Look::Plain;
    } else {
        return false;
    }
    return true;
}

std::string PlaceholderSvg(std::string_view name, int width, int height, Look look, Outline outline,
                           int frames) {
    const Colours c = ColoursOf(look);
    std::string svg = Printf("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' "
                             "viewBox='0 0 %d %d'>",
                             width, height, width, height);
    frames = std::max(1, frames);
    // Kept fractional so the strip is filled to its right edge: 130 pixels in 4 frames gives 32.5
    // each.
    const double fw = double(width) / frames;
    for (int f = 0; f < frames; ++f) {
        // A single frame is also the last one, so the count is tested to keep it in colour.
        const bool greyed = frames > 1 && f == frames - 1;
        const char* fill = greyed ? "#505050" : c.fill;
        const char* edge = greyed ? "#383838" : c.edge;
        const char* ink = greyed ? "#909090" : c.ink;
        const double x0 = f * fw;
        double inset = 0;
        double radius = 0;
        switch (outline) {
        case Outline::Inset:
            // Leave a margin of key colour, so see-through pictures show their key.
            inset = std::max(1.0, std::min(fw, double(height)) * 0.08);
            radius = std::min(fw, double(height)) * 0.2;
            break;
        case Outline::Button:
            radius = 3;
            break;
        case Outline::Full:
            break;
        }
        const double w = fw - 2 * inset;
        const double h = height - 2 * inset;
        const double stroke = std::min(w, h) > 12 ? 2.0 : 1.0;
        // SVG centres a stroke on the outline, so the rectangle moves in by half a stroke and
        // shrinks by a whole one. With w=40 and stroke 2 it spans 1 to 39 and paints 0 to 40.
        svg += Printf("<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' rx='%.1f' "
                      "fill='%s' stroke='%s' stroke-width='%.0f'/>",
                      x0 + inset + stroke / 2, inset + stroke / 2, w - stroke, h - stroke, radius,
                      fill, edge, stroke);
        svg += Label(name, x0 + fw / 2, height / 2.0, w, h, ink);
    }
    svg += "</svg>";
    return svg;
}

std::string PlaceholderArrowSvg() {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"
           "<path d='M0.5 0.5 L0.5 22 L6 17 L10 26 L14 24.5 L10 16 L17 16 Z' "
           "fill='#4a78d8' stroke='#000' stroke-width='1'/>"
           "<path d='M2 4 L2 18 L6 14.5 L3.5 5 Z' fill='#a8c4f4'/></svg>";
}

// The cuff is drawn last to cover the wrist; its lower edge at 31.5 plus half the stroke ends
// exactly at the picture's height of 32.
std::string PlaceholderHandSvg() {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"
           "<path d='M9.5 3 Q11 0.5 12.5 3 L12.5 13 L15 12 L18 12.5 L21 13.5 L23.5 15 "
           "L23.5 23 L21 27 L11 27 L6 19 Q5.5 16 8 17 L9.5 19 Z' "
           "fill='#f4d8b8' stroke='#000' stroke-width='1'/>"
           "<rect x='10.5' y='27' width='12' height='4.5' fill='#3060c8' stroke='#000' "
           "stroke-width='1'/></svg>";
}

// The flag changes just the two fills; they fill the %s places in the order fur, face.
std::string PlaceholderFaceSvg(bool cartoon) {
    const char* fur = cartoon ? "#ffffff" : "#a8a098";
    const char* face = cartoon ? "#4070e0" : "#d8ccc0";
    return Printf("<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
                  "<circle cx='24' cy='25' r='22' fill='%s' stroke='#403830' "
                  "stroke-width='2'/><ellipse cx='24' cy='29' rx='13' ry='11' fill='%s'/>"
                  "<circle cx='18' cy='26' r='3' fill='#201810'/>"
                  "<circle cx='30' cy='26' r='3' fill='#201810'/>"
                  "<path d='M17 34 Q24 40 31 34' stroke='#201810' stroke-width='2' "
                  "fill='none'/></svg>",
                  fur, face);
}

} // namespace assets
