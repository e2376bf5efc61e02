#pragma once
// Writing files in folders that other players (or their hung or killed programs) share: a
// lock with a deadline, temporary files with a mode of our own choosing, and the clean-up of
// temporary files their writers left behind. No link is ever followed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// How long a writer waits for a hung one before its write fails.
inline constexpr int kLockDeadlineMs = 2000;

// An exclusive advisory lock on an open file, waiting at most until the deadline, which moves
// on only while `progress` (a figure of the guarded file) keeps changing: busy writers are no
// hung one. However busy they seem, the wait ends after ten deadlines. Signals are handled
// while it waits. False at the deadline.
bool LockWithDeadline(int fd, const std::function<std::uint64_t()>& progress,
                      int deadlineMs = kLockDeadlineMs);

// An exclusive advisory lock on a lock file, held while the object lives. The lock file is
// created with `mode` (whatever the umask) when missing. The wait ends at the deadline,
// which moves on only while `guarded` (the file the lock is for) keeps being rewritten by
// others, and signals are handled while it lasts. A lock file that another process deleted
// or replaced while we waited for it is taken again.
class FileLock {
public:
    FileLock(const std::string& lockPath, unsigned mode, const std::string& guarded,
             int deadlineMs = kLockDeadlineMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// A new file beside `target` under a random name, created with `mode` before any byte is in
// it, and locked by its writer while it exists, so that a clean-up never takes it for
// abandoned. Commit writes the text and renames the file into the target's place.
class TempFile {
public:
    static std::optional<TempFile> Create(const std::string& target, unsigned mode);
    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&&) = delete;
    ~TempFile();

    // False when any step fails; the temporary file is gone then.
    bool Commit(std::string_view text);

private:
    TempFile(int fd, std::string path, std::string target);
    int fd_;
    std::string path_;
    std::string target_;
};

// Removes the temporary files beside `target` that their writers abandoned: no writer holds
// them and they have not changed for a while.
void RemoveAbandonedTemps(const std::string& target);

// The folder part of a path, with its "/"; empty for a bare file name.
std::string FolderOf(const std::string& path);

} // namespace ui
