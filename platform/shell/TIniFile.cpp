#include "platform/shell/TIniFile.h"

#include "platform/files/FileBytes.h"
#include "platform/files/SafeFile.h"
#include "platform/files/Termination.h"
#include "platform/shell/SharedFolder.h"
#include "platform/shell/Shell.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#ifdef _WIN32
#include "platform/files/win32/WinPaths.h"
#endif

namespace ui {

// The lock of a file, held while the object lives, and its whole-file read and write.
class IniFileHold {
public:
    virtual ~IniFileHold();
    virtual FileBytes Read() = 0;
    virtual bool Write(std::string_view text) = 0;
};

namespace {

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The real folder, so that two names of one file share one lock.
std::string RealFolder(const std::string& path) {
    const std::string folder = FolderOf(path);
#ifdef _WIN32
    return win32::RealFolder(folder);
#else
    std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(folder.empty() ? "." : folder.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) + "/" : folder;
#endif
}

// "VQ2640.grm-<hash of the full path>.lock": one lock per file in one runtime folder.
std::string RuntimeLockName(const std::string& path) {
    const std::string full = RealFolder(path) + path.substr(FolderOf(path).size());
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const unsigned char c : full) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "-%016llx.lock", static_cast<unsigned long long>(hash));
    return path.substr(FolderOf(path).size()) + suffix;
}

JournaledFile* SharedFileOf(const std::string& path) {
    SharedFolder* shared = CurrentSharedFolder();
    return shared ? shared->Find(path) : nullptr;
}

// A file of the machine-wide folder: written in place through its journal.
class SharedHold final : public IniFileHold {
public:
    explicit SharedHold(JournaledFile& file) : file_(file) {}
    ~SharedHold() override { file_.Unlock(); }
    FileBytes Read() override { return file_.Read(); }
    bool Write(std::string_view text) override { return file_.Write(text); }

private:
    JournaledFile& file_;
};

// A file of the player's own: replaced by a new file renamed into its place, under a lock
// in the player's runtime folder.
class OwnHold final : public IniFileHold {
public:
    OwnHold(const std::string& path, std::unique_ptr<FileLock> lock)
        : path_(path), lock_(std::move(lock)) {}
    FileBytes Read() override { return ReadFileBytes(path_, kMaxIniFileBytes); }
    bool Write(std::string_view text) override {
        RemoveAbandonedTemps(path_);
        std::optional<TempFile> tmp = TempFile::Create(path_, 0644);
        return tmp && tmp->Commit(text);
    }

private:
    std::string path_;
    std::unique_ptr<FileLock> lock_;
};

std::unique_ptr<IniFileHold> Hold(const std::string& path) {
    if (JournaledFile* shared = SharedFileOf(path)) {
        return shared->Lock() ? std::make_unique<SharedHold>(*shared) : nullptr;
    }
    const std::string runtime = PrivateRuntimeDir();
    auto lock = std::make_unique<FileLock>(
        runtime.empty() ? path + ".lock" : runtime + RuntimeLockName(path), 0600, path);
    return lock->Locked() ? std::make_unique<OwnHold>(path, std::move(lock)) : nullptr;
}

// The file as it stands, when a hung game keeps the lock: a file of our own is only ever
// replaced whole, and a shared one is written by nobody but that game meanwhile.
FileBytes ReadStanding(const std::string& path) {
    JournaledFile* shared = SharedFileOf(path);
    return shared ? shared->Read() : ReadFileBytes(path, kMaxIniFileBytes);
}

// A shared file is read under its lock when it can be had in time.
FileBytes ReadUnheld(const std::string& path) {
    if (SharedFileOf(path)) {
        if (const std::unique_ptr<IniFileHold> held = Hold(path)) {
            return held->Read();
        }
    }
    return ReadStanding(path);
}

} // namespace

IniFileHold::~IniFileHold() = default;

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {}

TIniFile::~TIniFile() = default;

void TIniFile::Remember(const FileBytes& file) const {
    tooLarge_ = file.status == ReadStatus::TooLarge;
    read_ = file.status == ReadStatus::Ok ? ini::Values(AsText(file.data)) : ini::Values();
}

const ini::Values& TIniFile::Read() const {
    if (!read_) {
        Remember(ReadUnheld(path_));
    }
    return *read_;
}

std::u16string TIniFile::ReadString(const std::u16string& section, const std::u16string& key,
                                    const std::u16string& defaultValue) const {
    return Read().Lookup(section, key).value_or(defaultValue);
}

bool TIniFile::TooLarge() const {
    Read();
    return tooLarge_;
}

void TIniFile::DiscardTooLarge() {
    if (pending_) {
        discardTooLarge_ = true;
        return;
    }
    const std::unique_ptr<IniFileHold> held = Hold(path_);
    if (!held) {
        Fail();
    }
    Apply(*held, {}, true);
}

void TIniFile::WriteString(const std::u16string& section, const std::u16string& key,
                           const std::u16string& value) {
    Collect({section, key, value});
}

void TIniFile::DeleteKey(const std::u16string& section, const std::u16string& key) {
    Collect({section, key, std::nullopt});
}

void TIniFile::BeginUpdate() {
    held_ = Hold(path_);
    if (!held_) {
        // What a hung game left is still there to be read.
        Remember(ReadStanding(path_));
        Fail();
    }
    Remember(held_->Read());
    pending_.emplace();
    discardTooLarge_ = false;
}

void TIniFile::EndUpdate() {
    if (!pending_) {
        return;
    }
    const std::vector<Change> changes = std::move(*pending_);
    pending_.reset();
    const std::unique_ptr<IniFileHold> held = std::move(held_);
    Apply(*held, changes, discardTooLarge_);
}

void TIniFile::Collect(Change change) {
    if (pending_) {
        pending_->push_back(std::move(change));
        return;
    }
    const std::unique_ptr<IniFileHold> held = Hold(path_);
    if (!held) {
        Fail();
    }
    Apply(*held, {std::move(change)}, false);
}

void TIniFile::Fail() const {
    throw EIniFileException("In " + path_ + " kann nicht geschrieben werden");
}

void TIniFile::Apply(IniFileHold& held, const std::vector<Change>& changes, bool discardTooLarge) {
    // Re-read under the lock, so that a key another process wrote meanwhile is kept.
    const FileBytes old = held.Read();
    const bool discard = discardTooLarge && old.status == ReadStatus::TooLarge;
    if (!discard && (old.status == ReadStatus::TooLarge || old.status == ReadStatus::Unreadable)) {
        Fail(); // rewriting it would lose what we could not read
    }
    const std::string_view oldText = AsText(old.data);
    std::string newText(oldText);
    for (const Change& c : changes) {
        newText = ini::Edit(newText, c.section, c.key, c.value);
    }
    if (newText.size() > kMaxIniFileBytes) {
        Fail(); // it could not be read again
    }
    const bool unchanged =
        !discard && (old.status == ReadStatus::Ok ? newText == oldText : newText.empty());
    if (!unchanged) {
        // A signal or a lost display now ends the program only once the new text is in
        // place; during the wait for the lock it ends the program at once.
        const termination::FileReplaceGuard replacing;
        if (!held.Write(newText)) {
            Fail();
        }
    }
    read_ = ini::Values(newText);
    tooLarge_ = false;
}

} // namespace ui
