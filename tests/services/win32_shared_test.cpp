// The best lists all users of a Windows machine share: which files the game takes (owner,
// access list, links), what the installer's command leaves there, and two games writing at
// once. Wine, where these run here, reports every file as its user's and makes its access
// list up from the Unix mode; it makes no symbolic links. So the files here belong to the
// test's user, who stands in for the administrators (as the Linux tests stand in for root),
// and what needs Windows itself is skipped under Wine.

#include "ProgramAgain.h"
#include "SharedAsInstalled.h"
#include "TempDir.h"
#include "platform/files/win32/SharedFiles.h"
#include "platform/files/win32/WinPaths.h"
#include "platform/shell/SharedFolder.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
// After the layer's headers: windows.h makes macros of names they declare.
#include <aclapi.h>
#include <sddl.h>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

const std::string kNames[] = {"VQ3751.grm"};
constexpr char kWriterJob[] = "SKV_SHARED_WRITER";
constexpr int kWritesPerGame = 60;

bool UnderWine() {
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::wstring Wide(const std::string& s) {
    return fs::path(s).wstring();
}

struct Descriptor {
    explicit Descriptor(const wchar_t* sddl) {
        ::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd, nullptr);
    }
    ~Descriptor() { ::LocalFree(sd); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    PSECURITY_DESCRIPTOR sd = nullptr;
};

struct Sid {
    explicit Sid(const std::string& text) { ::ConvertStringSidToSidA(text.c_str(), &sid); }
    ~Sid() { ::LocalFree(sid); }
    Sid(const Sid&) = delete;
    Sid& operator=(const Sid&) = delete;
    PSID sid = nullptr;
};

// A folder as the installer makes it, the test's user standing in for the administrators.
struct Installed {
    Installed() {
        for (const std::string name : {"VQ3751.grm", "VQ3751.grm.journal", "VQ3751.grm.lock"}) {
            EXPECT_TRUE(MakeAsInstalled(dir.File(name))) << name;
        }
    }
    std::optional<ui::SharedFolder> open() const {
        return ui::SharedFolder::Open(dir.Path(), kNames, owner.c_str());
    }
    std::string list() const { return dir.File("VQ3751.grm"); }
    TempDir dir;
    std::string owner = TestUserSid();
};

std::string TextOf(const ui::FileBytes& bytes) {
    return {bytes.data.begin(), bytes.data.end()};
}

// One game's writes: each adds a line to the list as it stands, under the lock, as the
// best-list window places an entry. They begin when the named start event is set, so that
// both games write at the same time. The exit code: 0 when every write went in.
int RunWriter(const std::string& job) {
    std::istringstream fields(job);
    std::string folder, owner, tag, start;
    std::getline(fields, folder, '|');
    std::getline(fields, owner, '|');
    std::getline(fields, tag, '|');
    std::getline(fields, start, '|');
    auto shared = ui::SharedFolder::Open(folder, kNames, owner.c_str());
    ui::JournaledFile* list = shared ? shared->Find(shared->Path() + kNames[0]) : nullptr;
    HANDLE go = ::OpenEventW(SYNCHRONIZE, FALSE, Wide(start).c_str());
    if (list == nullptr || go == nullptr || ::WaitForSingleObject(go, 60'000) != WAIT_OBJECT_0) {
        return 2;
    }
    ::CloseHandle(go);
    for (int i = 0; i < kWritesPerGame; ++i) {
        if (!list->Lock()) {
            return 3;
        }
        const bool written =
            list->Write(TextOf(list->Read()) + tag + "-" + std::to_string(i) + "\n");
        list->Unlock();
        if (!written) {
            return 4;
        }
    }
    return 0;
}

// The test program started again with the writer's job runs that job alone and ends.
const int kWriterRun = [] {
    if (const char* job = std::getenv(kWriterJob)) {
        std::exit(RunWriter(job));
    }
    return 0;
}();

} // namespace

TEST(WindowsSharedFiles, TheGuardRefusesWhatLetsOthersTakeTheFile) {
    const struct {
        const char* what;
        const wchar_t* sddl;
        bool guards;
    } cases[] = {
        {"as installed", ui::win32::kInstalledSecurity, true},
        {"a player's own", L"O:S-1-5-21-1-2-3-1001D:P(A;;FA;;;S-1-5-21-1-2-3-1001)", false},
        {"users may delete", L"O:BAD:P(A;;FA;;;BA)(A;;0x13008F;;;BU)", false},
        {"users may change the list", L"O:BAD:P(A;;FA;;;BA)(A;;0x16008F;;;BU)", false},
        {"users may link it", L"O:BAD:P(A;;FA;;;BA)(A;;FRFW;;;BU)", false},
        {"everyone all", L"O:BAD:P(A;;FA;;;BA)(A;;GA;;;WD)", false},
        {"a denial beside", L"O:BAD:P(D;;FA;;;AN)(A;;FA;;;BA)(A;;FR;;;BU)", true},
    };
    const Sid administrators(ui::win32::kAdministratorsSid);
    for (const auto& c : cases) {
        const Descriptor d(c.sddl);
        ASSERT_NE(d.sd, nullptr) << c.what;
        EXPECT_EQ(ui::win32::GuardsSharedFile(d.sd, administrators.sid), c.guards) << c.what;
    }
    // No access list at all lets every user do everything (made by hand: Wine reads
    // "D:NO_ACCESS_CONTROL" as an empty list).
    SECURITY_DESCRIPTOR open{};
    ASSERT_TRUE(::InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION));
    ASSERT_TRUE(::SetSecurityDescriptorOwner(&open, administrators.sid, FALSE));
    ASSERT_TRUE(::SetSecurityDescriptorDacl(&open, TRUE, nullptr, FALSE));
    EXPECT_FALSE(ui::win32::GuardsSharedFile(&open, administrators.sid));
}

TEST(WindowsSharedFiles, TakesOnlyFilesAsInstalled) {
    const struct {
        const char* what;
        std::function<void(const Installed&)> spoil;
    } cases[] = {
        {"as installed", [](const Installed&) {}},
        {"no journal", [](const Installed& f) { fs::remove(f.dir.File("VQ3751.grm.journal")); }},
        {"the list with a second name",
         [](const Installed& f) {
             ASSERT_TRUE(::CreateHardLinkW(Wide(f.dir.File("copy")).c_str(), Wide(f.list()).c_str(),
                                           nullptr));
         }},
        {"a folder for the lock",
         [](const Installed& f) {
             fs::remove(f.dir.File("VQ3751.grm.lock"));
             fs::create_directory(f.dir.File("VQ3751.grm.lock"));
         }},
        {"everyone may delete the journal",
         [](const Installed& f) {
             Descriptor d(L"D:P(A;;FA;;;OW)(A;;FA;;;WD)");
             BOOL present = FALSE, defaulted = FALSE;
             PACL dacl = nullptr;
             ::GetSecurityDescriptorDacl(d.sd, &present, &dacl, &defaulted);
             ASSERT_EQ(::SetNamedSecurityInfoW(
                           Wide(f.dir.File("VQ3751.grm.journal")).data(), SE_FILE_OBJECT,
                           DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                           nullptr, dacl, nullptr),
                       DWORD(ERROR_SUCCESS));
         }},
    };
    for (const auto& c : cases) {
        Installed folder;
        c.spoil(folder);
        EXPECT_EQ(folder.open().has_value(), std::string(c.what) == "as installed") << c.what;
    }
}

TEST(WindowsSharedFiles, FilesOfThePlayerAreNotTheInstallers) {
    // What a player can make there belongs to the player, whatever its access list says.
    Installed folder;
    ASSERT_TRUE(folder.open().has_value());
    EXPECT_FALSE(ui::SharedFolder::Open(folder.dir.Path(), kNames).has_value());
}

TEST(WindowsSharedFiles, ALinkInPlaceOfTheListIsNotFollowed) {
    if (UnderWine()) {
        GTEST_SKIP() << "Wine makes no symbolic links (CreateSymbolicLinkW succeeds, makes none)";
    }
    Installed folder;
    fs::rename(folder.list(), folder.dir.File("elsewhere"));
    ASSERT_TRUE(::CreateSymbolicLinkW(Wide(folder.list()).c_str(),
                                      Wide(folder.dir.File("elsewhere")).c_str(),
                                      SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE));
    EXPECT_FALSE(folder.open().has_value());
}

TEST(WindowsSharedFiles, TheInstallerReplacesWhatIsNotItsOwnAndKeepsTheEntries) {
    // A list another program left there (a plain file, the player's), a link's worth of
    // planted lock (a folder) and no journal at all.
    TempDir dir;
    WriteFile(dir.File("VQ3751.grm"), "[BL]\r\nL10=kept\r\n");
    fs::create_directory(dir.File("VQ3751.grm.lock"));
    EXPECT_FALSE(ui::SharedFolder::Install(dir.Path(), kNames)) << "a folder is not replaced";
    fs::remove(dir.File("VQ3751.grm.lock"));
    ASSERT_TRUE(ui::SharedFolder::Install(dir.Path(), kNames));
    EXPECT_EQ(ReadFile(dir.File("VQ3751.grm")), "[BL]\r\nL10=kept\r\n");
    for (const char* name : {"VQ3751.grm.journal", "VQ3751.grm.lock"}) {
        EXPECT_TRUE(fs::is_regular_file(dir.File(name))) << name;
        EXPECT_EQ(fs::file_size(dir.File(name)), 0u) << name;
    }
    // Nothing of the new files' making is left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 3);
    // An unknown folder is none: never the drive's root.
    EXPECT_FALSE(ui::SharedFolder::Install("", kNames));
    EXPECT_FALSE(ui::SharedFolder::Open("", kNames).has_value());
}

TEST(WindowsSharedFiles, TheInstallersFilesAreTheAdministratorsAndKeptOnReinstall) {
    if (UnderWine()) {
        GTEST_SKIP() << "Wine keeps no owner or access list of a file: it reports its user";
    }
    TempDir dir;
    ASSERT_TRUE(ui::SharedFolder::Install(dir.Path(), kNames));
    ASSERT_TRUE(ui::SharedFolder::Open(dir.Path(), kNames).has_value());
    WriteFile(dir.File("VQ3751.grm"), "[BL]\r\nL10=entry\r\n");
    ASSERT_TRUE(ui::SharedFolder::Install(dir.Path(), kNames));
    EXPECT_EQ(ReadFile(dir.File("VQ3751.grm")), "[BL]\r\nL10=entry\r\n");
}

TEST(WindowsSharedFiles, TwoGamesWritingAtOnceLoseNoEntry) {
    Installed folder;
    const std::string start = "skv-writers-" + std::to_string(::GetCurrentProcessId());
    HANDLE go = ::CreateEventW(nullptr, TRUE, FALSE, Wide(start).c_str());
    ASSERT_NE(go, nullptr);
    const std::string job = folder.dir.Path() + "|" + folder.owner + "|";
    ProgramAgain games[] = {ProgramAgain(kWriterJob, job + "a|" + start),
                            ProgramAgain(kWriterJob, job + "b|" + start)};
    // Held until both have ended: the event lives only while someone holds it.
    ::SetEvent(go);
    for (ProgramAgain& game : games) {
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(game.Wait(120'000), 0u);
    }
    ::CloseHandle(go);
    auto shared = folder.open();
    ASSERT_TRUE(shared.has_value());
    ui::JournaledFile* list = shared->Find(folder.list());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->Lock());
    std::istringstream lines(TextOf(list->Read()));
    list->Unlock();
    std::multiset<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        seen.insert(line);
    }
    ASSERT_EQ(seen.size(), std::size_t(2 * kWritesPerGame));
    for (const char* tag : {"a", "b"}) {
        for (int i = 0; i < kWritesPerGame; ++i) {
            EXPECT_EQ(seen.count(tag + std::string("-") + std::to_string(i)), 1u) << tag << i;
        }
    }
}
