/*
 * Picks a whole-number scale and enlarges 32-bit pixels by it. ChooseScale limits what AskedScale
 * parses to what the screen holds; ScaledPixels wraps CopyScaled for tightly packed pictures.
 */
#include "platform/sdl/Scale.h"

#include <algorithm>
#include <cstring>

namespace ui::sdl {

int AskedScale(std::string_view setting) {
    // The one-character test turns "12" into 0, and works only while kMaxScale is a single digit.
    if (setting.size() == 1 && setting[0] >= '1' && setting[0] <= '0' + kMaxScale) {
        return setting[0] - '0';
    }
    return 0;
}

int ChooseScale(std::string_view setting, TSize screen, TSize window) {
    const int asked = AskedScale(setting);
    // Without a window size there is nothing to divide by, so the setting alone decides, with 0
    // becoming 1.
    if (window.cx <= 0 || window.cy <= 0) {
        return std::max(asked, 1);
    }
    // A 1920 × 1080 screen and a 640 × 480 window give min(3, 2) = 2, even if 3 is asked for. A
    // window larger than the screen gives 0, which the clamp raises to 1.
    const int fits = std::min(screen.cx / window.cx, screen.cy / window.cy);
    return std::clamp(std::min(fits, asked > 0 ? asked : kMaxScale), 1, kMaxScale);
}

void CopyScaled(const std::uint8_t* source, int sourcePitch, int w, int h, std::uint8_t* target,
                int targetPitch, int scale) {
    const std::size_t rowBytes = std::size_t(w) * std::size_t(scale) * 4;
    for (int y = 0; y < h; ++y) {
        const auto* from =
            reinterpret_cast<const std::uint32_t*>(source + std::ptrdiff_t(y) * sourcePitch);
        std::uint8_t* first = target + std::ptrdiff_t(y) * scale * targetPitch;
        auto* to = reinterpret_cast<std::uint32_t*>(first);
        if (scale == 2) {
            for (int x = 0; x < w; ++x) {
                to[2 * x] = from[x];
                to[2 * x + 1] = from[x];
            }
        } else {
            for (int x = 0; x < w; ++x) {
                std::fill_n(to + std::ptrdiff_t(x) * scale, scale, from[x]);
            }
        }
        // Only a block's first row is built pixel by pixel; the rest are copies of it. Copying
        // rowBytes rather than the pitch leaves any padding untouched.
        for (int copy = 1; copy < scale; ++copy) {
            std::memcpy(first + std::ptrdiff_t(copy) * targetPitch, first, rowBytes);
        }
    }
}

std::vector<std::uint32_t> ScaledPixels(const std::vector<std::uint32_t>& pixels, int w, int h,
                                        int scale) {
    if (pixels.size() < std::size_t(w) * std::size_t(h)) {
        return {};
    }
    if (scale == 1) {
        return pixels;
    }
    // Both sides grow by the scale, so scale 3 needs 9 times the pixels.
    std::vector<std::uint32_t> out(std::size_t(w) * std::size_t(h) * std::size_t(scale * scale));
    CopyScaled(reinterpret_cast<const std::uint8_t*>(pixels.data()), w * 4, w, h,
               reinterpret_cast<std::uint8_t*>(out.data()), w * scale * 4, scale);
    return out;
}

} // namespace ui::sdl
