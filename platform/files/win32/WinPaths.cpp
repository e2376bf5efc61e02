/*
 * Turns the layer's UTF-8 paths and POSIX-style modes into what the Windows file calls take, and
 * does the file work that needs a raw handle. A file can be created with the attributes of a
 * FileSecurity, filled by WriteAll and given its final name by RenameOnto, all through one open
 * handle. Failures come back as false, a null pointer, an empty string or, from RealFolder, the
 * folder as it was given.
 */
#include "platform/files/win32/WinPaths.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <sddl.h>
#include <thread>
#include <vector>

namespace ui::win32 {

std::wstring Wide(std::string_view utf8) {
    // The system call fails on a length of 0, so empty text is answered here. The first call below
    // only counts; with an explicit length no terminator is included.
    if (utf8.empty()) {
        return {};
    }
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(std::size_t(std::max(n, 0)), L'\0');
    if (n > 0) {
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    }
    return out;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                        nullptr, nullptr);
    std::string out(std::size_t(std::max(n, 0)), '\0');
    if (n > 0) {
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), out.data(), n, nullptr,
                              nullptr);
    }
    return out;
}

FileSecurity::FileSecurity(unsigned mode) {
    // P: protected, nothing inherited. SY system, BA administrators, OW the creator.
    std::wstring sddl = L"D:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;FA;;;OW)";
    // Mode 0644 has this bit and adds read access for interactively logged-on users; 0600 adds
    // nothing.
    if ((mode & 004) != 0) {
        sddl += L"(A;;FR;;;IU)";
    }
    if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                               &descriptor_, nullptr)) {
        attributes_.nLength = sizeof attributes_;
        attributes_.lpSecurityDescriptor = descriptor_;
        attributes_.bInheritHandle = FALSE;
    } else {
        descriptor_ = nullptr;
    }
}

FileSecurity::~FileSecurity() {
    // The conversion allocates with LocalAlloc, so LocalFree must release it. attributes_ points
    // to the same block and must not be used after this object is gone.
    if (descriptor_ != nullptr) {
        ::LocalFree(descriptor_);
    }
}

std::string RealFolder(const std::string& folder) {
    HANDLE dir = ::CreateFileW(Wide(folder.empty() ? "." : folder).c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (dir == INVALID_HANDLE_VALUE) {
        return folder;
    }
    std::wstring name(MAX_PATH, L'\0');
    DWORD n = ::GetFinalPathNameByHandleW(dir, name.data(), DWORD(name.size()), 0);
    // A result below the buffer size is the length without terminator; otherwise it is the size
    // needed, and the call is repeated once.
    if (n >= name.size()) {
        name.resize(n + 1);
        n = ::GetFinalPathNameByHandleW(dir, name.data(), DWORD(name.size()), 0);
    }
    ::CloseHandle(dir);
    if (n == 0 || n >= name.size()) {
        return folder;
    }
    name.resize(n);
    return Utf8(name) + "\\";
}

bool WriteAll(HANDLE file, std::string_view data) {
    while (!data.empty()) {
        DWORD n = 0;
        // 2.5 MiB goes out as 1, 1 and 0.5 MiB. A short write just continues from where it
        // stopped, but one that takes nothing fails, or the loop would never end.
        const DWORD chunk = DWORD(std::min<std::size_t>(data.size(), 1u << 20));
        if (!::WriteFile(file, data.data(), chunk, &n, nullptr) || n == 0) {
            return false;
        }
        data.remove_prefix(n);
    }
    return true;
}

bool IsPlainFile(HANDLE file) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    return ::GetFileType(file) == FILE_TYPE_DISK &&
           ::GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) &&
           (tag.FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

bool RenameOnto(HANDLE file, const std::wstring& target) {
    // The struct already holds one character, so the zeroed buffer leaves room for a terminator
    // that FileNameLength, counted in bytes, leaves out.
    const std::size_t bytes = sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t);
    std::vector<std::uint8_t> buffer(bytes, 0);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = DWORD(target.size() * sizeof(wchar_t));
    std::copy(target.begin(), target.end(), info->FileName);
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (::SetFileInformationByHandle(file, FileRenameInfo, info, DWORD(bytes))) {
            return true;
        }
        const DWORD error = ::GetLastError();
        // Only these two errors can pass by themselves; 20 tries 10 ms apart give up after about
        // 200 ms.
        if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void CloseDescriptor(int fd) {
    ::CloseHandle(IntToHandle(fd));
}

} // namespace ui::win32
