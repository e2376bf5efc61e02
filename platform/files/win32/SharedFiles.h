#pragma once
// The best lists that all users of a Windows machine share: files in the all-users documents
// folder, made by the installer (running elevated) and owned by the administrators. Their
// access list lets every user read and write the data, and nobody but the system and the
// administrators delete, rename or link them, or change their access list or owner. Windows
// has no setgid, so the game writes them with the player's own rights: they stay whole
// against other players only as far as the access list reaches.

#include "platform/files/UniqueFd.h"

#include <cstddef>
#include <string>

namespace ui::win32 {

// The administrators, who own the files the installer makes.
inline constexpr char kAdministratorsSid[] = "S-1-5-32-544";
// The installer's protection, in the system's text form: the administrators own the file;
// the system and they may do everything, every user read and write the data and nothing
// more (FILE_READ_DATA, FILE_WRITE_DATA, FILE_APPEND_DATA, FILE_READ_EA,
// FILE_READ_ATTRIBUTES, READ_CONTROL, SYNCHRONIZE); nothing comes from the folder.
inline constexpr wchar_t kInstalledSecurity[] =
    L"O:BAG:BAD:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;0x12008F;;;BU)";

// True when the descriptor is one the game may trust a shared file with: owned by `owner`,
// with an access list that gives no one but the system, the administrators and the owner
// any right to delete, rename, link or re-protect the file.
// (A PSECURITY_DESCRIPTOR and a PSID: this header leaves windows.h to its callers.)
bool GuardsSharedFile(void* sd, void* owner);

// Opens a shared file for reading and writing in place when it is as installed: a plain disk
// file (no link or other reparse point followed) with one name and a descriptor that
// GuardsSharedFile, the owner given as a SID's text. Invalid otherwise.
UniqueFd OpenSharedFile(const std::string& path, const std::string& owner);

// The installer's side: keeps the file when it is as installed, else puts a new one of the
// administrators' in place of whatever is under the name (never written through), with the
// old text when `keepText` and that was a plain file within `maxBytes`. False when it could
// not be put there.
bool InstallSharedFile(const std::string& path, bool keepText, std::size_t maxBytes);

} // namespace ui::win32
