#include "SharedAsInstalled.h"

#ifdef _WIN32

#include <filesystem>
#include <windows.h>
// Needs windows.h before it.
#include <sddl.h>

std::string TestUserSid() {
    HANDLE token = nullptr;
    BYTE buffer[256];
    DWORD size = 0;
    LPSTR text = nullptr;
    std::string sid;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token) &&
        ::GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size) &&
        ::ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &text)) {
        sid = text;
    }
    ::LocalFree(text);
    if (token) {
        ::CloseHandle(token);
    }
    return sid;
}

bool MakeAsInstalled(const std::string& path, std::string_view text) {
    // The installer's list, with the owner (the test's user) in the administrators' place.
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;FA;;;OW)(A;;0x12008F;;;BU)", SDDL_REVISION_1, &sd,
            nullptr)) {
        return false;
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, sd, FALSE};
    // Shared as the game shares its files: a test may remake them while a game has them open.
    HANDLE file = ::CreateFileW(std::filesystem::path(path).wstring().c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ::LocalFree(sd);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD n = 0;
    const bool written =
        ::WriteFile(file, text.data(), DWORD(text.size()), &n, nullptr) && n == text.size();
    ::CloseHandle(file);
    return written;
}

#endif
