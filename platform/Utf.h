#pragma once
// Conversion between the UTF-16 text of the layer and the UTF-8 of files, paths and fonts.
// Invalid input never fails: unpaired surrogates and bad UTF-8 bytes become U+FFFD.

#include <string>
#include <string_view>

namespace ui {

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

} // namespace ui
