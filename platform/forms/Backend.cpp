#include "platform/forms/Backend.h"

namespace ui {

std::uint32_t Wave::DurationMs() const {
    const std::uint64_t bytesPerSecond = std::uint64_t(rate > 0 ? rate : 0) *
                                         std::uint64_t(bits > 0 ? bits / 8 : 0) *
                                         std::uint64_t(channels > 0 ? channels : 0);
    if (bytesPerSecond == 0) {
        return 0;
    }
    // Rounded up, so that a synchronous sound never returns before its last sample.
    return std::uint32_t((std::uint64_t(data.size()) * 1000 + bytesPerSecond - 1) / bytesPerSecond);
}

} // namespace ui
