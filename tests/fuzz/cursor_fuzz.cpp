// The cursor parsers on arbitrary bytes: a cursor is either null or well formed.

#include "platform/forms/Cursors.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Hands the same bytes to both cursor parsers and aborts on the first broken rule, so that the
// fuzzer records the input as a crash.
void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

void CheckCursor(const ui::CursorHandle& c) {
    if (!c) {
        return;
    }
    // Comes first because the hotspot checks below read frames[0].
    Check(!c->frames.empty());
    for (const ui::CursorFrame& f : c->frames) {
        Check(f.width > 0 && f.height > 0 && f.width <= 256 && f.height <= 256);
        Check(f.argb.size() == std::size_t(f.width) * std::size_t(f.height));
        Check(f.invert.size() == f.argb.size());
    }
    for (const int i : c->sequence) {
        Check(i >= 0 && std::size_t(i) < c->frames.size());
    }
    // Rates belong to playing steps, not to frames: three frames with a sequence of four need four
    // rates, or none at all.
    const std::size_t steps = c->sequence.empty() ? c->frames.size() : c->sequence.size();
    Check(c->rates.empty() || c->rates.size() == steps);
    Check(c->hotspot.x >= 0 && c->hotspot.x < c->frames[0].width);
    Check(c->hotspot.y >= 0 && c->hotspot.y < c->frames[0].height);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    CheckCursor(ui::ParseCursorFile(file));
    CheckCursor(ui::ParseAniFile(file));
    return 0;
}
