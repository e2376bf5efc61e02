// Windows has no X server. The backend's X11 parts answer as they do on a display they
// cannot open: no link, no server clock, no frames put past SDL (SDL's window surface takes
// them), no map to wait for.

#include "platform/sdl/X11Clock.h"
#include "platform/sdl/X11Frames.h"
#include "platform/sdl/X11Link.h"
#include "platform/sdl/X11Map.h"
#include "platform/sdl/X11Position.h"
#include "platform/sdl/X11Windows.h"

namespace ui::x11 {

Link::Link() = default;

Link::~Link() = default;

std::optional<PointerState> Link::Pointer() const {
    return std::nullopt;
}

std::string Link::DisplayName() const {
    return {};
}

_XDisplay* Link::XDisplay() const {
    return nullptr;
}

std::string NormalDisplayName(const std::string& name) {
    return name;
}

void InstallErrorHandlers() {}

ServerClock::ServerClock(const Link& link) : link_(link) {}

ServerClock::~ServerClock() = default;

std::optional<std::uint32_t> ServerClock::SyncStamped() {
    return std::nullopt;
}

std::unique_ptr<SegmentAhead> SegmentAhead::Make(std::size_t) {
    return nullptr;
}

SegmentAhead::~SegmentAhead() = default;

std::shared_ptr<SharedFrames> SharedFrames::Open(const Link&) {
    return nullptr;
}

void SharedFrames::Reserve(std::unique_ptr<SegmentAhead>) {}

void* SharedFrames::Allocate(std::size_t) {
    return nullptr;
}

bool SharedFrames::Release(void*) noexcept {
    return false;
}

const SharedSegment* SharedFrames::Holding(const void*) const {
    return nullptr;
}

void SharedFrames::Disconnect() noexcept {}

std::optional<FrameTarget> FrameTarget::Open(const Link&, unsigned long, int) {
    return std::nullopt;
}

FrameTarget::FrameTarget(FrameTarget&& other) noexcept
    : display_(other.display_), window_(other.window_), gc_(other.gc_), scale_(other.scale_),
      picture_(other.picture_) {}

FrameTarget::~FrameTarget() = default;

void FrameTarget::Put(const std::uint32_t*, int, int, int, TRect, const SharedFrames*) {}

bool MapAndWait(const Link&, unsigned long, std::chrono::milliseconds) {
    return true;
}

// The logon session has one desktop: every copy of it runs on the same one.
void MarkDisplay(const Link&) {}

bool DisplayMarked(const Link&) {
    return true;
}

} // namespace ui::x11

namespace ui::sdl {

std::optional<TPoint> ServerPosition(SDL_Window*) {
    return std::nullopt;
}

} // namespace ui::sdl
