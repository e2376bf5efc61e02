#include "platform/shell/Shell.h"

#include "platform/base/Utf.h"
#include "platform/files/FileBytes.h"
#include "platform/shell/SharedFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string HomeDir() {
    std::string home = Env("HOME");
    if (home.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
            home = pw->pw_dir;
        }
    }
    return home;
}

// XDG base directories must be absolute; a relative one is ignored, as the XDG rules say.
std::string XdgBase(const char* var, const char* underHome) {
    const std::string v = Env(var);
    if (!v.empty() && v.front() == '/') {
        return v;
    }
    const std::string home = HomeDir();
    return home.empty() ? std::string() : home + "/" + underHome;
}

// One value of user-dirs.dirs: "$HOME/..." or "/...", in double quotes, with backslash
// escapes. Anything else would need a shell to expand, and is not taken.
std::optional<std::string> UserDirValue(std::string_view raw, const std::string& home) {
    if (raw.size() < 2 || raw.front() != '"') {
        return std::nullopt;
    }
    std::string value;
    bool closed = false;
    for (std::size_t i = 1; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\\' && i + 1 < raw.size()) {
            value += raw[++i];
        } else if (c == '"') {
            closed = true;
            break;
        } else {
            value += c;
        }
    }
    if (!closed) {
        return std::nullopt;
    }
    if (value.starts_with("$HOME") && (value.size() == 5 || value[5] == '/')) {
        return home.empty() ? std::nullopt : std::optional(home + value.substr(5));
    }
    if (value.starts_with('/')) {
        return value;
    }
    return std::nullopt;
}

// user-dirs.dirs is a few hundred bytes; anything far bigger is not one.
constexpr std::size_t kMaxUserDirsBytes = 64u << 10;

std::optional<std::string> XdgDocumentsDir(const std::string& home) {
    const std::string config = XdgBase("XDG_CONFIG_HOME", ".config");
    std::optional<std::string> result;
    // Like a shell sourcing the file: a variable set in the environment counts unless the
    // file sets it, and the file's last assignment wins.
    if (const std::string env = Env("XDG_DOCUMENTS_DIR"); !env.empty()) {
        result = env;
    }
    if (config.empty()) {
        return result;
    }
    // The user's own configuration may be a link; a FIFO or a device is not read.
    const FileBytes file =
        ReadFileBytes(config + "/user-dirs.dirs", kMaxUserDirsBytes, Links::Followed);
    std::string_view text(reinterpret_cast<const char*>(file.data.data()), file.data.size());
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view s = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
            s.remove_prefix(1);
        }
        if (s.starts_with(kKey)) {
            if (auto v = UserDirValue(s.substr(kKey.size()), home)) {
                result = std::move(v);
            }
        }
    }
    return result;
}

bool MakeDirs(const std::string& dir) {
    std::string partial;
    for (std::size_t pos = 1; pos != std::string::npos;) {
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return IsDirectory(dir);
}

// A folder only this user can use: lstat, so a link planted by someone else is refused.
bool IsPrivateDir(const std::string& dir, bool fixMode) {
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        return false;
    }
    if ((st.st_mode & 077) != 0) {
        return fixMode && ::chmod(dir.c_str(), 0700) == 0;
    }
    return true;
}

} // namespace

std::string PrivateRuntimeDir() {
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    if (!runtime.empty() && runtime.front() == '/' && IsPrivateDir(runtime, false)) {
        return WithSlash(runtime);
    }
    // Not the temp folder: another user could make our folder there before we do.
    const std::string cache = XdgBase("XDG_CACHE_HOME", ".cache");
    if (cache.empty() || (::mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST)) {
        return {};
    }
    const std::string dir = cache + "/skarnvolder";
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        return {};
    }
    return IsPrivateDir(dir, true) ? dir + "/" : std::string();
}

namespace {

// A file name for any mutex name: safe characters stay, every other code unit is written
// as %XXXX, so that two names never share a lock file.
std::string LockFileName(std::u16string_view name) {
    std::string out;
    for (const char16_t c : name) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
            c == u'-' || c == u'_') {
            out += char(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%%%04X", unsigned(c));
            out += buf;
        }
    }
    return out + ".lock";
}

} // namespace

std::string PersonalDocumentsDir() {
    const std::string home = HomeDir();
    if (const auto docs = XdgDocumentsDir(home); docs && IsDirectory(*docs)) {
        return WithSlash(*docs);
    }
    return IsDirectory(home) ? WithSlash(home) : std::string();
}

std::string MachineGameDir() {
    return "/var/games/skarnvolder/";
}

std::string CommonDocumentsDir() {
    if (const SharedFolder* shared = CurrentSharedFolder()) {
        return shared->Path();
    }
    return UserDataDir();
}

std::string UserDataDir() {
    const std::string data = XdgBase("XDG_DATA_HOME", ".local/share");
    if (data.empty()) {
        return {};
    }
    const std::string own = data + "/skarnvolder";
    return MakeDirs(own) ? own + "/" : std::string();
}

std::u16string LogonName() {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name) {
        return FromUtf8(pw->pw_name);
    }
    if (const char* login = ::getlogin(); login && *login) {
        return FromUtf8(login);
    }
    // The user number still tells users apart, which is what the name is compared for.
    return FromUtf8(std::to_string(::getuid()));
}

NamedMutex::NamedMutex(std::u16string_view name) {
    if (name.empty()) {
        return; // an unnamed mutex is never shared
    }
    const std::string dir = PrivateRuntimeDir();
    if (dir.empty()) {
        return;
    }
    const std::string path = dir + LockFileName(name);
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        exists_ = errno == EWOULDBLOCK;
        if (!exists_) {
            Close();
        }
    }
}

void NamedMutex::SetNote(std::string_view note) {
    if (fd_ < 0 || exists_) {
        return;
    }
    note = note.substr(0, kNoteMax);
    // The note a copy left is usually this one's (the same display as last time). Emptying
    // a file costs a journal commit on some file systems, which the start-up would wait for.
    if (Note() == note) {
        return;
    }
    // Without the note a later copy only cannot tell where this one runs.
    if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, note.data(), note.size(), 0) < 0) {
        return;
    }
}

std::string NamedMutex::Note() const {
    if (fd_ < 0) {
        return {};
    }
    char buf[kNoteMax];
    const ssize_t n = ::pread(fd_, buf, sizeof buf, 0);
    return n > 0 ? std::string(buf, std::size_t(n)) : std::string();
}

NamedMutex::~NamedMutex() {
    Close();
}

void NamedMutex::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::optional<std::string> WritePrivateTempFile(std::span<const std::uint8_t> data,
                                                std::string_view suffix) {
    const std::string dir = PrivateRuntimeDir();
    if (dir.empty()) {
        return std::nullopt;
    }
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char stem[32];
        std::snprintf(stem, sizeof stem, "skv-%08x%08x", rd(), rd());
        std::string path = dir + stem + std::string(suffix);
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return std::nullopt;
        }
        std::size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            done += std::size_t(n);
        }
        if (::close(fd) != 0 || done != data.size()) {
            ::unlink(path.c_str());
            return std::nullopt;
        }
        return path;
    }
    return std::nullopt;
}

bool DeleteFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

} // namespace ui
