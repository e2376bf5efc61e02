#include "TIniFile.h"

#include "FileBytes.h"
#include "Privilege.h"
#include "SafeFile.h"
#include "Shell.h"
#include "Termination.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace ui {

namespace {

// A best-list file holds a few kilobytes; a bigger file is not the game's and is not read.
constexpr std::size_t kMaxFileBytes = 1u << 20;

// Where a file lives decides its mode, its lock and whether the game group is needed.
struct Place {
    bool machineWide;
    unsigned mode;
    std::string lockPath;
    unsigned lockMode;
};

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The real folder, so that two names of one file share one lock.
std::string RealFolder(const std::string& path) {
    const std::string folder = FolderOf(path);
    std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(folder.empty() ? "." : folder.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) + "/" : folder;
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

bool InMachineGameDir(const std::string& path) {
    return FolderOf(path) == kMachineGameDir;
}

Place PlaceOf(const std::string& path) {
    if (InMachineGameDir(path)) {
        // Read for every player, written only by the game; its lock only for the game.
        return {true, 0664, path + ".lock", 0660};
    }
    const std::string runtime = PrivateRuntimeDir();
    return {false, 0644, runtime.empty() ? path + ".lock" : runtime + RuntimeLockName(path), 0600};
}

} // namespace

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {}

const ini::Values& TIniFile::Read() const {
    if (!read_) {
        const GameGroup group(InMachineGameDir(path_));
        const FileBytes file = ReadFileBytes(path_, kMaxFileBytes);
        tooLarge_ = file.status == ReadStatus::TooLarge;
        read_ = file.status == ReadStatus::Ok ? ini::Values(AsText(file.data)) : ini::Values();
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
    Apply({}, true);
}

void TIniFile::WriteString(const std::u16string& section, const std::u16string& key,
                           const std::u16string& value) {
    Collect({section, key, value});
}

void TIniFile::DeleteKey(const std::u16string& section, const std::u16string& key) {
    Collect({section, key, std::nullopt});
}

void TIniFile::BeginUpdate() {
    pending_.emplace();
}

void TIniFile::EndUpdate() {
    if (!pending_) {
        return;
    }
    const std::vector<Change> changes = std::move(*pending_);
    pending_.reset();
    Apply(changes);
}

void TIniFile::Collect(Change change) {
    if (pending_) {
        pending_->push_back(std::move(change));
    } else {
        Apply({std::move(change)});
    }
}

void TIniFile::Apply(const std::vector<Change>& changes, bool discardTooLarge) {
    const auto fail = [this] {
        throw EIniFileException("In " + path_ + " kann nicht geschrieben werden");
    };
    const Place place = PlaceOf(path_);
    // Only the file calls below run with the game group; nothing else happens meanwhile.
    const GameGroup group(place.machineWide);
    const FileLock lock(place.lockPath, place.lockMode, path_);
    if (!lock.Locked()) {
        fail();
    }
    // Re-read under the lock, so that a key another process wrote meanwhile is kept.
    const FileBytes old = ReadFileBytes(path_, kMaxFileBytes);
    const bool discard = discardTooLarge && old.status == ReadStatus::TooLarge;
    if (!discard && (old.status == ReadStatus::TooLarge || old.status == ReadStatus::Unreadable)) {
        fail(); // rewriting it would lose what we could not read
    }
    const std::string_view oldText = AsText(old.data);
    std::string newText(oldText);
    for (const Change& c : changes) {
        newText = ini::Edit(newText, c.section, c.key, c.value);
    }
    if (newText.size() > kMaxFileBytes) {
        fail(); // it could not be read again
    }
    const bool unchanged =
        !discard && (old.status == ReadStatus::Ok ? newText == oldText : newText.empty());
    if (!unchanged) {
        // A signal or a lost display now ends the program only once the new file is in
        // place; during the wait for the lock above it ends the program at once.
        const termination::FileReplaceGuard replacing;
        RemoveAbandonedTemps(path_);
        std::optional<TempFile> tmp = TempFile::Create(path_, place.mode);
        if (!tmp || !tmp->Commit(newText)) {
            fail();
        }
    }
    read_ = ini::Values(newText);
    tooLarge_ = false;
}

} // namespace ui
