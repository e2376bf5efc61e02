#pragma once
// What the Windows services share: the layer's UTF-8 paths as the UTF-16 ones the system's
// wide calls take, kernel handles in the descriptor fields of the shared headers, and the
// protections files are created with.

#include <windows.h>
// The layer has names of its own that windows.h makes macros of; the Windows code here calls
// the wide functions by their full names.
#undef CreateWindow
#undef DeleteFile
#undef FindWindow
#undef MessageBox

#include <cstdint>
#include <string>
#include <string_view>

namespace ui::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// Windows keeps kernel handles within 32 bits, so that 32- and 64-bit programs can share
// them: a handle fits the `int` descriptor the headers hold, -1 standing for none.
inline int HandleToInt(HANDLE h) {
    return h == nullptr || h == INVALID_HANDLE_VALUE ? -1 : int(reinterpret_cast<std::intptr_t>(h));
}
inline HANDLE IntToHandle(int fd) {
    return reinterpret_cast<HANDLE>(std::intptr_t(fd));
}

// The security a file gets when we create it, from the POSIX mode the callers give: the
// owner, the system and administrators always; the other users of the machine may read it
// where the mode lets others read, and nothing more (the files all users share are the
// installer's, SharedFiles.h). Nothing is inherited from the folder.
class FileSecurity {
public:
    explicit FileSecurity(unsigned mode);
    ~FileSecurity();
    FileSecurity(const FileSecurity&) = delete;
    FileSecurity& operator=(const FileSecurity&) = delete;

    // Null when the descriptor could not be made: the file is then not created.
    SECURITY_ATTRIBUTES* Attributes() { return descriptor_ ? &attributes_ : nullptr; }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};

// The full, final name of a folder (links and junctions resolved, with its separator), so
// that two spellings of one folder compare equal; the folder as given when it is not there.
std::string RealFolder(const std::string& folder);

// A regular file, not a link, junction or other reparse point, and not a folder or device.
bool IsPlainFile(HANDLE file);

// Gives the file of this handle the name `target`, replacing what is there (a link itself,
// never what it points to). Through the handle: no other file can be slipped in under the
// old name between closing and renaming. A reader that has the old file open for a moment
// can make it fail; it is tried again for a short while.
bool RenameOnto(HANDLE file, const std::wstring& target);

// Writes all of `data` at the file's position, in pieces the system takes at once.
bool WriteAll(HANDLE file, std::string_view data);

// Closes a handle held in a descriptor field.
void CloseDescriptor(int fd);

} // namespace ui::win32
