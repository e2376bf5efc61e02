#include "platform/files/SafeFile.h"

#include "platform/files/win32/WinPaths.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <utility>

namespace ui {

namespace {

// A writer needs milliseconds; a file untouched for this long is not being written any more.
constexpr ULONGLONG kAbandonedAfterMs = 60'000;

// Writers that get on stretch a wait; its end comes after this many deadlines at most.
constexpr long long kLongestWaitInDeadlines = 10;

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Which file the guarded name holds now (0: none). Each write puts a new file there, so a
// change means a writer holding the lock got on rather than hung.
std::uint64_t FileNow(const std::string& path) {
    HANDLE file = ::CreateFileW(win32::Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
    return known ? (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow : 0;
}

// Opens the lock file, creating it with the protection of `mode` when it is missing. It is
// shared for reading and writing but never for deleting, so it cannot be swapped while
// someone holds it. A link or anything but a plain file in its place is not used.
HANDLE OpenLockFile(const std::string& path, unsigned mode) {
    const std::wstring wide = win32::Wide(path);
    constexpr DWORD kAccess = GENERIC_READ | GENERIC_WRITE;
    constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
    constexpr DWORD kFlags = FILE_FLAG_OPEN_REPARSE_POINT;
    for (int attempt = 0; attempt < 8; ++attempt) {
        HANDLE file =
            ::CreateFileW(wide.c_str(), kAccess, kShare, nullptr, OPEN_EXISTING, kFlags, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
            win32::FileSecurity security(mode);
            if (security.Attributes() == nullptr) {
                return INVALID_HANDLE_VALUE;
            }
            file = ::CreateFileW(wide.c_str(), kAccess, kShare, security.Attributes(), CREATE_NEW,
                                 kFlags | FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_EXISTS) {
                continue;
            }
        }
        if (file == INVALID_HANDLE_VALUE) {
            return file;
        }
        if (!win32::IsPlainFile(file)) {
            ::CloseHandle(file);
            return INVALID_HANDLE_VALUE;
        }
        return file;
    }
    return INVALID_HANDLE_VALUE;
}

// Tries for the lock every few milliseconds until the deadline, which moves on while the
// progress value keeps changing. (The system's queued wait for a lock, cancelled at a deadline,
// is not kept to by Wine, where these services are tested.)
bool LockBefore(HANDLE file, long long deadline, int deadlineMs,
                const std::function<std::uint64_t()>& progress) {
    constexpr DWORD kRetryMs = 10;
    std::uint64_t seen = progress();
    // Code in a holder's process can keep the file changing without letting go: however busy
    // it seems, the wait ends at this many deadlines.
    const long long last = NowMs() + kLongestWaitInDeadlines * deadlineMs;
    for (;;) {
        OVERLAPPED range{};
        if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                         &range)) {
            return true;
        }
        if (::GetLastError() != ERROR_LOCK_VIOLATION) {
            return false;
        }
        if (NowMs() >= deadline) {
            const std::uint64_t now = progress();
            if (now == seen || NowMs() >= last) {
                return false;
            }
            seen = now;
            deadline = std::min(NowMs() + deadlineMs, last);
        }
        ::Sleep(kRetryMs);
    }
}

std::string::size_type LastSeparator(const std::string& path) {
    return path.find_last_of("/\\");
}

std::string BaseOf(const std::string& path) {
    return path.substr(FolderOf(path).size());
}

std::string TempPrefix(const std::string& target) {
    std::string prefix = ".";
    prefix.append(BaseOf(target)).append(".tmp-");
    return prefix;
}

} // namespace

bool LockWithDeadline(int fd, const std::function<std::uint64_t()>& progress, int deadlineMs) {
    return LockBefore(win32::IntToHandle(fd), NowMs() + deadlineMs, deadlineMs, progress);
}

std::string FolderOf(const std::string& path) {
    const auto separator = LastSeparator(path);
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

FileLock::FileLock(const std::string& lockPath, unsigned mode, const std::string& guarded,
                   int deadlineMs) {
    HANDLE file = OpenLockFile(lockPath, mode);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    if (!LockBefore(file, NowMs() + deadlineMs, deadlineMs,
                    [&guarded] { return FileNow(guarded); })) {
        ::CloseHandle(file);
        return;
    }
    fd_ = win32::HandleToInt(file);
}

FileLock::~FileLock() {
    // Closing the handle releases the lock.
    if (fd_ >= 0) {
        ::CloseHandle(win32::IntToHandle(fd_));
    }
}

TempFile::TempFile(int fd, std::string path, std::string target)
    : fd_(fd), path_(std::move(path)), target_(std::move(target)) {}

TempFile::TempFile(TempFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::exchange(other.path_, {})),
      target_(std::move(other.target_)) {}

TempFile::~TempFile() {
    if (fd_ >= 0) {
        HANDLE file = win32::IntToHandle(fd_);
        // Still ours and unrenamed: it goes when the handle closes.
        FILE_DISPOSITION_INFO dispose{TRUE};
        ::SetFileInformationByHandle(file, FileDispositionInfo, &dispose, sizeof dispose);
        ::CloseHandle(file);
    }
}

std::optional<TempFile> TempFile::Create(const std::string& target, unsigned mode) {
    win32::FileSecurity security(mode);
    if (security.Attributes() == nullptr) {
        return std::nullopt;
    }
    std::random_device rd;
    const std::string stem = FolderOf(target) + TempPrefix(target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[20];
        std::snprintf(suffix, sizeof suffix, "%08x%08x", rd(), rd());
        std::string path = stem + suffix;
        // Not shared with anyone while it exists: a clean-up cannot remove it, and nobody
        // writes into it. CREATE_NEW never opens what is already there, a link included.
        HANDLE file = ::CreateFileW(win32::Wide(path).c_str(), GENERIC_WRITE | DELETE, 0,
                                    security.Attributes(), CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_EXISTS) {
            continue;
        }
        if (file == INVALID_HANDLE_VALUE) {
            return std::nullopt;
        }
        return TempFile(win32::HandleToInt(file), std::move(path), target);
    }
    return std::nullopt;
}

bool TempFile::Commit(std::string_view text) {
    HANDLE file = win32::IntToHandle(fd_);
    if (!win32::WriteAll(file, text) || !::FlushFileBuffers(file) ||
        !win32::RenameOnto(file, win32::Wide(target_))) {
        return false; // the destructor removes the temporary file
    }
    ::CloseHandle(file);
    fd_ = -1;
    path_.clear();
    return true;
}

void RemoveAbandonedTemps(const std::string& target) {
    const std::string folder = FolderOf(target);
    WIN32_FIND_DATAW found{};
    HANDLE search =
        ::FindFirstFileW(win32::Wide(folder + TempPrefix(target) + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    const auto ms = [](FILETIME t) {
        return ((ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10'000;
    };
    do {
        const bool plain = (found.dwFileAttributes &
                            (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0;
        // A writer still holding its file shares no deletion: removing it fails then.
        if (plain && ms(now) >= ms(found.ftLastWriteTime) + kAbandonedAfterMs) {
            ::DeleteFileW((win32::Wide(folder) + found.cFileName).c_str());
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

} // namespace ui
