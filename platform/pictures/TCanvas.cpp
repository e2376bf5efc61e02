#include "platform/pictures/TCanvas.h"

#include "platform/pictures/TBitmap.h"
#include "platform/pictures/TextRenderer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ui {

namespace {

TRect Overlap(const TRect& a, const TRect& b) {
    TRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
    if (r.IsEmpty()) {
        return {0, 0, 0, 0};
    }
    return r;
}

constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;

// A source of pixels for the scaling copy: a rectangle of rows, optionally with a key
// colour whose pixels are left out. The rows are 32-bit pixels, or, for an 8-bit picture
// as loaded, palette indices (with `keepMask` all ones for the indices of the key colour).
struct PixelSource {
    const std::uint32_t* pixels;
    int width;
    int height;
    std::size_t stride;
    std::optional<std::uint32_t> key;
    const TBitmap* indexed = nullptr;
    std::array<std::uint32_t, 256> keepMask{};
};

// One row of an indexed source onto n target pixels, from source column `first` on, or
// through `columns` when scaled. Under a key pixel the target is kept by a mask, not a
// branch: along the edges of a cut-out picture no branch would be predicted.
void IndexedRow(const PixelSource& src, const std::uint8_t* row, std::uint32_t* out, int n,
                int first, const std::vector<int>* columns) {
    const std::array<std::uint32_t, 256>& palette = src.indexed->Palette();
    for (int i = 0; i < n; ++i) {
        const std::uint8_t index = row[columns ? (*columns)[std::size_t(i)] : first + i];
        const std::uint32_t keep = src.keepMask[index];
        out[i] = (out[i] & keep) | (palette[index] & ~keep);
    }
}

// A row of one colour, four pixels at a time where the processor has 128-bit vectors.
void FillRow(std::uint32_t* out, int n, std::uint32_t pixel) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(int(pixel));
    for (; i + 4 <= n; i += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
    }
#endif
    for (; i < n; ++i) {
        out[i] = pixel;
    }
}

// The hot loop of a see-through picture, four pixels at a time where the processor has
// 128-bit integer vectors (every x86-64 has).
void KeyedCopy(const std::uint32_t* src, std::uint32_t* dst, int n, std::uint32_t key) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(int(kRgbMask));
    const __m128i keys = _mm_set1_epi32(int(key));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i isKey = _mm_cmpeq_epi32(_mm_and_si128(s, mask), keys);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_or_si128(_mm_and_si128(isKey, d), _mm_andnot_si128(isKey, s)));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t p = src[i];
        dst[i] = (p & kRgbMask) == key ? dst[i] : p;
    }
}

// Copies src onto the target rectangle dest (target coordinates, may be larger or smaller
// than the source: nearest neighbour), limited to clip.
void Blit(TBitmap& target, const TRect& dest, const TRect& clip, const PixelSource& src) {
    if (dest.IsEmpty() || src.width <= 0 || src.height <= 0) {
        return;
    }
    const TRect area = Overlap(dest, clip);
    if (area.IsEmpty()) {
        return;
    }
    const std::int64_t dw = dest.Width();
    const std::int64_t dh = dest.Height();
    const bool sameSize = dw == src.width && dh == src.height;
    std::vector<int> columns;
    if (!sameSize) {
        columns.resize(std::size_t(area.Width()));
        for (int x = area.left; x < area.right; ++x) {
            columns[std::size_t(x - area.left)] = int((x - dest.left) * src.width / dw);
        }
    }
    for (int y = area.top; y < area.bottom; ++y) {
        const int sy = sameSize ? y - dest.top : int((y - dest.top) * src.height / dh);
        std::uint32_t* out = target.ScanLine(y) + area.left;
        const int n = area.Width();
        const int sx0 = area.left - dest.left;
        if (src.indexed) {
            IndexedRow(src, src.indexed->IndexLine(sy), out, n, sx0, sameSize ? nullptr : &columns);
            continue;
        }
        const std::uint32_t* row = src.pixels + std::size_t(sy) * src.stride;
        if (sameSize && !src.key) {
            std::copy_n(row + sx0, n, out);
            continue;
        }
        if (sameSize) {
            KeyedCopy(row + sx0, out, n, *src.key);
            continue;
        }
        for (int i = 0; i < n; ++i) {
            const std::uint32_t p = row[columns[std::size_t(i)]];
            if (!src.key || (p & kRgbMask) != *src.key) {
                out[i] = p;
            }
        }
    }
}

// The text as DrawText shows it: without DT_NOPREFIX every lone "&" is hidden, "&&" shows
// one "&", and the character after the first lone "&" is underlined.
struct PrefixedText {
    std::u16string shown;
    std::size_t underlined = std::u16string::npos;
};

PrefixedText StripPrefixes(const std::u16string& text, bool prefixes) {
    if (!prefixes) {
        return {text};
    }
    PrefixedText out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            out.shown += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'&') {
            out.shown += u'&';
            ++i;
        } else if (out.underlined == std::u16string::npos && i + 1 < text.size()) {
            out.underlined = out.shown.size();
        }
    }
    return out;
}

// Underline length in code units: a character outside the basic plane is two.
std::size_t CharLength(const std::u16string& s, std::size_t at) {
    const bool pair = at + 1 < s.size() && s[at] >= 0xD800 && s[at] <= 0xDBFF &&
                      s[at + 1] >= 0xDC00 && s[at + 1] <= 0xDFFF;
    return pair ? 2 : 1;
}

// The lines of the text with the offset where each starts; "\r\n" ends a line as "\n" does.
// A single line keeps line breaks as characters.
struct TextLine {
    std::size_t start;
    std::u16string text;
};

std::vector<TextLine> SplitLines(const std::u16string& text, bool singleLine) {
    if (singleLine) {
        return {{0, text}};
    }
    std::vector<TextLine> lines{{0, {}}};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            lines.push_back({i + 1, {}});
        } else if (text[i] != u'\r' || i + 1 >= text.size() || text[i + 1] != u'\n') {
            lines.back().text += text[i];
        }
    }
    return lines;
}

} // namespace

void TCanvas::Bind(TBitmap* target, TPoint origin, TRect clip) {
    target_ = target;
    origin_ = origin;
    clip_ = clip;
    clipSet_ = true;
}

void TCanvas::Unbind() {
    target_ = nullptr;
    origin_ = {};
    clip_ = {0, 0, 0, 0};
    clipSet_ = false;
}

TRect TCanvas::ClipRect() const {
    return TargetClip().Offset(-origin_.x, -origin_.y);
}

TRect TCanvas::TargetClip() const {
    if (!target_) {
        return {0, 0, 0, 0};
    }
    const TRect bounds{0, 0, target_->Width(), target_->Height()};
    if (!clipSet_) {
        return bounds;
    }
    return Overlap(bounds, clip_.Offset(origin_.x, origin_.y));
}

void TCanvas::Fill(const TRect& targetRect, TColor colour) {
    const TRect area = Overlap(targetRect, TargetClip());
    if (area.IsEmpty()) {
        return;
    }
    const std::uint32_t p = TBitmap::ToPixel(colour);
    for (int y = area.top; y < area.bottom; ++y) {
        FillRow(target_->ScanLine(y) + area.left, area.Width(), p);
    }
}

void TCanvas::FillRect(const TRect& r) {
    // A clear brush paints nothing, as a hollow brush does.
    if (!target_ || brush_.Style == TBrushStyle::bsClear) {
        return;
    }
    Fill(r.Offset(origin_.x, origin_.y), brush_.Color);
    target_->Changed();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (!target_) {
        return;
    }
    if (right < left) {
        std::swap(left, right);
    }
    if (bottom < top) {
        std::swap(top, bottom);
    }
    left += origin_.x;
    right += origin_.x;
    top += origin_.y;
    bottom += origin_.y;
    if (brush_.Style == TBrushStyle::bsSolid) {
        Fill({left + 1, top + 1, right - 1, bottom - 1}, brush_.Color);
    }
    // The pen is centred on the outline through the first and last pixel of each side, so
    // a wide pen reaches half its width outside the rectangle.
    const int w = std::max(pen_.Width, 1);
    const int half = w / 2;
    const int l = left - half;
    const int t = top - half;
    const int r = right - 1 - half + w;
    const int b = bottom - 1 - half + w;
    Fill({l, t, r, t + w}, pen_.Color);
    Fill({l, b - w, r, b}, pen_.Color);
    Fill({l, t + w, l + w, b - w}, pen_.Color);
    Fill({r - w, t + w, r, b - w}, pen_.Color);
    target_->Changed();
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    StretchDraw(Bounds(x, y, bitmap.Width(), bitmap.Height()), bitmap);
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& bitmap) {
    if (!target_ || bitmap.Empty() || dest.IsEmpty()) {
        return;
    }
    // Drawing a picture onto itself must read the pixels as they were before.
    std::optional<TBitmap> copy;
    const TBitmap* src = &bitmap;
    if (src == target_) {
        src = &copy.emplace(bitmap);
    }
    PixelSource source{nullptr, src->Width(), src->Height(), std::size_t(src->Width()),
                       std::nullopt};
    if (src->Transparent()) {
        source.key = TBitmap::ToPixel(src->TransparentColor());
    }
    if (src->IndexLine(0) != nullptr) {
        source.indexed = src;
        if (source.key) {
            for (std::size_t i = 0; i < 256; ++i) {
                const bool isKey = (src->Palette()[i] & kRgbMask) == *source.key;
                source.keepMask[i] = isKey ? ~std::uint32_t{0} : 0;
            }
        }
    } else {
        source.pixels = src->ScanLine(0);
    }
    Blit(*target_, dest.Offset(origin_.x, origin_.y), TargetClip(), source);
    target_->Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
    if (!target_ || dest.IsEmpty() || sourceRect.IsEmpty()) {
        return;
    }
    // The source rectangle is read into a buffer first, as source and target may be the
    // same picture; parts of it outside the source read as black.
    const TRect from = sourceRect.Offset(source.origin_.x, source.origin_.y);
    const int w = from.Width();
    const int h = from.Height();
    std::vector<std::uint32_t> buffer(std::size_t(w) * std::size_t(h), 0);
    if (source.target_) {
        const TBitmap& s = *source.target_;
        const TRect readable = Overlap(from, {0, 0, s.Width(), s.Height()});
        for (int y = readable.top; y < readable.bottom; ++y) {
            std::copy_n(s.ScanLine(y) + readable.left, readable.Width(),
                        buffer.begin() + std::ptrdiff_t(y - from.top) * w +
                            (readable.left - from.left));
        }
    }
    Blit(*target_, dest.Offset(origin_.x, origin_.y), TargetClip(),
         {buffer.data(), w, h, std::size_t(w), std::nullopt});
    target_->Changed();
}

bool TCanvas::OpaqueText() const {
    return !bkTransparent_ && brush_.Style == TBrushStyle::bsSolid;
}

void TCanvas::DrawLine(const std::u16string& text, TPoint at, const TRect& targetClip,
                       Underline underline) {
    if (OpaqueText()) {
        const TSize extent = MeasureText(font_, text);
        const TRect back = Overlap(Bounds(at.x, at.y, extent.cx, extent.cy), targetClip);
        if (!back.IsEmpty()) {
            Fill(back, brush_.Color);
        }
    }
    RenderText(*target_, at, targetClip, font_, text, underline);
}

void TCanvas::TextOut(int x, int y, const std::u16string& text) {
    if (!target_) {
        return;
    }
    DrawLine(text, {x + origin_.x, y + origin_.y}, TargetClip(), {});
    target_->Changed();
}

int TCanvas::TextWidth(const std::u16string& text) {
    return MeasureText(font_, text).cx;
}

int TCanvas::TextHeight(const std::u16string& text) {
    return MeasureText(font_, text).cy;
}

TSize TCanvas::TextExtent(const std::u16string& text) {
    return MeasureText(font_, text);
}

void TCanvas::DrawText(const std::u16string& text, const TRect& r, unsigned flags) {
    if (!target_) {
        return;
    }
    const PrefixedText prefixed = StripPrefixes(text, (flags & DT_NOPREFIX) == 0);
    const TRect clip = Overlap(TargetClip(), r.Offset(origin_.x, origin_.y));
    const int lineHeight = FontMetrics(font_).height;
    TPoint at{r.left + origin_.x, r.top + origin_.y};
    for (const TextLine& line : SplitLines(prefixed.shown, (flags & DT_SINGLELINE) != 0)) {
        Underline underline;
        const std::size_t u = prefixed.underlined;
        if (u != std::u16string::npos && u >= line.start && u < line.start + line.text.size()) {
            underline = {u - line.start, CharLength(prefixed.shown, u)};
        }
        if (!clip.IsEmpty()) {
            DrawLine(line.text, at, clip, underline);
        }
        at.y += lineHeight;
    }
    target_->Changed();
}

TRect TCanvas::CalcDrawTextRect(const std::u16string& text, const TRect& r, unsigned flags) {
    const PrefixedText prefixed = StripPrefixes(text, (flags & DT_NOPREFIX) == 0);
    const std::vector<TextLine> lines = SplitLines(prefixed.shown, (flags & DT_SINGLELINE) != 0);
    int width = 0;
    for (const TextLine& line : lines) {
        width = std::max(width, MeasureText(font_, line.text).cx);
    }
    return {r.left, r.top, r.left + width, r.top + FontMetrics(font_).height * int(lines.size())};
}

TColor TCanvas::Pixel(int x, int y) const {
    const TPoint p{x + origin_.x, y + origin_.y};
    if (!TargetClip().Contains(p)) {
        return clInvalid;
    }
    return target_->Pixel(p.x, p.y);
}

void TCanvas::SetPixel(int x, int y, TColor c) {
    const TPoint p{x + origin_.x, y + origin_.y};
    if (!TargetClip().Contains(p)) {
        return;
    }
    target_->ScanLine(p.y)[p.x] = TBitmap::ToPixel(c);
    target_->Changed();
}

} // namespace ui
