#pragma once
// Reading whole files that other users or programs may have put in our way: only regular
// files, never blocking on a FIFO or device, never more than a caller's bound in memory, and
// a file larger than the bound is refused before any of it is read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ui {

enum class ReadStatus { Ok, Missing, TooLarge, Unreadable };

// The game's own files are never read through a link (one planted in a shared folder would
// make us read a file of the attacker's choosing); the user's configuration may be a link.
enum class Links { NotFollowed, Followed };

struct FileBytes {
    ReadStatus status = ReadStatus::Missing;
    std::vector<std::uint8_t> data;
};

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes,
                        Links links = Links::NotFollowed);
// The same for a file held open, read from its start.
FileBytes ReadOpenFile(int fd, std::size_t maxBytes);

} // namespace ui
