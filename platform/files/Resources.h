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
// The embedded one lies in the program's read-only pages, which may be given back (below).
enum class ResourcePages { Kept, MappedFromProgram };
void SetResourceTable(std::span<const ResourceEntry> table,
                      ResourcePages pages = ResourcePages::Kept);
std::span<const std::uint8_t> FindResource(std::string_view name, ResourceType type);

// Lets the kernel drop this process's copy of the whole pages inside a resource that was read
// and will not be read again soon; a later read pages them back in from the program's file.
// Does nothing for a table that is not mapped from the program.
void ReleaseResourcePages(std::span<const std::uint8_t> resource);

} // namespace ui
