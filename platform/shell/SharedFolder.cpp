/*
 * Opens a fixed set of files in one folder, each with its ".journal" and ".lock", and keeps the
 * result for the whole process. Open takes all of them or none: one that fails its check gives
 * nullopt. The caller hands the result to UseSharedFolder, and until then CurrentSharedFolder
 * returns null. Find then maps a full path to its open file, so later reads and writes need no
 * further open by name.
 */
#include "platform/shell/SharedFolder.h"

#include "platform/shell/TIniFile.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace ui {

namespace {

std::optional<SharedFolder>& Current() {
    static std::optional<SharedFolder> folder;
    return folder;
}

#ifdef _WIN32

std::string WithSeparator(const std::string& folder) {
    return folder.ends_with('\\') || folder.ends_with('/') ? folder : folder + "\\";
}

#else

// Only the owner and the write bit for others count, so group write is allowed: 0660 passes, 0666
// does not.
bool AsInstalled(const struct stat& st, uid_t owner) {
    return st.st_uid == owner && (st.st_mode & S_IWOTH) == 0;
}

UniqueFd OpenInstalled(int dir, const std::string& name, uid_t owner) {
    // Non-blocking: a FIFO in the way must not hang the start.
    UniqueFd fd(
        ::openat(dir, name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat st {};
    // The checks run on the open descriptor, not on the name, so they hold for the very file that
    // will be used. A file with a second hard link has st_nlink 2 and is refused.
    if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
        !AsInstalled(st, owner)) {
        return {};
    }
    return fd;
}

#endif

} // namespace

#ifdef _WIN32
std::optional<SharedFolder>
SharedFolder::Open(const std::string& folder, std::span<const std::string> names, FileOwner owner) {
    if (folder.empty()) {
        return std::nullopt;
    }
    // The folder is the all-users one, which every user may add to: each file is checked
    // on its own handle, so nothing put there in its place is taken.
    SharedFolder shared;
    shared.path_ = WithSeparator(folder);
    for (const std::string& name : names) {
        const std::string path = shared.path_ + name;
        UniqueFd file = win32::OpenSharedFile(path, owner);
        UniqueFd journal = win32::OpenSharedFile(path + ".journal", owner);
        UniqueFd lock = win32::OpenSharedFile(path + ".lock", owner);
        if (!file.Valid() || !journal.Valid() || !lock.Valid()) {
            return std::nullopt;
        }
        shared.files_.emplace_back(path, JournaledFile(std::move(file), std::move(journal),
                                                       std::move(lock), kMaxIniFileBytes));
    }
    return shared;
}

bool SharedFolder::Install(const std::string& folder, std::span<const std::string> names) {
    if (folder.empty()) {
        return false;
    }
    const std::string path = WithSeparator(folder);
    bool all = true;
    for (const std::string& name : names) {
        // The call stands before "&& all", so one failure does not skip the files after it.
        all = win32::InstallSharedFile(path + name, true, kMaxIniFileBytes) && all;
        all = win32::InstallSharedFile(path + name + ".journal", false, kMaxIniFileBytes) && all;
        all = win32::InstallSharedFile(path + name + ".lock", false, kMaxIniFileBytes) && all;
    }
    return all;
}
#else
std::optional<SharedFolder>
SharedFolder::Open(const std::string& folder, std::span<const std::string> names, FileOwner owner) {
    // The names are opened relative to this descriptor, so replacing the folder's path after the
    // check cannot lead them elsewhere.
    const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
    struct stat st {};
    if (!dir.Valid() || ::fstat(dir.Get(), &st) != 0 || !AsInstalled(st, owner)) {
        return std::nullopt;
    }
    SharedFolder shared;
    shared.path_ = folder.ends_with('/') ? folder : folder + "/";
    for (const std::string& name : names) {
        UniqueFd file = OpenInstalled(dir.Get(), name, owner);
        UniqueFd journal = OpenInstalled(dir.Get(), name + ".journal", owner);
        UniqueFd lock = OpenInstalled(dir.Get(), name + ".lock", owner);
        if (!file.Valid() || !journal.Valid() || !lock.Valid()) {
            return std::nullopt;
        }
        shared.files_.emplace_back(
            shared.path_ + name,
            JournaledFile(std::move(file), std::move(journal), std::move(lock), kMaxIniFileBytes));
    }
    return shared;
}
#endif

// Compares the exact text: the path must be Path() plus the name, and a doubled separator or other
// case finds nothing.
JournaledFile* SharedFolder::Find(const std::string& path) {
    for (auto& [name, file] : files_) {
        if (name == path) {
            return &file;
        }
    }
    return nullptr;
}

// Replacing the folder destroys the earlier one's files, so pointers got from Find before this
// call must not be used after it.
void UseSharedFolder(std::optional<SharedFolder> folder) {
    Current() = std::move(folder);
}

SharedFolder* CurrentSharedFolder() {
    return Current() ? &*Current() : nullptr;
}

} // namespace ui
