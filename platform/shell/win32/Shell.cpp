#include "platform/shell/Shell.h"

#include "platform/files/win32/WinPaths.h"
#include "platform/shell/SharedFolder.h"

#include <cstdio>
#include <random>
#include <shlobj.h>

namespace ui {

namespace {

std::string WithSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') {
        dir += '\\';
    }
    return dir;
}

// A folder, also through a link: the user's own folders may be links (Wine makes them links
// to the Linux home folder).
bool IsDirectory(const std::wstring& path) {
    HANDLE dir = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (dir == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(dir, &info);
    ::CloseHandle(dir);
    return known && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A folder as it is, not a junction or link that someone put in its place.
bool IsRealDirectory(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::wstring out;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path) {
        out = path;
    }
    ::CoTaskMemFree(path);
    return out;
}

// The game's own folder in the user's local application data, which only the user (and the
// system) may use; created when missing.
std::wstring OwnDataFolder() {
    const std::wstring base = KnownFolder(FOLDERID_LocalAppData);
    if (base.empty()) {
        return {};
    }
    const std::wstring own = base + L"\\Skarnvolder";
    if (!::CreateDirectoryW(own.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        return {};
    }
    return IsRealDirectory(own) ? own : std::wstring();
}

} // namespace

std::string PersonalDocumentsDir() {
    const std::wstring docs = KnownFolder(FOLDERID_Documents);
    return IsDirectory(docs) ? WithSeparator(win32::Utf8(docs)) : std::string();
}

std::string MachineGameDir() {
    const std::wstring docs = KnownFolder(FOLDERID_PublicDocuments);
    return IsRealDirectory(docs) ? WithSeparator(win32::Utf8(docs)) : std::string();
}

std::string CommonDocumentsDir() {
    if (const SharedFolder* shared = CurrentSharedFolder()) {
        return shared->Path();
    }
    return UserDataDir();
}

std::string UserDataDir() {
    const std::wstring own = OwnDataFolder();
    return own.empty() ? std::string() : WithSeparator(win32::Utf8(own));
}

std::u16string LogonName() {
    wchar_t name[257];
    DWORD size = DWORD(std::size(name));
    if (::GetUserNameW(name, &size) && size > 1) {
        return std::u16string(reinterpret_cast<const char16_t*>(name), size - 1);
    }
    // The profile's name still tells users apart, which is what the name is compared for.
    const DWORD n = ::GetEnvironmentVariableW(L"USERNAME", name, DWORD(std::size(name)));
    if (n > 0 && n < std::size(name)) {
        return std::u16string(reinterpret_cast<const char16_t*>(name), n);
    }
    return u"?";
}

std::string PrivateRuntimeDir() {
    const std::wstring own = OwnDataFolder();
    return own.empty() ? std::string() : WithSeparator(win32::Utf8(own));
}

NamedMutex::NamedMutex(std::u16string_view name) {
    if (name.empty()) {
        return; // an unnamed mutex is never shared
    }
    const std::wstring wide(name.begin(), name.end());
    // In the logon session's own namespace: each Windows user runs a copy of their own.
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, wide.c_str());
    exists_ = mutex != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS;
    fd_ = win32::HandleToInt(mutex);
}

// Every copy of one logon shares its desktop, so a later copy needs no word on where the
// first one runs.
void NamedMutex::SetNote(std::string_view) {}

std::string NamedMutex::Note() const {
    return {};
}

NamedMutex::~NamedMutex() {
    Close();
}

void NamedMutex::Close() {
    if (fd_ >= 0) {
        ::CloseHandle(win32::IntToHandle(fd_));
        fd_ = -1;
    }
}

std::optional<std::string> WritePrivateTempFile(std::span<const std::uint8_t> data,
                                                std::string_view suffix) {
    const std::string dir = PrivateRuntimeDir();
    win32::FileSecurity security(0600);
    if (dir.empty() || security.Attributes() == nullptr) {
        return std::nullopt;
    }
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char stem[32];
        std::snprintf(stem, sizeof stem, "skv-%08x%08x", rd(), rd());
        std::string path = dir + stem + std::string(suffix);
        HANDLE file =
            ::CreateFileW(win32::Wide(path).c_str(), GENERIC_WRITE, 0, security.Attributes(),
                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (::GetLastError() == ERROR_FILE_EXISTS) {
                continue;
            }
            return std::nullopt;
        }
        std::size_t done = 0;
        while (done < data.size()) {
            DWORD n = 0;
            const DWORD chunk = DWORD(std::min<std::size_t>(data.size() - done, 1u << 20));
            if (!::WriteFile(file, data.data() + done, chunk, &n, nullptr) || n == 0) {
                break;
            }
            done += n;
        }
        if (!::CloseHandle(file) || done != data.size()) {
            ::DeleteFileW(win32::Wide(path).c_str());
            return std::nullopt;
        }
        return path;
    }
    return std::nullopt;
}

bool DeleteFile(const std::string& path) {
    return ::DeleteFileW(win32::Wide(path).c_str()) != 0;
}

} // namespace ui
