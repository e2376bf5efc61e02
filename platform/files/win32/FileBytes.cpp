#include "platform/files/FileBytes.h"

#include "platform/files/win32/WinPaths.h"

namespace ui {

namespace {

FileBytes Failed(ReadStatus status) {
    FileBytes result;
    result.status = status;
    return result;
}

FileBytes ReadOpen(HANDLE file, std::size_t maxBytes) {
    LARGE_INTEGER size{};
    if (!win32::IsPlainFile(file) || !::GetFileSizeEx(file, &size)) {
        return Failed(ReadStatus::Unreadable);
    }
    if (std::uint64_t(size.QuadPart) > maxBytes) {
        return Failed(ReadStatus::TooLarge);
    }
    FileBytes result;
    // The size is only a hint (the file may grow meanwhile): the loop enforces the bound.
    result.data.reserve(std::size_t(size.QuadPart) + 1);
    std::uint8_t chunk[65536];
    for (;;) {
        // From the file's start, whatever its position: a file held open is read many times.
        OVERLAPPED at{};
        at.Offset = DWORD(result.data.size() & 0xffffffffu);
        at.OffsetHigh = DWORD(std::uint64_t(result.data.size()) >> 32);
        DWORD n = 0;
        if (!::ReadFile(file, chunk, sizeof chunk, &n, &at)) {
            if (::GetLastError() == ERROR_HANDLE_EOF) {
                break;
            }
            return Failed(ReadStatus::Unreadable);
        }
        if (n == 0) {
            break;
        }
        if (result.data.size() + n > maxBytes) {
            return Failed(ReadStatus::TooLarge);
        }
        result.data.insert(result.data.end(), chunk, chunk + n);
    }
    result.status = ReadStatus::Ok;
    return result;
}

} // namespace

FileBytes ReadOpenFile(int fd, std::size_t maxBytes) {
    return ReadOpen(win32::IntToHandle(fd), maxBytes);
}

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes, Links links) {
    // Writers may replace the file while we read: they get to, and we read the old one whole.
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // Opening the reparse point itself lets IsPlainFile refuse a link planted in its place.
    const DWORD flags =
        FILE_ATTRIBUTE_NORMAL | (links == Links::NotFollowed ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    HANDLE file = ::CreateFileW(win32::Wide(path).c_str(), GENERIC_READ, share, nullptr,
                                OPEN_EXISTING, flags, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return Failed(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                          ? ReadStatus::Missing
                          : ReadStatus::Unreadable);
    }
    FileBytes result = ReadOpen(file, maxBytes);
    ::CloseHandle(file);
    return result;
}

} // namespace ui
