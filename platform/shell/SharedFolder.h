#pragma once
// The machine-wide game folder and the files in it that all players share. They exist from
// install on and belong to root (the files group games, mode 0660; the folder writable by
// root alone), so that no player can own, replace, link or change the mode of any of them.
// The program is installed setgid games: it opens them first thing in main, with the group,
// then gives the group up for good (Privilege.h), and from then on reaches them only through
// these descriptors. Each file has its journal and its lock beside it (NAME.journal,
// NAME.lock). Without all of them the program keeps its files in the player's own folder.
// On Windows the installer makes them in the all-users documents folder, owned by the
// administrators (platform/files/win32/SharedFiles.h).

#include "platform/files/JournaledFile.h"
#ifdef _WIN32
#include "platform/files/win32/SharedFiles.h"
#endif

#include <optional>
#include <span>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace ui {

// Who owns the shared files as installed: root, or on Windows the administrators (a SID's
// text, since Windows names owners by security identifiers).
#ifdef _WIN32
using FileOwner = const char*;
inline constexpr FileOwner kInstallerOwner = win32::kAdministratorsSid;
#else
using FileOwner = uid_t;
inline constexpr FileOwner kInstallerOwner = 0;
#endif

class SharedFolder {
public:
    // Opens the folder's files of these names; nullopt when one is missing or not as
    // installed: not a regular file, a link, one of several names, not `owner`'s, or
    // writable by every user (and the same for the folder). On Windows: an access list that
    // lets others than the system, the administrators and the owner delete, rename, link or
    // re-protect the file (the folder is the all-users one, open to every user).
    static std::optional<SharedFolder> Open(const std::string& folder,
                                            std::span<const std::string> names,
                                            FileOwner owner = kInstallerOwner);
#ifdef _WIN32
    // The installer's part, run elevated: makes the files of these names, each with its
    // journal and lock, as Open takes them, keeping those that are so already. False when
    // one could not be made.
    static bool Install(const std::string& folder, std::span<const std::string> names);
#endif

    // With a trailing "/".
    const std::string& Path() const {
        return path_;
    }
    // The file of that full path when it is one of ours, else null.
    JournaledFile* Find(const std::string& path);

private:
    std::string path_;
    std::vector<std::pair<std::string, JournaledFile>> files_;
};

// The folder the program opened at start, for the rest of its run; tests put their own.
void UseSharedFolder(std::optional<SharedFolder> folder);
SharedFolder* CurrentSharedFolder();

} // namespace ui
