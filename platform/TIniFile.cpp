#include "TIniFile.h"

#include "FileBytes.h"
#include "IniText.h"
#include "Termination.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ui {

namespace {

// Far beyond any settings or best-list file; a bigger file is not read into memory.
constexpr std::size_t kMaxFileBytes = 16u << 20;

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Fd& operator=(Fd&&) = delete;
    Fd(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    bool CloseChecked() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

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

// Holds the advisory lock of one INI file. The lock lives on a separate file because the
// data file's inode is replaced by every write. O_NOFOLLOW: a link planted under the lock's
// name in a shared folder must not make us create or lock another file.
class WriteLock {
public:
    explicit WriteLock(const std::string& path) {
        const std::string lockPath = path + ".lock";
        int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno == EACCES) {
            // Another user's lock file in the shared folder: flock needs no write access.
            fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        }
        fd_ = std::make_unique<Fd>(fd);
        if (fd < 0) {
            return;
        }
        int rc;
        do {
            rc = ::flock(fd, LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        locked_ = rc == 0;
    }
    bool Locked() const { return locked_; }

private:
    std::unique_ptr<Fd> fd_;
    bool locked_ = false;
};

struct TempFile {
    Fd fd;
    std::string path;
};

std::string TempPrefix(const std::string& path) {
    // Appended in place: GCC 12 at -O3 reports a false -Wrestrict for "." + std::string.
    std::string prefix = ".";
    prefix.append(path, FolderOf(path).size()).append(".tmp-");
    return prefix;
}

// A fresh file beside the target, created exclusively under a random name. The kernel
// applies the umask to 0666, as for any file the program creates.
std::optional<TempFile> CreateTempBeside(const std::string& path) {
    std::random_device rd;
    const std::string stem = FolderOf(path) + TempPrefix(path);
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[20];
        std::snprintf(suffix, sizeof suffix, "%08x%08x", rd(), rd());
        std::string name = stem + suffix;
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            return TempFile{Fd(fd), std::move(name)};
        }
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Every writer holds the lock while its temporary file exists, so one found while we hold
// it was left by a writer that was killed.
void RemoveLeftoverTemps(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string prefix = TempPrefix(path);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (std::string_view(entry->d_name).starts_with(prefix)) {
            ::unlink((folder + entry->d_name).c_str());
        }
    }
    ::closedir(dir);
}

} // namespace

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {}

std::u16string TIniFile::ReadString(const std::u16string& section, const std::u16string& key,
                                    const std::u16string& defaultValue) const {
    const FileBytes file = ReadFileBytes(path_, kMaxFileBytes);
    if (file.status != ReadStatus::Ok) {
        return defaultValue;
    }
    return ini::Lookup(AsText(file.data), section, key).value_or(defaultValue);
}

void TIniFile::WriteString(const std::u16string& section, const std::u16string& key,
                           const std::u16string& value) {
    Change(section, key, value);
}

void TIniFile::DeleteKey(const std::u16string& section, const std::u16string& key) {
    Change(section, key, std::nullopt);
}

void TIniFile::Change(const std::u16string& section, const std::u16string& key,
                      const std::optional<std::u16string>& value) {
    const auto fail = [this] {
        throw EIniFileException("In " + path_ + " kann nicht geschrieben werden");
    };
    WriteLock lock(path_);
    if (!lock.Locked()) {
        fail();
    }
    // Re-read under the lock, so that a key another process wrote meanwhile is kept.
    const FileBytes old = ReadFileBytes(path_, kMaxFileBytes);
    if (old.status == ReadStatus::TooLarge || old.status == ReadStatus::Unreadable) {
        fail(); // rewriting it would lose what we could not read
    }
    const std::string_view oldText = AsText(old.data);
    const std::string newText = ini::Edit(oldText, section, key, value);
    if (old.status == ReadStatus::Ok && newText == oldText) {
        return;
    }
    if (old.status == ReadStatus::Missing && !value) {
        return; // deleting from a missing file creates nothing
    }

    // A signal or a lost display now ends the program only once the new file is in place.
    const termination::FileReplaceGuard replacing;
    RemoveLeftoverTemps(path_);
    std::optional<TempFile> tmp = CreateTempBeside(path_);
    if (!tmp) {
        fail();
    }
    // The new file keeps the old one's permissions, so a shared file stays readable for
    // the other users.
    const bool written = WriteAll(tmp->fd.get(), newText) &&
                         (old.status != ReadStatus::Ok || ::fchmod(tmp->fd.get(), old.mode) == 0) &&
                         ::fsync(tmp->fd.get()) == 0;
    if (!tmp->fd.CloseChecked() || !written || ::rename(tmp->path.c_str(), path_.c_str()) != 0) {
        ::unlink(tmp->path.c_str());
        fail();
    }
    // Make the rename itself durable; the data is already safe, so a failure here is not one.
    const std::string folder = FolderOf(path_);
    const Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
}

} // namespace ui
