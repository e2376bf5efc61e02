#include "platform/sdl/WindowHints.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <cstdlib>

namespace ui::sdl {

namespace {

HWND HandleOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return window != nullptr && SDL_GetWindowWMInfo(window, &info) &&
                   info.subsystem == SDL_SYSWM_WINDOWS
               ? info.info.win.window
               : nullptr;
}

} // namespace

void SetTransientFor(SDL_Window* window, SDL_Window* owner) {
    // The owner of a top-level window is set through its parent slot, as Windows documents
    // it: an owned window stays above its owner and goes with it when it is minimised.
    HWND self = HandleOf(window);
    HWND above = HandleOf(owner);
    if (self != nullptr && above != nullptr) {
        ::SetWindowLongPtrW(self, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(above));
    }
}

// Not an X11 window.
std::optional<X11Window> X11WindowOf(SDL_Window*) {
    return std::nullopt;
}

// SDL's borderless window has no frame on Windows from its creation.
void SetBorderless(SDL_Window*) {}

// Windows shows a window's icon at 32 pixels (the title and task bars scale that one): the
// image nearest that size is set.
void SetIcon(SDL_Window* window, const std::vector<long>& netWmIcon) {
    constexpr long kShownSize = 32;
    std::size_t best = netWmIcon.size();
    for (std::size_t at = 0; at + 2 <= netWmIcon.size();
         at += 2 + std::size_t(netWmIcon[at]) * std::size_t(netWmIcon[at + 1])) {
        if (best == netWmIcon.size() ||
            std::abs(netWmIcon[at] - kShownSize) < std::abs(netWmIcon[best] - kShownSize)) {
            best = at;
        }
    }
    if (window == nullptr || best == netWmIcon.size()) {
        return;
    }
    const int w = int(netWmIcon[best]);
    const int h = int(netWmIcon[best + 1]);
    if (best + 2 + std::size_t(w) * std::size_t(h) > netWmIcon.size()) {
        return;
    }
    // A long is 32 bits on Windows: the pixels lie in the list as ARGB words.
    std::vector<std::uint32_t> argb(netWmIcon.begin() + std::ptrdiff_t(best + 2),
                                    netWmIcon.begin() + std::ptrdiff_t(best + 2 + w * h));
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

// Windows keeps one title, in UTF-16, which SDL sets from the UTF-8 text.
void SetLegacyTitle(SDL_Window*, const std::string&) {}

} // namespace ui::sdl
