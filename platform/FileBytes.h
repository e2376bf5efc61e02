#pragma once
// Reading whole files that other users or programs may have put in our way: only regular
// files, never blocking on a FIFO or device, never more than a caller's bound in memory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

enum class ReadStatus { Ok, Missing, TooLarge, Unreadable };

struct FileBytes {
    ReadStatus status = ReadStatus::Missing;
    std::vector<std::uint8_t> data;
    unsigned mode = 0; // permission bits of the file when it was read
};

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes);

} // namespace ui
