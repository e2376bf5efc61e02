#pragma once
// Conversion between the UTF-16 text of the layer and the encodings of files, paths and fonts:
// UTF-8, Windows-1252 and UTF-16 bytes. Invalid input never fails: unpaired surrogates and bad
// UTF-8 bytes become U+FFFD in UTF-8; UTF-16 bytes keep every code unit as it is.

#include <optional>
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
// The Windows-1252 bytes of `text`, the exact inverse of FromWindows1252; nullopt when a
// character has no form there.
std::optional<std::string> ToWindows1252(std::u16string_view text);
// UTF-16 in bytes of either order. An odd last byte is not read.
std::u16string FromUtf16Bytes(std::string_view bytes, bool bigEndian);
std::string ToUtf16Bytes(std::u16string_view text, bool bigEndian);

} // namespace ui
