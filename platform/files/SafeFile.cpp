#include "platform/files/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ui {

namespace {

// A writer needs milliseconds; a file untouched for this long is not being written any more.
constexpr long kAbandonedAfterSeconds = 60;

// Writers that get on stretch a wait; its end comes after this many deadlines at most.
constexpr long long kLongestWaitInDeadlines = 10;

long long NowMs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// Blocking in flock keeps the waiters in the kernel's queue (polling would let a busy writer
// starve the others); a timer ends the wait by sending this thread a signal whose handler
// does nothing and does not restart the call.
int WakeSignal() {
    return SIGRTMIN + 4;
}

void InstallWakeHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction sa {};
        sa.sa_handler = [](int) {};
        sigemptyset(&sa.sa_mask);
        ::sigaction(WakeSignal(), &sa, nullptr);
    });
}

// Which file the guarded name holds now (0: none). Each write puts a new file there, so a
// change means a writer holding the lock got on rather than hung; only the game can put a
// file there, while a player can touch the contents or times of a list he owns.
ino_t FileNow(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Takes the lock on fd, waiting until the deadline at most; the deadline moves on while the
// progress value keeps changing, since busy writers are no hung one. Other signals interrupt
// the wait too: their handlers run (SIGTERM's ends the program at once), and the wait goes on.
bool LockBefore(int fd, long long& deadline, int deadlineMs,
                const std::function<std::uint64_t()>& progress) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return true;
    }
    if (errno != EWOULDBLOCK) {
        return false;
    }
    InstallWakeHandler();
    sigevent ev{};
    ev.sigev_notify = SIGEV_THREAD_ID;
    ev.sigev_signo = WakeSignal();
    ev._sigev_un._tid = ::gettid(); // glibc names no field of its own for it
    timer_t timer{};
    if (::timer_create(CLOCK_MONOTONIC, &ev, &timer) != 0) {
        return false;
    }
    bool locked = false;
    std::uint64_t seen = progress();
    // Code in a holder's process can keep the file changing without letting go: however busy
    // it seems, the wait ends at this many deadlines.
    const long long last = NowMs() + kLongestWaitInDeadlines * deadlineMs;
    for (;;) {
        if (deadline - NowMs() <= 0) {
            const std::uint64_t now = progress();
            if (now == seen || NowMs() >= last) {
                break;
            }
            seen = now;
            deadline = std::min(NowMs() + deadlineMs, last);
        }
        const long long left = deadline - NowMs();
        // Repeated, in case one signal comes before the flock below has begun to wait.
        const itimerspec when{{0, 20 * 1000000L}, {left / 1000, (left % 1000) * 1000000L}};
        ::timer_settime(timer, 0, &when, nullptr);
        if (::flock(fd, LOCK_EX) == 0) {
            locked = true;
            break;
        }
        if (errno != EINTR) {
            break;
        }
    }
    ::timer_delete(timer);
    return locked;
}

// Opens the lock file, creating it with exactly `mode` when it is missing. One that is not
// as we make them (another player's, made unopenable or opened to everyone) is put right, or
// replaced: whoever waits on the old one takes the new one after its check.
int OpenLockFile(const std::string& path, unsigned mode) {
    constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(path.c_str(), kFlags);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, mode);
            if (fd < 0 && errno == EEXIST) {
                continue;
            }
        } else if (fd < 0 && errno == EACCES) {
            ::unlink(path.c_str());
            continue;
        }
        if (fd < 0) {
            return -1;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return -1;
        }
        if ((st.st_mode & 07777) == mode || (st.st_uid == ::geteuid() && ::fchmod(fd, mode) == 0)) {
            return fd;
        }
        ::close(fd);
        ::unlink(path.c_str());
    }
    return -1;
}

bool SameFile(int fd, const std::string& path) {
    struct stat open {
    }, onDisk{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &onDisk) == 0 &&
           open.st_dev == onDisk.st_dev && open.st_ino == onDisk.st_ino;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

std::string BaseOf(const std::string& path) {
    return path.substr(FolderOf(path).size());
}

std::string TempPrefix(const std::string& target) {
    // Appended in place: GCC 12 at -O3 reports a false -Wrestrict for "." + std::string.
    std::string prefix = ".";
    prefix.append(BaseOf(target)).append(".tmp-");
    return prefix;
}

std::string FolderOrDot(const std::string& path) {
    const std::string folder = FolderOf(path);
    return folder.empty() ? "." : folder;
}

} // namespace

bool LockWithDeadline(int fd, const std::function<std::uint64_t()>& progress, int deadlineMs) {
    long long deadline = NowMs() + deadlineMs;
    return LockBefore(fd, deadline, deadlineMs, progress);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

FileLock::FileLock(const std::string& lockPath, unsigned mode, const std::string& guarded,
                   int deadlineMs) {
    long long deadline = NowMs() + deadlineMs;
    while (fd_ < 0) {
        const int fd = OpenLockFile(lockPath, mode);
        if (fd < 0) {
            return;
        }
        const bool locked =
            LockBefore(fd, deadline, deadlineMs, [&guarded] { return FileNow(guarded); });
        // Locked, but maybe a file that is no longer the lock file: take the new one.
        if (locked && SameFile(fd, lockPath)) {
            fd_ = fd;
        } else {
            ::close(fd);
            if (!locked || NowMs() >= deadline) {
                return;
            }
        }
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

TempFile::TempFile(int fd, std::string path, std::string target)
    : fd_(fd), path_(std::move(path)), target_(std::move(target)) {}

TempFile::TempFile(TempFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::exchange(other.path_, {})),
      target_(std::move(other.target_)) {}

TempFile::~TempFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!path_.empty()) {
        ::unlink(path_.c_str());
    }
}

std::optional<TempFile> TempFile::Create(const std::string& target, unsigned mode) {
    std::random_device rd;
    const std::string stem = FolderOf(target) + TempPrefix(target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[20];
        std::snprintf(suffix, sizeof suffix, "%08x%08x", rd(), rd());
        std::string path = stem + suffix;
        // The umask can only take bits away; fchmod then sets exactly ours, still before
        // any byte is written, so the file is never more open than it will stay.
        const int fd = ::open(
            path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, mode);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            return std::nullopt;
        }
        TempFile file(fd, std::move(path), target);
        if (::fchmod(fd, mode) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            return std::nullopt;
        }
        return file;
    }
    return std::nullopt;
}

bool TempFile::Commit(std::string_view text) {
    // Closing ends our hold on the file; a clean-up still leaves it alone for its age.
    const bool written = WriteAll(fd_, text) && ::fsync(fd_) == 0;
    if (::close(std::exchange(fd_, -1)) != 0 || !written ||
        ::rename(path_.c_str(), target_.c_str()) != 0) {
        return false; // the destructor removes the temporary file
    }
    path_.clear();
    // Make the rename itself durable; the data is already safe, so a failure here is not one.
    const int dir = ::open(FolderOrDot(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void RemoveAbandonedTemps(const std::string& target) {
    const std::string folder = FolderOf(target);
    const std::string prefix = TempPrefix(target);
    DIR* dir = ::opendir(FolderOrDot(target).c_str());
    if (!dir) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!std::string_view(entry->d_name).starts_with(prefix)) {
            continue;
        }
        const std::string path = folder + entry->d_name;
        const int fd =
            ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) {
            continue;
        }
        struct stat st {};
        const bool abandoned = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                               now - st.st_mtime >= kAbandonedAfterSeconds &&
                               ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (abandoned) {
            ::unlink(path.c_str());
        }
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace ui
