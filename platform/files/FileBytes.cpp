#include "platform/files/FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

FileBytes Failed(ReadStatus status) {
    FileBytes result;
    result.status = status;
    return result;
}

// From the file's start, whatever its offset: a descriptor held open is read many times.
FileBytes ReadOpen(int fd, std::size_t maxBytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return Failed(ReadStatus::Unreadable);
    }
    if (std::uint64_t(st.st_size) > maxBytes) {
        return Failed(ReadStatus::TooLarge);
    }
    FileBytes result;
    // The size from fstat is only a hint (the file may grow meanwhile): the loop enforces
    // the bound on what is actually read.
    result.data.reserve(std::size_t(st.st_size) + 1);
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::pread(fd, chunk, sizeof chunk, off_t(result.data.size()));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return Failed(ReadStatus::Unreadable);
        }
        if (n == 0) {
            break;
        }
        if (result.data.size() + std::size_t(n) > maxBytes) {
            return Failed(ReadStatus::TooLarge);
        }
        result.data.insert(result.data.end(), chunk, chunk + n);
    }
    result.status = ReadStatus::Ok;
    return result;
}

} // namespace

FileBytes ReadOpenFile(int fd, std::size_t maxBytes) {
    return ReadOpen(fd, maxBytes);
}

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes, Links links) {
    // O_NONBLOCK: opening a FIFO planted under the file's name must not hang the program.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY |
                      (links == Links::NotFollowed ? O_NOFOLLOW : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        return Failed(errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing
                                                          : ReadStatus::Unreadable);
    }
    FileBytes result = ReadOpen(fd, maxBytes);
    ::close(fd);
    return result;
}

} // namespace ui
