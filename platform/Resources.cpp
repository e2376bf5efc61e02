/*
 * Finds embedded resources by type and name with a linear scan of one installed table. The table
 * is held as a span, so the array given to SetResourceTable must outlive the lookups. Until one is
 * installed, lookups yield an empty span.
 */
#include "Resources.h"

namespace ui {

namespace {

// The installed table; a span, because the entries are the program's own constant data.
std::span<const ResourceEntry>& Table() {
    static std::span<const ResourceEntry> table;
    return table;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

bool SameName(std::string_view stored, std::string_view asked) {
    if (stored.size() != asked.size()) {
        return false;
    }
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (Upper(stored[i]) != Upper(asked[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

void SetResourceTable(std::span<const ResourceEntry> table) {
    Table() = table;
}

std::span<const std::uint8_t> FindResource(std::string_view name, ResourceType type) {
    for (const ResourceEntry& e : Table()) {
        // Entries with a null name or data are passed over; among duplicates the first wins.
        if (e.type == type && e.name && e.data && SameName(e.name, name)) {
            return {e.data, e.size};
        }
    }
    return {};
}

} // namespace ui
