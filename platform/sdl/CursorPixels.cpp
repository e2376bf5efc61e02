/*
 * Builds the result in two stages: the frame's colours are copied into a fresh buffer, then one
 * pass repaints it in place. The neighbour test reads the frame's invert flags and not the buffer,
 * so pixels already repainted cannot spread the outline further. A frame without area gives an
 * empty vector.
 */
#include "platform/sdl/CursorPixels.h"

#include <cstddef>

namespace ui::sdl {

namespace {
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
} // namespace

std::vector<std::uint32_t> VisibleCursorPixels(const CursorFrame& frame) {
    const int w = frame.width;
    const int h = frame.height;
    if (w <= 0 || h <= 0) {
        return {};
    }
    const std::size_t n = std::size_t(w) * std::size_t(h);
    std::vector<std::uint32_t> out(n, 0);
    // If argb is short, the remaining pixels stay 0, which is transparent, so they can still
    // become outline.
    for (std::size_t i = 0; i < n && i < frame.argb.size(); ++i) {
        out[i] = frame.argb[i];
    }
    // Coordinates outside the frame count as not inverting, so the search around an edge pixel
    // needs no special case.
    auto inverts = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) {
            return false;
        }
        const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
        return i < frame.invert.size() && frame.invert[i];
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            if (inverts(x, y)) {
                out[i] = kBlack;
                continue;
            }
            // Only see-through pixels become outline: the cursor's own colours stay.
            if ((out[i] >> 24) != 0) {
                continue;
            }
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy) {
                for (int dx = -1; dx <= 1 && !touches; ++dx) {
                    touches = inverts(x + dx, y + dy);
                }
            }
            if (touches) {
                out[i] = kWhite;
            }
        }
    }
    return out;
}

} // namespace ui::sdl
