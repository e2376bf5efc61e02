#pragma once
// Named resources embedded into the program: bitmaps (complete BMP files), WAVE sounds,
// cursors (.cur files), icons (.ico files) and data blocks. Names compare without regard
// to case; a failed lookup yields an empty span.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace ui {

enum class ResourceType { Bitmap, Wave, Cursor, Icon, Data };

struct ResourceEntry {
    const char* name; // upper case
    ResourceType type;
    const std::uint8_t* data;
    std::size_t size;
};

// The table lookups use; the program installs the embedded one, tests install fixtures.
void SetResourceTable(std::span<const ResourceEntry> table);
std::span<const std::uint8_t> FindResource(std::string_view name, ResourceType type);

} // namespace ui
