/*
 * Redirects two shell folder entries for an object's lifetime: the constructor saves each old
 * value and writes the new one, and the destructor writes the saved ones back through the same
 * Write. A missing entry is saved as nullopt, which Write turns into a deletion.
 */
#include "WindowsProfile.h"

#ifdef _WIN32

#include <filesystem>
#include <windows.h>

namespace {

constexpr const wchar_t* kShellFolders =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// RRF_NOEXPAND keeps references such as %USERPROFILE% as text, so the restored entry still holds
// the variable and not its present value.
std::optional<std::wstring> Read(const std::wstring& name) {
    wchar_t value[1024];
    DWORD bytes = sizeof value;
    if (::RegGetValueW(HKEY_CURRENT_USER, kShellFolders, name.c_str(),
                       RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, value,
                       &bytes) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(value);
}

// The size is in bytes and counts the terminator: three characters of two bytes give (3 + 1) * 2 =
// 8.
void Write(const std::wstring& name, const std::optional<std::wstring>& value) {
    if (!value) {
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kShellFolders, name.c_str());
        return;
    }
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kShellFolders, name.c_str(), REG_EXPAND_SZ, value->c_str(),
                      DWORD((value->size() + 1) * sizeof(wchar_t)));
}

} // namespace

WindowsProfile::WindowsProfile(const std::string& home) {
    const std::filesystem::path root = std::filesystem::path(home).make_preferred();
    const std::pair<const wchar_t*, std::filesystem::path> folders[] = {
        {L"Personal", root / "Documents"},
        {L"Local AppData", root / "AppData" / "Local"},
    };
    for (const auto& [name, folder] : folders) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // Read must come before Write, or the test's own folder would be saved as the old value.
        saved_.emplace_back(name, Read(name));
        Write(name, folder.wstring());
    }
}

WindowsProfile::~WindowsProfile() {
    for (const auto& [name, value] : saved_) {
        Write(name, value);
    }
}

#else

WindowsProfile::WindowsProfile(const std::string&) {}

WindowsProfile::~WindowsProfile() = default;

#endif
