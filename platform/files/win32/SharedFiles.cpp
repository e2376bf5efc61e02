#include "platform/files/win32/SharedFiles.h"

#include "platform/files/FileBytes.h"
#include "platform/files/win32/WinPaths.h"

#include <aclapi.h>
#include <algorithm>
#include <cstdio>
#include <random>
#include <sddl.h>
#include <string_view>

namespace ui::win32 {

namespace {

// What the game needs of a shared file: its data read and written in place, its size and
// times, its descriptor for the check. Neither deleting nor renaming it.
constexpr DWORD kSharedAccess = FILE_READ_DATA | FILE_WRITE_DATA | FILE_APPEND_DATA |
                                FILE_READ_ATTRIBUTES | READ_CONTROL | SYNCHRONIZE;

// Rights that would let another user take a file from the game: deleting or renaming it,
// making a second name for it (which needs its attributes written), or changing its access
// list or owner. The generic rights stand for all or some of them.
constexpr ACCESS_MASK kKeptFromUsers =
    DELETE | WRITE_DAC | WRITE_OWNER | FILE_WRITE_ATTRIBUTES | GENERIC_ALL | GENERIC_WRITE;

struct LocalMemory {
    void* p = nullptr;
    LocalMemory() = default;
    LocalMemory(const LocalMemory&) = delete;
    LocalMemory& operator=(const LocalMemory&) = delete;
    ~LocalMemory() { ::LocalFree(p); }
};

bool Trusted(PSID sid, PSID owner) {
    return ::EqualSid(sid, owner) || ::IsWellKnownSid(sid, WinLocalSystemSid) ||
           ::IsWellKnownSid(sid, WinBuiltinAdministratorsSid);
}

// A new file of the administrators' with `text`, renamed onto `path`. The folder is open to
// every user: the new file gets a random name that CREATE_NEW never shares with what is there.
bool PutNewFile(const std::string& path, std::string_view text) {
    LocalMemory sd;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(kInstalledSecurity, SDDL_REVISION_1,
                                                                &sd.p, nullptr)) {
        return false;
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, sd.p, FALSE};
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".new-%08x%08x", rd(), rd());
        HANDLE file = ::CreateFileW(Wide(path + suffix).c_str(), GENERIC_WRITE | DELETE, 0,
                                    &attributes, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (::GetLastError() == ERROR_FILE_EXISTS) {
                continue;
            }
            return false;
        }
        const bool put =
            WriteAll(file, text) && ::FlushFileBuffers(file) && RenameOnto(file, Wide(path));
        if (!put) {
            FILE_DISPOSITION_INFO dispose{TRUE};
            ::SetFileInformationByHandle(file, FileDispositionInfo, &dispose, sizeof dispose);
        }
        ::CloseHandle(file);
        return put;
    }
    return false;
}

} // namespace

bool GuardsSharedFile(void* sd, void* owner) {
    PSID fileOwner = nullptr;
    BOOL defaulted = FALSE;
    if (!::GetSecurityDescriptorOwner(sd, &fileOwner, &defaulted) || fileOwner == nullptr ||
        !::EqualSid(fileOwner, owner)) {
        return false;
    }
    BOOL present = FALSE;
    PACL dacl = nullptr;
    // Without an access list every user may do everything.
    if (!::GetSecurityDescriptorDacl(sd, &present, &dacl, &defaulted) || !present ||
        dacl == nullptr) {
        return false;
    }
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (!::GetAce(dacl, i, &ace)) {
            return false;
        }
        const BYTE type = static_cast<ACE_HEADER*>(ace)->AceType;
        if (type == ACCESS_DENIED_ACE_TYPE) {
            continue; // takes rights away only
        }
        // Conditional and object entries grant in ways this check does not follow.
        if (type != ACCESS_ALLOWED_ACE_TYPE) {
            return false;
        }
        const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        if ((allowed->Mask & kKeptFromUsers) != 0 &&
            !Trusted(const_cast<DWORD*>(&allowed->SidStart), owner)) {
            return false;
        }
    }
    return true;
}

UniqueFd OpenSharedFile(const std::string& path, const std::string& owner) {
    LocalMemory ownerSid;
    if (!::ConvertStringSidToSidW(Wide(owner).c_str(), &ownerSid.p)) {
        return {};
    }
    // Shared for reading and writing with the other copies, never for deleting: while the
    // game runs nobody can take the name.
    UniqueFd file(HandleToInt(::CreateFileW(Wide(path).c_str(), kSharedAccess,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr)));
    if (!file.Valid()) {
        return {};
    }
    HANDLE handle = IntToHandle(file.Get());
    BY_HANDLE_FILE_INFORMATION info{};
    LocalMemory sd;
    if (!IsPlainFile(handle) || !::GetFileInformationByHandle(handle, &info) ||
        info.nNumberOfLinks != 1 ||
        ::GetSecurityInfo(handle, SE_FILE_OBJECT,
                          OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr, nullptr,
                          nullptr, nullptr, &sd.p) != ERROR_SUCCESS ||
        !GuardsSharedFile(sd.p, ownerSid.p)) {
        return {};
    }
    return file;
}

bool InstallSharedFile(const std::string& path, bool keepText, std::size_t maxBytes) {
    if (OpenSharedFile(path, kAdministratorsSid).Valid()) {
        return true; // its journal may hold the last write, for the next game to complete
    }
    std::string text;
    if (keepText) {
        const FileBytes old = ReadFileBytes(path, maxBytes, Links::NotFollowed);
        if (old.status == ReadStatus::Ok) {
            text.assign(old.data.begin(), old.data.end());
        }
    }
    return PutNewFile(path, text);
}

} // namespace ui::win32
