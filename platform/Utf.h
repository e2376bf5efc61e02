#pragma once
// Conversion between the UTF-16 text of the layer and the UTF-8 of files, paths and fonts.
// Invalid input never fails: unpaired surrogates and bad UTF-8 bytes become U+FFFD.

#include <string>
#include <string_view>

namespace ui {

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(std::string_view text);
// Windows-1252, the code page Windows programs write their files in. Its five unassigned bytes
// map to the C1 controls of the same value, as Windows' own conversion does.
std::u16string FromWindows1252(std::string_view text);

} // namespace ui
