#include "WindowHints.h"

#include <SDL.h>
#include <SDL_syswm.h>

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

// Windows keeps one title, in UTF-16, which SDL sets from the UTF-8 text.
void SetLegacyTitle(SDL_Window*, const std::string&) {}

} // namespace ui::sdl
