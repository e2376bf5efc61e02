#pragma once
// Reads the embedded asset files at the byte level, independently of the generator, so the
// tests check the files themselves and not the code that wrote them.

#include "EmbeddedResources.h"
#include "platform/files/Resources.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace assettest {

inline std::uint32_t U16(std::span<const std::uint8_t> d, std::size_t at) {
    return at + 2 <= d.size() ? std::uint32_t(d[at] | d[at + 1] << 8) : 0xFFFFFFFFu;
}
inline std::uint32_t U32(std::span<const std::uint8_t> d, std::size_t at) {
    return at + 4 <= d.size() ? U16(d, at) | U16(d, at + 2) << 16 : 0xFFFFFFFFu;
}
inline bool Tag(std::span<const std::uint8_t> d, std::size_t at, std::string_view tag) {
    return at + tag.size() <= d.size() &&
           std::string_view(reinterpret_cast<const char*>(d.data()) + at, tag.size()) == tag;
}

inline std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    return out;
}

// The program's table, installed once for every test of this program.
inline void InstallTable() {
    ui::SetResourceTable(EmbeddedResources());
}

} // namespace assettest
