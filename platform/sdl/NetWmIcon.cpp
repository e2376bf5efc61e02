// Built the same on both systems: Windows picks one image out of the same list.

#include "platform/sdl/WindowHints.h"

#include <algorithm>

namespace ui::sdl {

std::vector<long> NetWmIcon(const std::vector<CursorFrame>& images) {
    std::vector<long> items;
    for (const CursorFrame& f : images) {
        const std::size_t pixels =
            std::size_t(std::max(f.width, 0)) * std::size_t(std::max(f.height, 0));
        if (pixels == 0 || f.argb.size() < pixels) {
            continue;
        }
        items.push_back(f.width);
        items.push_back(f.height);
        items.insert(items.end(), f.argb.begin(), f.argb.begin() + std::ptrdiff_t(pixels));
    }
    return items;
}

} // namespace ui::sdl
