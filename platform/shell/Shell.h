#pragma once
// What the desktop shell offers the game: folders, the logon name, the single-instance
// guard and private temporary files.

#include "platform/pictures/MessageIcon.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ui {

// The user's documents folder (XDG, else $HOME), with a trailing "/"; empty if unknown.
std::string PersonalDocumentsDir();
// The machine-wide game folder, whose files the program opens at start (SharedFolder):
// /var/games/skarnvolder/, on Windows the all-users documents folder; with its separator,
// empty if unknown.
std::string MachineGameDir();
// The machine-wide game folder when its files were opened at start, else the user's data
// folder for the game (created when missing); with a trailing "/"; empty if unknown.
std::string CommonDocumentsDir();
// The user's own data folder for the game ($XDG_DATA_HOME/skarnvolder, created when
// missing), with a trailing "/"; empty if unknown. Never shared with other users.
std::string UserDataDir();
// The logon name of the current user; a sensible text when it cannot be determined.
std::u16string LogonName();

// The user's runtime folder, else a private folder of the game's in the user's cache folder
// ($XDG_CACHE_HOME or ~/.cache), which no other user can take first; with "/"; empty if
// neither can be had.
std::string PrivateRuntimeDir();

// A lock named after the mutex name, held while the object lives: an advisory lock on a file
// of that name in the private runtime folder.
class NamedMutex {
public:
    explicit NamedMutex(std::u16string_view name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    bool Valid() const { return fd_ >= 0; }
    // Another process already holds the lock.
    bool AlreadyExists() const { return exists_; }
    // A short text the holder leaves for later copies (where it runs), and its reading by
    // them; empty when none was left. Bounded to kNoteMax bytes.
    static constexpr std::size_t kNoteMax = 256;
    void SetNote(std::string_view note);
    std::string Note() const;
    void Close();

private:
    int fd_ = -1;
    bool exists_ = false;
};

// Writes data to a new private file (O_EXCL, mode 0600, random name) in the private runtime
// folder. Returns its path, or nullopt.
std::optional<std::string> WritePrivateTempFile(std::span<const std::uint8_t> data,
                                                std::string_view suffix);
bool DeleteFile(const std::string& path);

class TForm;
// The message box with `text`, `caption`, `icon` and an OK button (TMessageForm), owned by
// `owner` (may be null); returns once the player has confirmed it or the program ends.
void MessageBox(TForm* owner, const std::u16string& text, const std::u16string& caption,
                TMessageIcon icon = TMessageIcon::miWarning);

} // namespace ui
