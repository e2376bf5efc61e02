// The floor the game is measured against: the least an SDL2 program can do to show a window
// of the game's size. It opens a 1152 x 677 borderless window with the same framebuffer hint
// the game sets, presents one frame and then only waits for events, putting the frame back
// when the window system asks. The measuring scripts run it beside the game.
// SKV_FLOOR_SCALE=2 or 3 makes the window that many times as wide and high, the size the game
// shows itself at on a large screen: what filling such a window costs any program.
//
//   skv_floor

#include <SDL.h>
#include <cstdlib>

namespace {

constexpr int kWidth = 1152;
constexpr int kHeight = 677;

int scale() {
    const char* text = std::getenv("SKV_FLOOR_SCALE");
    const int n = text != nullptr ? std::atoi(text) : 1;
    return n >= 1 && n <= 4 ? n : 1;
}

void present(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        return;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x40, 0x60, 0x90));
    SDL_UpdateWindowSurface(window);
}

} // namespace

int main(int, char**) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, kWidth * scale(), kHeight * scale(),
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    if (window == nullptr) {
        SDL_Quit();
        return 1;
    }
    SDL_ShowWindow(window);
    present(window);
    SDL_Event e;
    while (SDL_WaitEvent(&e) != 0) {
        if (e.type == SDL_QUIT) {
            break;
        }
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_UpdateWindowSurface(window);
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
