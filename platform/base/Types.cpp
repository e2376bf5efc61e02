/*
 * Intersects and joins rectangles; an empty result is always the all-zero TRect.
 */
#include "platform/base/Types.h"

#include <algorithm>

namespace ui {

TRect TRect::Intersect(const TRect& o) const {
    TRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
    // Rectangles that lie apart give crossed edges, such as left 10 and right 5; these become
    // zeros, so empty results compare equal.
    return r.IsEmpty() ? TRect{} : r;
}

TRect TRect::Union(const TRect& o) const {
    if (IsEmpty()) {
        return o.IsEmpty() ? TRect{} : o;
    }
    if (o.IsEmpty()) {
        return *this;
    }
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
}

} // namespace ui
