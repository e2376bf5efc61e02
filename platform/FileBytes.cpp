#include "FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    FileBytes result;
    // O_NONBLOCK: opening a FIFO planted under the file's name must not hang the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.status =
            errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.status = ReadStatus::Unreadable;
        return result;
    }
    result.mode = st.st_mode & 07777;
    // The size from fstat is only a hint (the file may grow meanwhile): the loop enforces
    // the bound on what is actually read.
    const std::size_t hint =
        std::size_t(st.st_size) < maxBytes ? std::size_t(st.st_size) : maxBytes;
    result.data.reserve(hint + 1);
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            result.data.clear();
            result.status = ReadStatus::Unreadable;
            return result;
        }
        if (n == 0) {
            break;
        }
        if (result.data.size() + std::size_t(n) > maxBytes) {
            ::close(fd);
            result.data.clear();
            result.status = ReadStatus::TooLarge;
            return result;
        }
        result.data.insert(result.data.end(), chunk, chunk + n);
    }
    ::close(fd);
    result.status = ReadStatus::Ok;
    return result;
}

} // namespace ui
