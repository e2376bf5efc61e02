/*
 * Rasterises a message icon straight onto a canvas from signed distances, which are negative
 * inside a shape and positive outside it. DrawMessageIcon walks the pixels of the target square,
 * maps sample points in each to the design grid and asks SampleWarning or SampleStop for the
 * colour there. The share of samples that hit the icon decides how much of the existing pixel
 * shows through. Nothing is kept between calls.
 */
#include "platform/pictures/MessageIcon.h"

#include "platform/pictures/TCanvas.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The icon is designed on a 32 x 32 grid.
constexpr double kGrid = 32.0;
// This gives 16 samples per pixel, so edge coverage comes in steps of 1/16.
constexpr int kSamples = 4; // per pixel and axis

struct Vec {
    double x = 0;
    double y = 0;
};

Vec Minus(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
double Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
double Cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}

// Projects p onto the line through a and b and clamps the position t to 0..1, so beyond either end
// the distance is to that end point. The two points must differ, or the division is 0 / 0.
double SegmentDistance(Vec p, Vec a, Vec b) {
    const Vec ab = Minus(b, a);
    const Vec ap = Minus(p, a);
    const double t = std::clamp(Dot(ap, ab) / Dot(ab, ab), 0.0, 1.0);
    const Vec d = Minus(ap, {ab.x * t, ab.y * t});
    return std::sqrt(Dot(d, d));
}

// Negative inside the triangle a, b, c.
double TriangleDistance(Vec p, Vec a, Vec b, Vec c) {
    const double d =
        std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
    const double s1 = Cross(Minus(b, a), Minus(p, a));
    const double s2 = Cross(Minus(c, b), Minus(p, b));
    const double s3 = Cross(Minus(a, c), Minus(p, c));
    // Cross products of one sign put p on the same side of all three edges; accepting either sign
    // makes the order of the corners irrelevant.
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return inside ? -d : d;
}

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

Rgb FromColor(TColor c) {
    return {double(GetRValue(c)), double(GetGValue(c)), double(GetBValue(c))};
}

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The icons' colours at a point of the grid; false outside the icon.
bool SampleWarning(Vec p, Rgb& out) {
    // A triangle with rounded corners: the inner triangle widened by the corner radius.
    constexpr double radius = 2.4;
    // Subtracting the radius pushes the outline outwards: the apex at y 4.6 reaches up to 2.2 and
    // the base at 27.4 down to 29.8, still within the grid.
    const double edge = TriangleDistance(p, {16.0, 4.6}, {3.4, 27.4}, {28.6, 27.4}) - radius;
    if (edge > 0) {
        return false;
    }
    const double bar = SegmentDistance(p, {16.0, 11.0}, {16.0, 19.2}) - 1.9;
    const double dotX = p.x - 16.0;
    const double dotY = p.y - 24.0;
    const double dot = std::sqrt(dotX * dotX + dotY * dotY) - 2.0;
    // The mark is tested first so that it wins over border and fill; the border is the outermost
    // 1.3 units.
    if (bar <= 0 || dot <= 0) {
        out = FromColor(RGB(38, 32, 20));
    } else if (edge > -1.3) {
        out = FromColor(RGB(176, 124, 0));
    } else {
        // At y 16, t is 0.5 and the fill is (250.5, 205, 46).
        const double t = std::clamp((p.y - 4.0) / 24.0, 0.0, 1.0);
        out = Mix(FromColor(RGB(255, 226, 92)), FromColor(RGB(246, 184, 0)), t);
    }
    return true;
}

bool SampleStop(Vec p, Rgb& out) {
    const double dx = p.x - 16.0;
    const double dy = p.y - 16.0;
    const double edge = std::sqrt(dx * dx + dy * dy) - 13.8;
    if (edge > 0) {
        return false;
    }
    // The nearer of the two diagonals counts, and subtracting 2.0 turns each line into a
    // round-ended stroke 4 units wide.
    const double cross = std::min(SegmentDistance(p, {10.6, 10.6}, {21.4, 21.4}),
                                  SegmentDistance(p, {21.4, 10.6}, {10.6, 21.4})) -
                         2.0;
    if (cross <= 0) {
        out = FromColor(RGB(255, 255, 255));
    } else if (edge > -1.3) {
        out = FromColor(RGB(150, 18, 14));
    } else {
        const double t = std::clamp((p.y - 3.0) / 26.0, 0.0, 1.0);
        out = Mix(FromColor(RGB(244, 96, 80)), FromColor(RGB(200, 30, 22)), t);
    }
    return true;
}

} // namespace

void DrawMessageIcon(TCanvas& canvas, TPoint at, int size, TMessageIcon icon) {
    if (size <= 0) {
        return;
    }
    const auto sample = icon == TMessageIcon::miStop ? SampleStop : SampleWarning;
    // Grid units per pixel: at size 64 this is 0.5, and the first sample of pixel 0 lies at
    // 0.0625.
    const double scale = kGrid / size;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            const TColor under = canvas.Pixel(at.x + px, at.y + py);
            // Without a background colour there is nothing to blend with, so the pixel is skipped.
            if (under == clInvalid) {
                continue;
            }
            Rgb sum;
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Vec p{(px + (sx + 0.5) / kSamples) * scale,
                                (py + (sy + 0.5) / kSamples) * scale};
                    Rgb c;
                    if (sample(p, c)) {
                        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                        ++covered;
                    }
                }
            }
            if (covered == 0) {
                continue;
            }
            // Samples that missed the icon count as background. With 4 of 16 hits of 255 over 0
            // the result is 63.75, rounded to 64; an average of channel values stays within
            // 0..255, so the casts cannot wrap.
            constexpr int all = kSamples * kSamples;
            const Rgb back = FromColor(under);
            const double n = all;
            const Rgb mixed{(sum.r + back.r * (all - covered)) / n,
                            (sum.g + back.g * (all - covered)) / n,
                            (sum.b + back.b * (all - covered)) / n};
            canvas.SetPixel(at.x + px, at.y + py,
                            RGB(std::uint8_t(std::lround(mixed.r)),
                                std::uint8_t(std::lround(mixed.g)),
                                std::uint8_t(std::lround(mixed.b))));
        }
    }
}

} // namespace ui
