// The Windows forms of the file services: links and oversized files are not read, a write
// replaces the file whole and leaves no temporary file, the files made carry the permissions
// of their mode, and a held lock ends a writer's wait at its deadline. Wine, where these run
// here, makes no symbolic links and keeps no access lists of files: those two checks need
// Windows itself.

#include "TempDir.h"
#include "platform/files/FileBytes.h"
#include "platform/files/SafeFile.h"
#include "platform/files/win32/WinPaths.h"
#include "platform/shell/TIniFile.h"

#include <filesystem>
#include <gtest/gtest.h>
// After the layer's headers: windows.h makes macros of names they declare.
#include <aclapi.h>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

bool UnderWine() {
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::wstring Wide(const std::string& s) {
    return fs::path(s).wstring();
}

// The file's access list as Windows writes it in text, empty when it cannot be read.
// What a security descriptor's access list allows the interactive users (every user logged on
// at the machine), and whether the list keeps out what the folder would pass on.
struct UsersAccess {
    bool listed = false;
    bool protectedList = false;
    ACCESS_MASK rights = 0;
};

UsersAccess AccessOf(PSECURITY_DESCRIPTOR sd) {
    UsersAccess access;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL list = nullptr;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (sd == nullptr || !::GetSecurityDescriptorDacl(sd, &present, &list, &defaulted) ||
        !present || list == nullptr || !::GetSecurityDescriptorControl(sd, &control, &revision)) {
        return access;
    }
    access.listed = true;
    access.protectedList = (control & SE_DACL_PROTECTED) != 0;
    BYTE users[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof users;
    if (!::CreateWellKnownSid(WinInteractiveSid, nullptr, users, &size)) {
        return access;
    }
    for (DWORD i = 0; i < list->AceCount; ++i) {
        void* ace = nullptr;
        if (::GetAce(list, i, &ace) &&
            static_cast<ACE_HEADER*>(ace)->AceType == ACCESS_ALLOWED_ACE_TYPE) {
            auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
            if (::EqualSid(&allowed->SidStart, users)) {
                access.rights |= allowed->Mask;
            }
        }
    }
    return access;
}

bool Grants(ACCESS_MASK rights, ACCESS_MASK wanted) {
    return (rights & wanted) == wanted;
}

struct ModeCase {
    unsigned mode;
    bool usersRead;
};
// The group's write gives others nothing more: the files all users share are the installer's.
constexpr ModeCase kModes[] = {{0664, true}, {0644, true}, {0600, false}};

void ExpectAccessOfMode(PSECURITY_DESCRIPTOR sd, const ModeCase& c) {
    const UsersAccess access = AccessOf(sd);
    ASSERT_TRUE(access.listed) << c.mode;
    EXPECT_TRUE(access.protectedList) << c.mode << ": nothing comes from the folder";
    EXPECT_EQ(Grants(access.rights, FILE_GENERIC_READ), c.usersRead) << c.mode;
    EXPECT_FALSE(access.rights &
                 (FILE_WRITE_DATA | FILE_APPEND_DATA | DELETE | WRITE_DAC | WRITE_OWNER))
        << c.mode;
}

} // namespace

TEST(WindowsFiles, ReadsAreBoundedAndOnlyOfPlainFiles) {
    TempDir dir;
    WriteFile(dir.File("small"), "[BL]\r\n");
    WriteFile(dir.File("large"), std::string(2000, 'x'));
    fs::create_directory(dir.File("folder"));
    const struct {
        const char* name;
        ui::ReadStatus status;
    } cases[] = {
        {"small", ui::ReadStatus::Ok},
        {"large", ui::ReadStatus::TooLarge},
        {"folder", ui::ReadStatus::Unreadable},
        {"missing", ui::ReadStatus::Missing},
    };
    for (const auto& c : cases) {
        const ui::FileBytes read = ui::ReadFileBytes(dir.File(c.name), 1000);
        EXPECT_EQ(read.status, c.status) << c.name;
    }
    const ui::FileBytes small = ui::ReadFileBytes(dir.File("small"), 1000);
    EXPECT_EQ(std::string(small.data.begin(), small.data.end()), "[BL]\r\n");
}

TEST(WindowsFiles, ALinkInPlaceOfTheFileIsNeitherReadNorWrittenThrough) {
    TempDir dir;
    const std::string target = dir.File("elsewhere.txt");
    const std::string link = dir.File("VQ3751.grm");
    WriteFile(target, "[BL]\r\nL10=someone else's file\r\n");
    if (UnderWine()) {
        GTEST_SKIP() << "Wine makes no symbolic links";
    }
    ASSERT_TRUE(::CreateSymbolicLinkW(Wide(link).c_str(), Wide(target).c_str(),
                                      SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        << "error " << ::GetLastError();
    EXPECT_EQ(ui::ReadFileBytes(link, 1000, ui::Links::NotFollowed).status,
              ui::ReadStatus::Unreadable);
    EXPECT_EQ(ui::ReadFileBytes(link, 1000, ui::Links::Followed).status, ui::ReadStatus::Ok);
    ui::TIniFile ini(link);
    EXPECT_EQ(ini.ReadString(u"BL", u"L10", u"none"), u"none");
    EXPECT_THROW(ini.WriteString(u"BL", u"L10", u"x"), ui::EIniFileException);
    EXPECT_EQ(ReadFile(target), "[BL]\r\nL10=someone else's file\r\n");
}

TEST(WindowsFiles, AWriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.File("VQ2640.grm");
    WriteFile(path, "[schw]\r\nstufe=L\r\n[other]\r\nkeep=1\r\n");
    ui::TIniFile(path).WriteString(u"schw", u"stufe", u"S");
    EXPECT_EQ(ui::TIniFile(path).ReadString(u"schw", u"stufe", u""), u"S");
    EXPECT_EQ(ui::TIniFile(path).ReadString(u"other", u"keep", u""), u"1");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"VQ2640.grm"});

    // A temporary file that is never committed goes with its writer.
    {
        auto unused = ui::TempFile::Create(dir.File("other.grm"), 0644);
        ASSERT_TRUE(unused.has_value());
    }
    EXPECT_FALSE(fs::exists(dir.File("other.grm")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(WindowsFiles, TheModeGivesTheAccessListOfANewFile) {
    for (const auto& c : kModes) {
        ui::win32::FileSecurity security(c.mode);
        ASSERT_NE(security.Attributes(), nullptr) << c.mode;
        ExpectAccessOfMode(security.Attributes()->lpSecurityDescriptor, c);
    }
}

TEST(WindowsFiles, NewFilesCarryThePermissionsOfTheirMode) {
    if (UnderWine()) {
        GTEST_SKIP() << "Wine keeps no access lists of files";
    }
    TempDir dir;
    for (const auto& c : kModes) {
        const std::string path = dir.File("file-" + std::to_string(c.mode));
        auto file = ui::TempFile::Create(path, c.mode);
        ASSERT_TRUE(file.has_value());
        ASSERT_TRUE(file->Commit("data"));
        PSECURITY_DESCRIPTOR sd = nullptr;
        ASSERT_EQ(::GetNamedSecurityInfoW(Wide(path).c_str(), SE_FILE_OBJECT,
                                          DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                                          nullptr, &sd),
                  DWORD(ERROR_SUCCESS));
        ExpectAccessOfMode(sd, c);
        ::LocalFree(sd);
    }
}

TEST(WindowsFiles, AHeldLockEndsAWritersWaitAndIsFreeOnceReleased) {
    TempDir dir;
    const std::string lock = dir.File("VQ3751.grm.lock");
    const std::string guarded = dir.File("VQ3751.grm");
    {
        const ui::FileLock holder(lock, 0660, guarded);
        ASSERT_TRUE(holder.Locked());
        const ui::FileLock waiter(lock, 0660, guarded, 100);
        EXPECT_FALSE(waiter.Locked());
    }
    const ui::FileLock later(lock, 0660, guarded, 100);
    EXPECT_TRUE(later.Locked());
}
