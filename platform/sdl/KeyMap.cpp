/*
 * Two stateless lookups on an SDL key code. VirtualKey maps consecutive runs of codes by their
 * offset first and leaves single keys to a switch; ControlChar is a switch alone. In both, 0 means
 * no match.
 */
#include "platform/sdl/KeyMap.h"

#include <SDL.h>

namespace ui::sdl {

std::uint16_t VirtualKey(std::int32_t k) {
    // SDL letter codes are the lowercase characters, the results uppercase: SDLK_c lies 2 past
    // SDLK_a and gives 'C'.
    if (k >= SDLK_a && k <= SDLK_z) {
        return std::uint16_t('A' + (k - SDLK_a));
    }
    if (k >= SDLK_0 && k <= SDLK_9) {
        return std::uint16_t('0' + (k - SDLK_0));
    }
    // SDLK_F5 lies 4 past SDLK_F1 and gives 0x74. SDL's codes for F13 and up do not follow F12, so
    // they end as 0.
    if (k >= SDLK_F1 && k <= SDLK_F12) {
        return std::uint16_t(0x70 + (k - SDLK_F1));
    }
    // SDL places keypad 0 after keypad 9, so it cannot join this run and has its own case below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) {
        return std::uint16_t(0x61 + (k - SDLK_KP_1));
    }
    switch (k) {
    case SDLK_BACKSPACE:
        return 0x08;
    case SDLK_TAB:
        return 0x09;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 0x0D;
    // Left and right modifiers share one code, so the side is lost here.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return 0x10;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return 0x11;
    case SDLK_LALT:
    case SDLK_RALT:
        return 0x12;
    case SDLK_PAUSE:
        return 0x13;
    case SDLK_CAPSLOCK:
        return 0x14;
    case SDLK_ESCAPE:
        return 0x1B;
    case SDLK_SPACE:
        return 0x20;
    case SDLK_PAGEUP:
        return 0x21;
    case SDLK_PAGEDOWN:
        return 0x22;
    case SDLK_END:
        return 0x23;
    case SDLK_HOME:
        return 0x24;
    case SDLK_LEFT:
        return 0x25;
    case SDLK_UP:
        return 0x26;
    case SDLK_RIGHT:
        return 0x27;
    case SDLK_DOWN:
        return 0x28;
    case SDLK_INSERT:
        return 0x2D;
    case SDLK_DELETE:
    // The keypad's period key always counts as Delete, since Num Lock is not looked at.
    case SDLK_KP_PERIOD:
        return 0x2E;
    case SDLK_KP_0:
        return 0x60;
    case SDLK_KP_MULTIPLY:
        return 0x6A;
    case SDLK_KP_PLUS:
        return 0x6B;
    case SDLK_KP_MINUS:
        return 0x6D;
    case SDLK_KP_DIVIDE:
        return 0x6F;
    default:
        return 0;
    }
}

char16_t ControlChar(std::int32_t k) {
    switch (k) {
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_ESCAPE:
        return 27;
    default:
        return 0;
    }
}

} // namespace ui::sdl
