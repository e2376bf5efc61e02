#pragma once
// Translation of SDL key codes to the virtual key codes the forms handle. Key codes follow
// the keyboard layout, as virtual keys do, so a German "Z" key gives 'Z'.

#include <cstdint>

namespace ui::sdl {

// The virtual key for an SDL key code; 0 for keys the program has no code for.
std::uint16_t VirtualKey(std::int32_t sdlKeycode);

// The character a key types besides text input (Enter, Escape, Backspace, Tab), as the
// forms expect a key-press for them; 0 for other keys.
char16_t ControlChar(std::int32_t sdlKeycode);

} // namespace ui::sdl
