// Shell services: documents folders from a fake HOME/XDG environment, the single-instance
// lock across processes, and private temporary files.

#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/shell/SharedFolder.h"
#include "platform/shell/Shell.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One content of the user-dirs file with the folder it must lead to. The paths are relative
// because the temporary folder they belong to is known only at run time.
struct DocsCase {
    const char* what;
    const char* userDirs; // content of user-dirs.dirs; null: no file
    const char* expected; // relative to the fake home; "@" = the absolute folder
};

TEST(ShellFolders, PersonalDocumentsFollowUserDirsElseHome) {
    // Only a quoted value that is absolute or begins with $HOME counts, and only if the folder
    // exists; every other row falls back to the home folder. The value is never run as shell text,
    // so the command row is just one more that does not fit. Each expected path ends in a slash.
    const DocsCase cases[] = {
        {"no file", nullptr, "home/"},
        {"home-relative", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "home/Dokumente/"},
        {"blank in name", "XDG_DOCUMENTS_DIR=\"$HOME/Meine Dokumente\"\n", "home/Meine Dokumente/"},
        {"last one wins", "XDG_DOCUMENTS_DIR=\"$HOME/x\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         "home/Dokumente/"},
        {"absolute", "XDG_DOCUMENTS_DIR=\"@\"\n", "abs/"},
        {"folder missing", "XDG_DOCUMENTS_DIR=\"$HOME/Fehlt\"\n", "home/"},
        {"other variable", "XDG_DOCUMENTS_DIR=\"$USER/Dokumente\"\n", "home/"},
        {"relative", "XDG_DOCUMENTS_DIR=\"Dokumente\"\n", "home/"},
        {"unquoted", "XDG_DOCUMENTS_DIR=$HOME/Dokumente\n", "home/"},
        {"command", "XDG_DOCUMENTS_DIR=\"$(touch /tmp/x)\"\n", "home/"},
        {"home itself", "XDG_DOCUMENTS_DIR=\"$HOME\"\n", "home/"},
    };
    for (const DocsCase& c : cases) {
        // Each case gets a fresh folder and environment, so no file or variable carries over from
        // the one before.
        TempDir dir;
        ScopedEnv env;
        fs::create_directories(dir.File("home/Dokumente"));
        fs::create_directories(dir.File("home/Meine Dokumente"));
        fs::create_directories(dir.File("abs"));
        fs::create_directories(dir.File("config"));
        env.Set("HOME", dir.File("home"));
        env.Set("XDG_CONFIG_HOME", dir.File("config"));
        // Unset so that a value from the environment of whoever runs the tests cannot influence
        // the answer.
        env.Set("XDG_DOCUMENTS_DIR", std::nullopt);
        if (c.userDirs) {
            std::string text = c.userDirs;
            // Puts the real temporary path in place of the marker; only the first one is replaced.
            if (const auto at = text.find('@'); at != std::string::npos) {
                text.replace(at, 1, dir.File("abs"));
            }
            WriteFile(dir.File("config/user-dirs.dirs"), text);
        }
        EXPECT_EQ(ui::PersonalDocumentsDir(), dir.File(c.expected)) << c.what;
    }
}

TEST(ShellFolders, PersonalDocumentsWithoutConfigHomeOrHome) {
    TempDir dir;
    ScopedEnv env;
    fs::create_directories(dir.File("home/.config"));
    fs::create_directories(dir.File("home/Docs"));
    WriteFile(dir.File("home/.config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
    env.Set("HOME", dir.File("home"));
    // Without this variable the file is looked for in .config under the home folder, where it was
    // written above.
    env.Set("XDG_CONFIG_HOME", std::nullopt);
    env.Set("XDG_DOCUMENTS_DIR", std::nullopt);
    EXPECT_EQ(ui::PersonalDocumentsDir(), dir.File("home/Docs/"));

    // This folder was never created, so even the fallback to the home folder has nothing to name.
    env.Set("HOME", dir.File("nowhere"));
    EXPECT_EQ(ui::PersonalDocumentsDir(), "") << "no folder can be determined";
}

TEST(ShellFolders, CommonDocumentsAreTheSharedFolderOpenedAtStartElseOurOwn) {
    TempDir dir;
    ScopedEnv env;
    fs::create_directories(dir.File("machine"));
    // The shared folder is taken only with the list, its journal and its lock all present, so all
    // three are made, empty.
    for (const char* name : {"VQ3751.grm", "VQ3751.grm.journal", "VQ3751.grm.lock"}) {
        WriteFile(dir.File("machine/") + name, "");
    }
    env.Set("HOME", dir.File("home"));
    env.Set("XDG_DATA_HOME", dir.File("data"));
    const std::string names[] = {"VQ3751.grm"};
    // The current user is passed as the owner to expect, since the files belong to whoever runs
    // the test. Had Open refused the folder, the next check would see the user's own data folder
    // instead.
    ui::UseSharedFolder(ui::SharedFolder::Open(dir.File("machine"), names, ::getuid()));
    EXPECT_EQ(ui::CommonDocumentsDir(), dir.File("machine/"));

    // Not opened at start: the user's data folder, created on demand.
    ui::UseSharedFolder(std::nullopt);
    EXPECT_EQ(ui::CommonDocumentsDir(), dir.File("data/skarnvolder/"));
    EXPECT_TRUE(fs::is_directory(dir.File("data/skarnvolder")));

    // The next fallback is .local/share under the home folder, which this test never created
    // itself.
    env.Set("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(ui::CommonDocumentsDir(), dir.File("home/.local/share/skarnvolder/"));

    // No folder can be made beneath a plain file, so creation must fail and the result is empty
    // rather than an unusable path.
    WriteFile(dir.File("blocked"), "a file where the folder should be");
    env.Set("XDG_DATA_HOME", dir.File("blocked"));
    EXPECT_EQ(ui::CommonDocumentsDir(), "");
}

// Runs `body` in a child process and returns its exit code; a child still running after
// `seconds` is killed and counts as -1.
template <class F> int InChildWithin(int seconds, F body) {
    // The alarm's signal ends a child that hangs, and a child ended by a signal did not exit
    // normally, hence -1. Leaving through _exit skips the destructors and exit handlers copied
    // from the parent, so the child does not remove the parent's temporary folder.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(unsigned(seconds));
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ShellFolders, AUserDirsFileThatIsNoFileNeitherHangsNorFillsMemory) {
    const struct {
        const char* what;
        void (*plant)(const std::string& path);
    } cases[] = {
        {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
        {"link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"folder", [](const std::string& p) { fs::create_directory(p); }},
        {"far too big",
         [](const std::string& p) {
             // The valid line sits behind a mebibyte of comment and would name an existing folder,
             // so getting the home folder back shows that it was not used.
             WriteFile(p, std::string(1u << 20, '#') + "\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
         }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        ScopedEnv env;
        fs::create_directories(dir.File("home/Dokumente"));
        fs::create_directories(dir.File("config"));
        env.Set("HOME", dir.File("home"));
        env.Set("XDG_CONFIG_HOME", dir.File("config"));
        env.Set("XDG_DOCUMENTS_DIR", std::nullopt);
        c.plant(dir.File("config/user-dirs.dirs"));
        const std::string home = dir.File("home/");
        // The lookup runs in a child because opening a FIFO with no writer can block for good and
        // /dev/zero never ends. The memory limit is left out under the address sanitizer, which
        // reserves far more address space than that.
        EXPECT_EQ(InChildWithin(20,
                                [&] {
#ifndef __SANITIZE_ADDRESS__
                                    // Plenty for the lookup; a reader without a bound
                                    // fails here instead of filling the machine's memory.
                                    const rlimit rl{256u << 20, 256u << 20};
                                    ::setrlimit(RLIMIT_AS, &rl);
#endif
                                    // Only the exit code crosses back to the parent, so the
                                    // comparison is made inside the child.
                                    return ui::PersonalDocumentsDir() == home ? 0 : 1;
                                }),
                  0)
            << c.what;
    }
    // A link to a real file is the user's own business and is read.
    TempDir dir;
    ScopedEnv env;
    fs::create_directories(dir.File("home/Dokumente"));
    fs::create_directories(dir.File("config"));
    WriteFile(dir.File("dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    fs::create_symlink(dir.File("dirs"), dir.File("config/user-dirs.dirs"));
    env.Set("HOME", dir.File("home"));
    env.Set("XDG_CONFIG_HOME", dir.File("config"));
    env.Set("XDG_DOCUMENTS_DIR", std::nullopt);
    EXPECT_EQ(ui::PersonalDocumentsDir(), dir.File("home/Dokumente/"));
}

TEST(ShellFolders, LogonNameIsNeverEmpty) {
    EXPECT_FALSE(ui::LogonName().empty());
}

// Runs `body` in a child process and returns its exit code.
template <class F> int InChild(F body) {
    // Works like InChildWithin but sets no time limit, so a body that hangs would hang the test as
    // well.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr std::u16string_view kName = u"U884-Tads-5I3EOS6IY9124O8821Y55";

// 0: free, 1: held by another process, 2: no lock possible.
int ProbeInChild(std::u16string_view name) {
    return InChild([&] {
        // The probe takes the lock itself if it is free. Its object is destroyed when the lambda
        // returns, and the parent waits for the child to end, so a probe leaves nothing held
        // behind it.
        const ui::NamedMutex m(name);
        // Valid is asked first, so that a lock that could not be made is not mistaken for a free
        // one.
        return !m.Valid() ? 2 : m.AlreadyExists() ? 1 : 0;
    });
}

TEST(ShellMutex, SecondProcessSeesTheLockUntilItIsReleased) {
    TempDir dir;
    ScopedEnv env;
    env.Set("XDG_RUNTIME_DIR", dir.Path());
    // Held by pointer so that the test can destroy the object at a chosen moment and then make a
    // new one.
    auto first = std::make_unique<ui::NamedMutex>(kName);
    ASSERT_TRUE(first->Valid());
    EXPECT_FALSE(first->AlreadyExists());
    EXPECT_EQ(ProbeInChild(kName), 1);
    // The name differs from kName in its last character only, so a shortened or loosely compared
    // name would show up as held.
    EXPECT_EQ(ProbeInChild(u"U884-Tads-5I3EOS6IY9124O8821Y56"), 0) << "another name";
    EXPECT_EQ(ProbeInChild(u"U884/Tads"), 0) << "a name that is no file name";
    first->Close();
    EXPECT_EQ(ProbeInChild(kName), 0) << "released by Close";

    first = std::make_unique<ui::NamedMutex>(kName);
    EXPECT_EQ(ProbeInChild(kName), 1);
    first.reset();
    EXPECT_EQ(ProbeInChild(kName), 0) << "released by the destructor";

    // A process that ends without closing releases the lock as well.
    EXPECT_EQ(InChild([] {
                  // Being static, and with _exit skipping static destructors, the object is never
                  // destroyed: only the end of the process can release the lock.
                  static ui::NamedMutex leaked(kName);
                  ::_exit(leaked.AlreadyExists() ? 1 : 0);
                  // Never reached; it gives the lambda the int result that InChild passes on.
                  return 0;
              }),
              0);
    EXPECT_EQ(ProbeInChild(kName), 0);
}

TEST(ShellMutex, TheHoldersNoteReachesLaterCopies) {
    TempDir dir;
    ScopedEnv env;
    env.Set("XDG_RUNTIME_DIR", dir.Path());
    // What a later copy reads: 0 when it is `expected`.
    const auto readsInChild = [](const std::string& expected) {
        return InChild([&] {
            ui::NamedMutex m(kName);
            // The child does not hold the lock, so this call must leave the holder's note alone;
            // the comparison on the next line would catch an overwrite.
            m.SetNote("not the holder");
            return m.AlreadyExists() && m.Note() == expected ? 0 : 1;
        });
    };
    {
        ui::NamedMutex first(kName);
        EXPECT_EQ(readsInChild(""), 0) << "no note yet";
        first.SetNote("host:12");
        EXPECT_EQ(readsInChild("host:12"), 0);
        // If only the first two bytes were overwritten, the reader would get ":3st:12" instead.
        first.SetNote(":3");
        EXPECT_EQ(readsInChild(":3"), 0) << "a shorter note replaces the whole longer one";
        first.SetNote(std::string(1000, 'x'));
        // The note of 1000 characters is cut to kNoteMax, not refused.
        EXPECT_EQ(readsInChild(std::string(ui::NamedMutex::kNoteMax, 'x')), 0) << "bounded";
    }
    // A later holder's note replaces a note left by one that has ended, also where it is
    // the same or the start of the old one.
    for (const std::string note : {":7", ":7", ":", "host:12"}) {
        ui::NamedMutex next(kName);
        next.SetNote(note);
        EXPECT_EQ(readsInChild(note), 0) << note;
    }
}

TEST(ShellMutex, WithoutRuntimeDirUsesAPrivateFolderInTheCache) {
    TempDir dir;
    ScopedEnv env;
    env.Set("XDG_RUNTIME_DIR", std::nullopt);
    // This folder is deliberately not created, so its mere existence later would betray a use of
    // the temp folder.
    env.Set("TMPDIR", dir.File("tmp"));
    env.Set("HOME", dir.File("home"));
    env.Set("XDG_CACHE_HOME", std::nullopt);
    fs::create_directories(dir.File("home"));
    const std::string own = dir.File("home/.cache/skarnvolder");
    {
        const ui::NamedMutex m(kName);
        ASSERT_TRUE(m.Valid());
        EXPECT_EQ(ProbeInChild(kName), 1);
    }
    EXPECT_EQ(ui::PrivateRuntimeDir(), own + "/");
    EXPECT_FALSE(fs::exists(dir.File("tmp"))) << "nothing in the temp folder";
    struct stat st {};
    // lstat does not follow links, so the mode checked is that of the entry itself.
    ASSERT_EQ(::lstat(own.c_str(), &st), 0);
    // The mask leaves the permission bits and removes the file type: only the owner may enter.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Loosened permissions on our own folder are put right.
    ASSERT_EQ(::chmod(own.c_str(), 0777), 0);
    // Making a mutex goes through the private folder again, and that is the moment its mode is set
    // back to 0700.
    EXPECT_TRUE(ui::NamedMutex(kName).Valid());
    ASSERT_EQ(::lstat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // XDG_CACHE_HOME names the cache folder.
    env.Set("XDG_CACHE_HOME", dir.File("cache"));
    // This call also creates the cache folder, without which the link could not be placed in it
    // below.
    EXPECT_EQ(ui::PrivateRuntimeDir(), dir.File("cache/skarnvolder/"));

    // A link planted under the folder's name is not followed.
    fs::remove_all(dir.File("cache/skarnvolder"));
    fs::create_directories(dir.File("elsewhere"));
    fs::create_directory_symlink(dir.File("elsewhere"), dir.File("cache/skarnvolder"));
    EXPECT_FALSE(ui::NamedMutex(kName).Valid());
    // Still empty: nothing was written through the link into the folder it points to.
    EXPECT_TRUE(fs::is_empty(dir.File("elsewhere")));
    // Temporary files use the same private folder, so they are refused as well.
    EXPECT_FALSE(ui::WritePrivateTempFile({}, ".ani"));
}

TEST(ShellTempFile, PrivateFreshFileRemovedByDeleteFile) {
    TempDir dir;
    ScopedEnv env;
    env.Set("XDG_RUNTIME_DIR", dir.Path());
    // The zero byte in the middle shows that the data is written by length and not as a C string.
    const std::uint8_t data[] = {'R', 'I', 'F', 'F', 0, 1, 2};
    const auto a = ui::WritePrivateTempFile(data, ".ani");
    // The same data and ending twice must still give two separate files.
    const auto b = ui::WritePrivateTempFile(data, ".ani");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    // The folder's path ends in a slash, so taking its parent strips only the slash and leaves the
    // folder itself.
    EXPECT_EQ(fs::path(*a).parent_path(), fs::path(dir.Path()).parent_path());
    EXPECT_TRUE(a->ends_with(".ani"));
    // Building the string from two pointers keeps the zero byte, where a C string would end.
    EXPECT_EQ(ReadFile(*a), std::string(data, data + sizeof data));
    struct stat st {};
    ASSERT_EQ(::stat(a->c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(ui::DeleteFile(*a));
    EXPECT_FALSE(fs::exists(*a));
    // The file is already gone, so a second deletion reports failure.
    EXPECT_FALSE(ui::DeleteFile(*a));
    EXPECT_TRUE(ui::DeleteFile(*b));
}

} // namespace
