#include "platform/text/SystemFonts.h"

// Windows has no fontconfig to rank its installed faces by family and character: the
// embedded faces are all the program draws with there.

namespace ui {

std::optional<SystemFace> SystemFaceFor(char32_t, GenericFamily, bool, bool) {
    return std::nullopt;
}

} // namespace ui
