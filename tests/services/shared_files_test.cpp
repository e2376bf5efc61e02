// The machine-wide files: which ones are taken at start, and a list rewritten in place
// through its journal that no kill, at any byte, leaves torn.

#include "TempDir.h"
#include "platform/files/SafeFile.h"
#include "platform/shell/SharedFolder.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kNames[] = {"VQ3751.grm"};

// A folder as the package makes it, owned by whoever runs the test.
struct Installed {
    Installed() {
        for (const char* name : {"VQ3751.grm", "VQ3751.grm.journal", "VQ3751.grm.lock"}) {
            WriteFile(dir.File(name), "");
            ::chmod(dir.File(name).c_str(), 0660);
        }
    }
    std::optional<ui::SharedFolder> open() const {
        return ui::SharedFolder::Open(dir.Path(), kNames, ::getuid());
    }
    std::string list() const { return dir.File("VQ3751.grm"); }
    TempDir dir;
};

std::string TextOf(const ui::FileBytes& bytes) {
    return {bytes.data.begin(), bytes.data.end()};
}

// The text a fresh start of the program would read, under the lock.
std::string ReadAsNextGame(const Installed& folder) {
    auto shared = folder.open();
    ui::JournaledFile* file = shared ? shared->Find(folder.list()) : nullptr;
    if (!file || !file->Lock()) {
        return "<not opened>";
    }
    return TextOf(file->Read());
}

int RunChild(const std::function<void()>& body, rlim_t fileLimit = RLIM_INFINITY) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit limit{fileLimit, fileLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status);
}

TEST(SharedFolder, TakesOnlyFilesAsInstalled) {
    const struct {
        const char* what;
        std::function<void(const TempDir&)> spoil;
    } cases[] = {
        {"as installed", [](const TempDir&) {}},
        {"no journal", [](const TempDir& d) { fs::remove(d.File("VQ3751.grm.journal")); }},
        {"the lock a link",
         [](const TempDir& d) {
             fs::rename(d.File("VQ3751.grm.lock"), d.File("elsewhere"));
             fs::create_symlink(d.File("elsewhere"), d.File("VQ3751.grm.lock"));
         }},
        {"the list with a second name",
         [](const TempDir& d) { fs::create_hard_link(d.File("VQ3751.grm"), d.File("mine")); }},
        {"the list writable by every user",
         [](const TempDir& d) { ::chmod(d.File("VQ3751.grm").c_str(), 0666); }},
        {"the folder writable by every user",
         [](const TempDir& d) { ::chmod(d.Path().c_str(), 0777); }},
        {"the list a FIFO",
         [](const TempDir& d) {
             fs::remove(d.File("VQ3751.grm"));
             ::mkfifo(d.File("VQ3751.grm").c_str(), 0660);
         }},
        {"the journal another user's",
         [](const TempDir& d) {
             if (::chown(d.File("VQ3751.grm.journal").c_str(), ::getuid() + 1, ::getgid()) != 0) {
                 // Only root can give a file away; a missing journal stands in.
                 fs::remove(d.File("VQ3751.grm.journal"));
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Installed folder;
        c.spoil(folder.dir);
        auto shared = folder.open();
        const bool installed = std::string(c.what) == "as installed";
        ASSERT_EQ(shared.has_value(), installed);
        if (installed) {
            EXPECT_EQ(shared->Path(), folder.dir.Path());
            EXPECT_NE(shared->Find(folder.list()), nullptr);
            EXPECT_EQ(shared->Find(folder.dir.File("VQ2640.grm")), nullptr);
        }
    }
}

TEST(JournaledFile, AWriterKilledAtAnyByteLeavesTheOldTextOrTheNew) {
    const Installed folder;
    const std::string oldText = "[BL]\nL10=" + std::string(3000, 'a') + "\n";
    const std::string newText = "[BL]\nL10=" + std::string(1000, 'b') + "\n";
    {
        auto shared = folder.open();
        ui::JournaledFile& file = *shared->Find(folder.list());
        ASSERT_TRUE(file.Lock());
        ASSERT_TRUE(file.Write(oldText));
    }
    // A file size limit kills the writer (SIGXFSZ) at an exact byte of its journal.
    for (const rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(23), rlim_t(24), rlim_t(500),
                               rlim_t(24 + newText.size() - 1)}) {
        SCOPED_TRACE(limit);
        const int signal = RunChild(
            [&] {
                auto shared = folder.open();
                ui::JournaledFile& file = *shared->Find(folder.list());
                if (file.Lock()) {
                    file.Write(newText);
                }
            },
            limit);
        EXPECT_EQ(signal, SIGXFSZ);
        EXPECT_EQ(ReadAsNextGame(folder), oldText);
        EXPECT_EQ(ReadFile(folder.list()), oldText);
    }

    // Killed once the journal was whole, with the list half rewritten: readers get the new
    // text, and the next holder of the lock puts it into the list, with no tail left.
    {
        auto shared = folder.open();
        ui::JournaledFile& file = *shared->Find(folder.list());
        ASSERT_TRUE(file.Lock());
        // Through a list it cannot write: the journal holds the text, the list does not.
        ui::JournaledFile stuck(
            ui::UniqueFd(::open(folder.list().c_str(), O_RDONLY)),
            ui::UniqueFd(::open(folder.dir.File("VQ3751.grm.journal").c_str(), O_RDWR)),
            ui::UniqueFd(::open(folder.dir.File("VQ3751.grm.lock").c_str(), O_RDWR)), 1u << 20);
        EXPECT_TRUE(stuck.Write(newText)) << "done once the journal holds it";
        ASSERT_EQ(::truncate(folder.list().c_str(), 2000), 0);
        EXPECT_EQ(TextOf(file.Read()), newText);
        file.Unlock();
    }
    EXPECT_EQ(ReadAsNextGame(folder), newText);
    EXPECT_EQ(ReadFile(folder.list()), newText);
    EXPECT_EQ(fs::file_size(folder.dir.File("VQ3751.grm.journal")), 0u);

    // Kills at random moments reach every other step.
    std::mt19937 rng(7);
    for (int round = 0; round < 30; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            auto shared = folder.open();
            ui::JournaledFile& file = *shared->Find(folder.list());
            for (int i = 0;; ++i) {
                if (file.Lock()) {
                    file.Write(i % 2 ? oldText : newText);
                    file.Unlock();
                }
            }
        }
        ::usleep(std::uniform_int_distribution<unsigned>(0, 6000)(rng));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string now = ReadAsNextGame(folder);
        ASSERT_TRUE(now == oldText || now == newText) << "round " << round << ": " << now.size();
        EXPECT_EQ(ReadFile(folder.list()), now);
    }
}

// A holder that never lets go but keeps the guarded file changing looks like a busy writer;
// it may stretch the wait, not make it endless.
TEST(LockWithDeadline, AHolderThatSeemsBusyForeverDelaysTheWaitOnlySoLong) {
    const Installed folder;
    const std::string lock = folder.dir.File("VQ3751.grm.lock");
    const ui::UniqueFd held(::open(lock.c_str(), O_RDWR));
    ASSERT_EQ(::flock(held.Get(), LOCK_EX), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const ui::UniqueFd fd(::open(lock.c_str(), O_RDWR));
        std::uint64_t change = 0;
        const bool locked = ui::LockWithDeadline(
            fd.Get(), [&change] { return ++change; }, 100);
        ::_exit(locked ? 1 : 0);
    }
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 200 && (done = ::waitpid(child, &status, WNOHANG)) == 0; ++i) {
        ::usleep(50 * 1000);
    }
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "still waiting after 10 s, a hundred deadlines";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "took a lock that is held";
}

} // namespace
