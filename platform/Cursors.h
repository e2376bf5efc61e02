#pragma once
// Cursors from cursor resources (.cur) and from animated-cursor files (RIFF "ACON").
// Damaged or hostile input yields a null handle, never a crash or a huge allocation.

#include "Backend.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ui {

CursorHandle LoadCursor(std::string_view resourceName);
CursorHandle LoadCursorFromFile(const std::string& path); // .cur or .ani
CursorHandle ParseCursorFile(std::span<const std::uint8_t> file);
CursorHandle ParseAniFile(std::span<const std::uint8_t> file);

} // namespace ui
