#pragma once
// Cursors from cursor resources (.cur) and from animated-cursor files (RIFF "ACON"), and the
// images of an icon (.ico). Damaged or hostile input yields a null handle or no image, never
// a crash or a huge allocation.

#include "platform/forms/Backend.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

CursorHandle LoadCursor(std::string_view resourceName);
CursorHandle LoadCursorFromFile(const std::string& path); // .cur or .ani
CursorHandle ParseCursorFile(std::span<const std::uint8_t> file);
CursorHandle ParseAniFile(std::span<const std::uint8_t> file);
// Every image of an icon file that decodes, in the file's order.
std::vector<CursorFrame> ParseIconImages(std::span<const std::uint8_t> file);

} // namespace ui
