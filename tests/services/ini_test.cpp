// INI files: the private-profile reading rules, edits that keep every other line, values
// that read back exactly, hostile files, failed writes, the modes and locks of the files
// written, and writes by several processes.

#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/base/Utf.h"
#include "platform/shell/TIniFile.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using ui::EIniFileException;
using ui::TIniFile;

namespace fs = std::filesystem;

namespace {

// A folder for the files, and a runtime folder of its own, where the locks of files in the
// player's own folders go.
class IniDir : public TempDir {
public:
    IniDir() { env_.Set("XDG_RUNTIME_DIR", run_.Path()); }
    const TempDir& Runtime() const { return run_; }
    // The lock file of `path` in the runtime folder (after a first write made it).
    std::string LockOf(const std::string& path) const {
        const std::string name = fs::path(path).filename().string() + "-";
        for (const auto& entry : fs::directory_iterator(run_.Path())) {
            if (entry.path().filename().string().starts_with(name)) {
                return entry.path().string();
            }
        }
        return {};
    }

private:
    TempDir run_;
    ScopedEnv env_;
};

struct ReadCase {
    const char* what;
    std::string content;
    std::u16string section;
    std::u16string key;
    std::u16string expected;
};

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsValueOrDefault) {
    const ReadCase& c = GetParam();
    IniDir dir;
    WriteFile(dir.File("a.ini"), c.content);
    EXPECT_EQ(TIniFile(dir.File("a.ini")).ReadString(c.section, c.key, u"D"), c.expected);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Rules, IniRead,
    ::testing::Values(
        ReadCase{"plain", "[schw]\nstufe=S\n", u"schw", u"stufe", u"S"},
        ReadCase{"case of names", "[SCHW]\nStufe=S\n", u"schw", u"STUFE", u"S"},
        ReadCase{"blanks around", " [ schw ] \n\t stufe =  S \t\n", u"schw", u"stufe", u"S"},
        ReadCase{"one quote pair", "[s]\nk=\"  x \"\n", u"s", u"k", u"  x "},
        ReadCase{"only one pair", "[s]\nk=\"\"x\"\"\n", u"s", u"k", u"\"x\""},
        ReadCase{"lone quote", "[s]\nk=\"x\n", u"s", u"k", u"\"x"},
        ReadCase{"empty value", "[s]\nk=\n", u"s", u"k", u""},
        ReadCase{"equals in value", "[s]\nk=a=b\n", u"s", u"k", u"a=b"},
        ReadCase{"missing section", "[t]\nk=1\n", u"s", u"k", u"D"},
        ReadCase{"missing key", "[s]\nj=1\n", u"s", u"k", u"D"},
        ReadCase{"key of another section", "[s]\n[t]\nk=1\n", u"s", u"k", u"D"},
        ReadCase{"key before any section", "k=1\n[s]\n", u"s", u"k", u"D"},
        ReadCase{"empty file", "", u"s", u"k", u"D"},
        ReadCase{"first key wins", "[s]\nk=1\nk=2\n", u"s", u"k", u"1"},
        ReadCase{"first section counts", "[s]\nj=1\n[S]\nk=2\n", u"s", u"k", u"D"},
        ReadCase{"comment", "[s]\n;k=1\nk=2\n", u"s", u"k", u"2"},
        ReadCase{"CR LF", "[s]\r\nj=0\r\nk=1\r\n", u"s", u"k", u"1"},
        ReadCase{"lone CR", "[s]\rj=0\rk=1\r", u"s", u"k", u"1"},
        ReadCase{"no final newline", "[s]\nk=1", u"s", u"k", u"1"},
        ReadCase{"byte-order mark", "\xEF\xBB\xBF[s]\nk=1\n", u"s", u"k", u"1"},
        ReadCase{"UTF-8 names", "[Grüße]\nÄrger=ö\n", u"GRÜßE", u"ärger", u"ö"},
        ReadCase{"invalid UTF-8 line of another key", "[s]\nj\xFF=1\nk=2\n", u"s", u"k", u"2"},
        ReadCase{"invalid UTF-8 value", "[s]\nk=\xC3\n", u"s", u"k", u"\u00C3"},
        ReadCase{"overlong UTF-8", "[s]\nk=\xC0\xAF\n", u"s", u"k", u"\u00C0\u00AF"},
        ReadCase{"NUL in a value", "[s]\nk=1\0x\n"s, u"s", u"k", u"1"},
        ReadCase{"broken header skipped", "[s]\n[t\nk=1\n", u"s", u"k", u"1"},
        ReadCase{"binary junk around", "\x01\x02\xFE\n[s]\n\x80\x81\nk=1\n\xFF", u"s", u"k", u"1"}),
    [](const auto& info) {
        std::string name;
        for (const char ch : std::string(info.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

struct EditCase {
    const char* what;
    std::string before;
    std::u16string section;
    std::u16string key;
    std::optional<std::u16string> value; // nullopt: delete
    std::string after;
};

class IniEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(IniEdit, ChangesOnlyTheKey) {
    const EditCase& c = GetParam();
    IniDir dir;
    const std::string path = dir.File("a.ini");
    WriteFile(path, c.before);
    TIniFile ini(path);
    if (c.value) {
        ini.WriteString(c.section, c.key, *c.value);
    } else {
        ini.DeleteKey(c.section, c.key);
    }
    EXPECT_EQ(ReadFile(path), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, IniEdit,
    ::testing::Values(
        EditCase{"replace", "[schw]\nstufe=S\n", u"schw", u"stufe", u"L", "[schw]\nstufe=L\n"},
        EditCase{"replace keeps the rest",
                 "; top\n[a]\nx=1\n\n[SCHW]\nother=2\n Stufe = S\nlast=3\n", u"schw", u"stufe", u"",
                 "; top\n[a]\nx=1\n\n[SCHW]\nother=2\nstufe=\nlast=3\n"},
        EditCase{"new key at the end of its section", "[a]\nx=1\n\n[b]\ny=2\n", u"A", u"z", u"3",
                 "[a]\nx=1\nz=3\n\n[b]\ny=2\n"},
        EditCase{"new key after a header without newline", "[a]", u"a", u"z", u"3", "[a]\nz=3\n"},
        EditCase{"new key after a line without newline", "[a]\nx=1", u"a", u"y", u"2",
                 "[a]\nx=1\ny=2\n"},
        EditCase{"new section", "[a]\nx=1", u"b", u"k", u"v", "[a]\nx=1\n\n[b]\nk=v\n"},
        EditCase{"new section keeps CR LF", "[a]\r\nx=1\r\n", u"b", u"k", u"v",
                 "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n"},
        EditCase{"unreadable lines kept", "[a]\nj\xFF\n\0\nx=1\n"s, u"a", u"x", u"2",
                 "[a]\nj\xFF\n\0\nx=2\n"s},
        EditCase{"delete", "[a]\nx=1\ny=2\n", u"a", u"X", std::nullopt, "[a]\ny=2\n"},
        EditCase{"replace keeps a shadowed duplicate", "[a]\nx=1\nx=2\n", u"a", u"x", u"3",
                 "[a]\nx=3\nx=2\n"},
        EditCase{"delete takes duplicates too", "[a]\nx=1\nx=2\n[b]\nx=3\n", u"a", u"x",
                 std::nullopt, "[a]\n[b]\nx=3\n"},
        EditCase{"delete missing key", "[a]\nx=1\n", u"a", u"y", std::nullopt, "[a]\nx=1\n"},
        EditCase{"value with blanks is quoted", "", u"a", u"k", u" x ", "[a]\nk=\" x \"\n"},
        EditCase{"line breaks cannot be injected", "", u"a", u"k", u"1\n[b]\r\nk=2",
                 "[a]\nk=1 [b]  k=2\n"}),
    [](const auto& info) {
        std::string name;
        for (const char ch : std::string(info.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST(IniFile, WritingCreatesFileAndSection) {
    IniDir dir;
    const std::string path = dir.File("VQ2640.grm");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(u"schw", u"stufe", u"-"), u"-");
    ini.DeleteKey(u"schw", u"stufe");
    EXPECT_FALSE(std::filesystem::exists(path)) << "deleting must not create the file";
    ini.WriteString(u"schw", u"stufe", u"");
    EXPECT_EQ(ReadFile(path), "[schw]\nstufe=\n");
    EXPECT_EQ(ini.ReadString(u"schw", u"stufe", u"-"), u"");
}

TEST(IniFile, EveryTypableValueReadsBackUnchanged) {
    IniDir dir;
    TIniFile ini(dir.File("a.ini"));
    const std::u16string values[] = {
        u"",
        u"L",
        u"Müller-Lüdenscheidt ßÄÖÜ€",
        u"\U0001F600 außerhalb",
        u"  vorne",
        u"hinten  ",
        u" ",
        u"\"zitiert\"",
        u"\"",
        u"\"x",
        u"=;[]#\\",
        u"tab\tmitten",
        u" 07 00345 Name  ",
    };
    int i = 0;
    for (const auto& v : values) {
        ini.WriteString(u"BL", u"L" + std::u16string(1, char16_t(u'a' + i++)), v);
    }
    i = 0;
    for (const auto& v : values) {
        EXPECT_EQ(ini.ReadString(u"bl", u"l" + std::u16string(1, char16_t(u'a' + i++)), u"?"), v);
    }
}

unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

// Sets the umask for one test and puts the old one back.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

private:
    mode_t old_;
};

TEST(IniFile, NewFilesGetTheGamesModeNeverTheOldFilesOrTheUmasks) {
    // A planted old file with setuid, setgid, sticky and exec bits must not pass any on;
    // a player's umask must not make the file unreadable for others.
    const struct {
        const char* what;
        std::optional<mode_t> oldMode;
        mode_t umask;
    } cases[] = {
        {"no file, umask 077", std::nullopt, 077},
        {"no file, umask 0", std::nullopt, 0},
        {"old file 06777", 06777, 022},
        {"old file 01700, umask 077", 01700, 077},
        {"old file 0600", 0600, 022},
    };
    for (const auto& c : cases) {
        IniDir dir;
        const ScopedUmask mask(c.umask);
        const std::string path = dir.File("VQ2640.grm");
        if (c.oldMode) {
            WriteFile(path, "[schw]\nstufe=L\n");
            ASSERT_EQ(::chmod(path.c_str(), *c.oldMode), 0);
        }
        TIniFile(path).WriteString(u"schw", u"stufe", u"S");
        EXPECT_EQ(ModeOf(path), 0644u) << c.what;
        // The lock of a file in the player's own folder is in the runtime folder, private.
        EXPECT_FALSE(fs::exists(path + ".lock")) << c.what;
        const std::string lock = dir.LockOf(path);
        ASSERT_FALSE(lock.empty()) << c.what;
        EXPECT_EQ(ModeOf(lock), 0600u) << c.what;
    }
}

TEST(IniFile, LinksAreNeitherReadNorWrittenThrough) {
    IniDir dir;
    TempDir other;
    const std::string secret = other.File("private.ini");
    WriteFile(secret, "[a]\nx=geheim\n");
    const std::string path = dir.File("a.ini");
    fs::create_symlink(secret, path);
    EXPECT_EQ(TIniFile(path).ReadString(u"a", u"x", u"D"), u"D");
    EXPECT_THROW(TIniFile(path).WriteString(u"a", u"y", u"1"), EIniFileException);
    EXPECT_EQ(ReadFile(secret), "[a]\nx=geheim\n");
    EXPECT_TRUE(fs::is_symlink(path));
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        if (!entry.is_symlink()) {
            EXPECT_EQ(ReadFile(entry.path().string()).find("geheim"), std::string::npos);
        }
    }
}

TEST(IniFile, AnObjectReadsItsFileOnce) {
    IniDir dir;
    const std::string path = dir.File("a.ini");
    WriteFile(path, "[a]\nx=1\ny=2\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(u"a", u"x", u"D"), u"1");
    // Changed behind the object's back: its later reads still see what it read first, so
    // one operation sees one state of the file.
    WriteFile(path, "[a]\nx=3\ny=4\n");
    EXPECT_EQ(ini.ReadString(u"a", u"y", u"D"), u"2");
    // What it writes itself it sees, on top of the file as it is then.
    ini.WriteString(u"a", u"z", u"5");
    EXPECT_EQ(ini.ReadString(u"a", u"y", u"D"), u"4");
    EXPECT_EQ(ini.ReadString(u"a", u"z", u"D"), u"5");
    EXPECT_EQ(TIniFile(path).ReadString(u"a", u"y", u"D"), u"4");
}

TEST(IniFile, AnUpdateIsOneReplacementOfTheFile) {
    IniDir dir;
    const std::string path = dir.File("VQ3751.grm");
    WriteFile(path, "[BL]\nober=x\nL10=a\n[BLL]\nL10=k\n");
    const auto inode = [&] {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const auto before = inode();
    TIniFile ini(path);
    ini.BeginUpdate();
    ini.DeleteKey(u"BL", u"ober");
    for (int i = 10; i <= 19; ++i) {
        ini.WriteString(u"BL", u"L" + ui::FromUtf8(std::to_string(i)), u"r");
    }
    EXPECT_EQ(inode(), before) << "nothing is written before EndUpdate";
    EXPECT_EQ(ReadFile(path), "[BL]\nober=x\nL10=a\n[BLL]\nL10=k\n");
    ini.EndUpdate();
    EXPECT_NE(inode(), before);
    EXPECT_EQ(ReadFile(path), "[BL]\nL10=r\nL11=r\nL12=r\nL13=r\nL14=r\nL15=r\nL16=r\nL17=r\n"
                              "L18=r\nL19=r\n[BLL]\nL10=k\n");

    // Changes dropped with their object are not written; deletions alone create no file.
    {
        TIniFile dropped(path);
        dropped.BeginUpdate();
        dropped.WriteString(u"BL", u"L10", u"lost");
    }
    EXPECT_EQ(TIniFile(path).ReadString(u"BL", u"L10", u"D"), u"r");
    TIniFile missing(dir.File("missing.ini"));
    missing.BeginUpdate();
    missing.DeleteKey(u"BL", u"ober");
    missing.DeleteKey(u"BL", u"L10");
    missing.EndUpdate();
    EXPECT_FALSE(fs::exists(dir.File("missing.ini")));
}

void ExpectWriteFails(const std::string& path) {
    try {
        TIniFile(path).WriteString(u"a", u"x", u"1");
        ADD_FAILURE() << "no error for " << path;
    } catch (const EIniFileException& e) {
        EXPECT_EQ(std::string(e.what()), "In " + path + " kann nicht geschrieben werden");
    }
}

TEST(IniFile, FailedWriteRaisesTheLayersError) {
    IniDir dir;
    ExpectWriteFails(dir.File("missing/a.ini"));
    std::filesystem::create_directory(dir.File("folder"));
    ExpectWriteFails(dir.File("folder"));
    WriteFile(dir.File("file"), "x");
    ExpectWriteFails(dir.File("file/a.ini"));
}

TEST(IniFile, HostileFilesNeitherHangNorCrash) {
    IniDir dir;
    // A FIFO under the file's name: opening it for reading would block forever.
    const std::string fifo = dir.File("fifo.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(TIniFile(fifo).ReadString(u"a", u"x", u"D"), u"D");
    ExpectWriteFails(fifo);

    // The game's files hold a few kilobytes, the bound is 1 MiB: a file at the bound reads,
    // one byte more reads as defaults, and a write refuses rather than dropping the content.
    constexpr std::size_t kBound = 1u << 20;
    const std::string huge = dir.File("huge.ini");
    std::string content = "[a]\nx=1\n;";
    content.resize(kBound, 'z');
    WriteFile(huge, content);
    EXPECT_EQ(TIniFile(huge).ReadString(u"a", u"x", u"D"), u"1");
    content += 'z';
    WriteFile(huge, content);
    EXPECT_EQ(TIniFile(huge).ReadString(u"a", u"x", u"D"), u"D");
    ExpectWriteFails(huge);
    EXPECT_EQ(fs::file_size(huge), content.size());
    // A write that would grow a file past the bound fails and leaves the file as it was.
    content.resize(kBound - 4);
    WriteFile(huge, content);
    EXPECT_THROW(TIniFile(huge).WriteString(u"a", u"grow", u"12345"), EIniFileException);
    EXPECT_EQ(ReadFile(huge), content);

    // A long line of binary bytes.
    std::string binary = "[a]\n";
    std::mt19937 rng(7);
    for (int i = 0; i < 1 << 19; ++i) {
        binary += char(rng());
    }
    binary += "\nx=2\n";
    WriteFile(dir.File("bin.ini"), binary);
    TIniFile bin(dir.File("bin.ini"));
    bin.WriteString(u"b", u"y", u"3");
    EXPECT_EQ(bin.ReadString(u"b", u"y", u"D"), u"3");
    EXPECT_EQ(ReadFile(dir.File("bin.ini")).substr(0, binary.size()), binary);
}

TEST(IniFile, AFileOverTheBoundIsToldAndCanBeDiscardedAsAWhole) {
    IniDir dir;
    const std::string path = dir.File("a.ini");
    EXPECT_FALSE(TIniFile(path).TooLarge());
    TIniFile(path).DiscardTooLarge();
    EXPECT_FALSE(fs::exists(path)) << "a missing file is not made";

    std::string content = "[a]\nx=1\n;";
    content.resize(1u << 20, 'z');
    WriteFile(path, content);
    EXPECT_FALSE(TIniFile(path).TooLarge());
    TIniFile(path).DiscardTooLarge();
    EXPECT_EQ(ReadFile(path), content) << "a file within the bound is kept";

    WriteFile(path, content + "z");
    TIniFile over(path);
    EXPECT_TRUE(over.TooLarge());
    over.DiscardTooLarge();
    EXPECT_FALSE(over.TooLarge());
    EXPECT_EQ(ReadFile(path), "");
    over.WriteString(u"a", u"x", u"2");
    EXPECT_EQ(ReadFile(path), "[a]\nx=2\n");
}

// Runs `body` in a child process; returns its pid.
template <class F> pid_t Spawn(F body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int rc = 0;
        try {
            body();
        } catch (...) {
            rc = 2;
        }
        ::_exit(rc);
    }
    return pid;
}

int WaitExit(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(IniFileProcesses, TwoWritersLoseNoUpdate) {
    IniDir dir;
    const std::string path = dir.File("VQ3751.grm");
    constexpr int kWrites = 500;
    auto writer = [&](char16_t prefix) {
        TIniFile ini(path);
        for (int i = 0; i < kWrites; ++i) {
            const std::u16string n = ui::FromUtf8(std::to_string(i));
            ini.WriteString(u"BL", std::u16string(1, prefix) + n, n);
        }
    };
    const pid_t a = Spawn([&] { writer(u'a'); });
    const pid_t b = Spawn([&] { writer(u'b'); });
    ASSERT_EQ(WaitExit(a), 0);
    ASSERT_EQ(WaitExit(b), 0);

    TIniFile ini(path);
    int missing = 0;
    for (int i = 0; i < kWrites; ++i) {
        const std::u16string n = ui::FromUtf8(std::to_string(i));
        missing += ini.ReadString(u"BL", u"a" + n, u"") != n;
        missing += ini.ReadString(u"BL", u"b" + n, u"") != n;
    }
    EXPECT_EQ(missing, 0);
}

// A pipe whose read end waits at most `ms` for each byte.
class Pipe {
public:
    Pipe() { ::pipe(fds_); }
    ~Pipe() {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    void Put(char c) const { ::write(fds_[1], &c, 1); }
    // The next byte, or 0 after `ms` without one.
    char Get(int ms = 20000) const {
        pollfd p{fds_[0], POLLIN, 0};
        char c = 0;
        return ::poll(&p, 1, ms) == 1 && ::read(fds_[0], &c, 1) == 1 ? c : 0;
    }

private:
    int fds_[2] = {-1, -1};
};

// Holds an exclusive lock on `path` (the inode there now) until killed; 'L' once held.
pid_t HoldLock(const std::string& path, const Pipe& told) {
    return Spawn([&] {
        const int fd = ::open(path.c_str(), O_RDONLY);
        ::flock(fd, LOCK_EX);
        told.Put('L');
        ::pause();
    });
}

void EndChild(pid_t pid) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

const Pipe* signalPipe = nullptr;

TEST(IniFileProcesses, AHeldLockEndsTheWaitWithTheWriteErrorAndSignalsStillWork) {
    IniDir dir;
    const std::string path = dir.File("VQ2640.grm");
    TIniFile(path).WriteString(u"schw", u"stufe", u"");
    const Pipe held;
    const pid_t holder = HoldLock(dir.LockOf(path), held);
    ASSERT_EQ(held.Get(), 'L');

    // A writer with a handler for SIGTERM, as the window system's library installs one: the
    // handler runs while the writer waits, and the wait ends with the ordinary write error.
    const Pipe events;
    signalPipe = &events;
    const pid_t writer = Spawn([&] {
        ::signal(SIGTERM, [](int) { signalPipe->Put('T'); });
        ::alarm(30); // a wait without end fails the test instead of hanging it
        events.Put('W');
        try {
            TIniFile(path).WriteString(u"schw", u"stufe", u"S");
            events.Put('?');
        } catch (const EIniFileException& e) {
            events.Put(std::string(e.what()) == "In " + path + " kann nicht geschrieben werden"
                           ? 'E'
                           : '?');
        }
    });
    ASSERT_EQ(events.Get(), 'W');
    ::usleep(200 * 1000);
    ::kill(writer, SIGTERM);
    EXPECT_EQ(events.Get(), 'T') << "the handler runs during the wait";
    EXPECT_EQ(events.Get(), 'E') << "the wait ends with the write error";
    EXPECT_EQ(WaitExit(writer), 0);
    EndChild(holder);
    EXPECT_EQ(ReadFile(path), "[schw]\nstufe=\n");
    // Without the holder the next write goes through.
    TIniFile(path).WriteString(u"schw", u"stufe", u"S");
    EXPECT_EQ(ReadFile(path), "[schw]\nstufe=S\n");
}

TEST(IniFileProcesses, ALockFileReplacedWhileWaitingIsTakenAgain) {
    IniDir dir;
    const std::string path = dir.File("VQ2640.grm");
    TIniFile(path).WriteString(u"schw", u"stufe", u"");
    const std::string lock = dir.LockOf(path);
    const Pipe held;
    const pid_t first = HoldLock(lock, held);
    ASSERT_EQ(held.Get(), 'L');

    const Pipe events;
    const pid_t writer = Spawn([&] {
        TIniFile(path).WriteString(u"schw", u"stufe", u"S");
        events.Put('W');
    });
    ::usleep(100 * 1000);
    // Someone deletes the lock file the writer waits on; a second writer comes in through
    // a new one, and then the first lets go of the old one.
    ASSERT_EQ(::unlink(lock.c_str()), 0);
    ::close(::open(lock.c_str(), O_CREAT | O_WRONLY, 0600));
    const pid_t second = HoldLock(lock, held);
    ASSERT_EQ(held.Get(), 'L');
    EndChild(first);
    // The writer got the old file's lock, but that is no lock any more: it must wait for
    // the second one, which still holds the lock file on disk.
    EXPECT_EQ(events.Get(500), 0) << "the writer went in beside the second one";
    EndChild(second);
    EXPECT_EQ(events.Get(), 'W');
    EXPECT_EQ(WaitExit(writer), 0);
    EXPECT_EQ(ReadFile(path), "[schw]\nstufe=S\n");
}

TEST(IniFileProcesses, CleanUpLeavesTempFilesThatAreFreshOrHeld) {
    IniDir dir;
    const std::string path = dir.File("VQ3751.grm");
    const timespec old[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    const auto plant = [&](const std::string& name, bool aged) {
        const std::string t = dir.File(name);
        WriteFile(t, "[BL]\n");
        if (aged) {
            ::utimensat(AT_FDCWD, t.c_str(), old, 0);
        }
        return t;
    };
    const std::string abandoned = plant(".VQ3751.grm.tmp-0000000000000001", true);
    const std::string fresh = plant(".VQ3751.grm.tmp-0000000000000002", false);
    const std::string held = plant(".VQ3751.grm.tmp-0000000000000003", true);
    const std::string other = plant(".other.tmp-0000000000000004", true);
    const Pipe locked;
    const pid_t writer = HoldLock(held, locked); // a writer still busy with its file
    ASSERT_EQ(locked.Get(), 'L');
    TIniFile(path).WriteString(u"BL", u"L10", u"x");
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(fs::exists(other)) << "another file's";
    EndChild(writer);
}

TEST(IniFileProcesses, UpdatesOfTwoWritersNeverMix) {
    IniDir dir;
    const std::string path = dir.File("VQ3751.grm");
    constexpr int kRounds = 200;
    const auto writer = [&](const std::u16string& tag) {
        int mixed = 0;
        for (int n = 0; n < kRounds; ++n) {
            TIniFile ini(path);
            ini.BeginUpdate();
            for (int i = 10; i <= 19; ++i) {
                ini.WriteString(u"BL", u"L" + ui::FromUtf8(std::to_string(i)), tag);
            }
            ini.EndUpdate();
            const TIniFile reader(path);
            const std::u16string first = reader.ReadString(u"BL", u"L10", u"");
            for (int i = 11; i <= 19; ++i) {
                mixed +=
                    reader.ReadString(u"BL", u"L" + ui::FromUtf8(std::to_string(i)), u"") != first;
            }
        }
        return mixed;
    };
    const pid_t a = Spawn([&] { ::_exit(writer(u"a") == 0 ? 0 : 1); });
    const pid_t b = Spawn([&] { ::_exit(writer(u"b") == 0 ? 0 : 1); });
    EXPECT_EQ(WaitExit(a), 0);
    EXPECT_EQ(WaitExit(b), 0);
}

TEST(IniFileProcesses, KilledWriterLeavesOldOrNewFile) {
    IniDir dir;
    const std::string path = dir.File("a.ini");
    // Big values make each write long enough for kills to land in all of its steps.
    const std::u16string valueA(300000, u'a');
    const std::u16string valueB(300000, u'b');
    TIniFile ini(path);
    ini.WriteString(u"s", u"before", u"1");
    ini.WriteString(u"s", u"big", valueB);
    ini.WriteString(u"s", u"after", u"2");
    const std::string fileB = ReadFile(path);
    ini.WriteString(u"s", u"big", valueA);
    const std::string fileA = ReadFile(path);

    // A file size limit kills the writer (SIGXFSZ) at an exact byte of its output.
    for (const rlim_t limit :
         {rlim_t(0), rlim_t(1), rlim_t(4096), rlim_t(fileA.size() / 2), rlim_t(fileA.size() - 1)}) {
        const pid_t child = Spawn([&] {
            const rlimit rl{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &rl);
            TIniFile(path).WriteString(u"s", u"big", valueB);
        });
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "limit " << limit;
        ASSERT_EQ(ReadFile(path), fileA) << "limit " << limit;
    }

    // Kills at random moments reach the remaining steps: sync, rename, folder sync.
    std::mt19937 rng(42);
    int sawA = 0, sawB = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = Spawn([&] {
            TIniFile w(path);
            for (int i = 0;; ++i) {
                w.WriteString(u"s", u"big", i % 2 ? valueA : valueB);
            }
        });
        ::usleep(std::uniform_int_distribution<unsigned>(0, 8000)(rng));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string now = ReadFile(path);
        ASSERT_TRUE(now == fileA || now == fileB) << "round " << round << ": " << now.size();
        (now == fileA ? sawA : sawB)++;
    }
    EXPECT_GT(sawA + sawB, 0);

    // What killed writers left behind had the file's own mode from its first byte on; once
    // old enough to be abandoned, the next write sweeps it away.
    const auto temps = [&] {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            if (entry.path().filename().string().find(".tmp-") != std::string::npos) {
                found.push_back(entry.path().string());
            }
        }
        return found;
    };
    ASSERT_FALSE(temps().empty());
    const timespec old[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    for (const std::string& t : temps()) {
        EXPECT_EQ(ModeOf(t), 0644u) << t;
        ASSERT_EQ(::utimensat(AT_FDCWD, t.c_str(), old, 0), 0);
    }
    ini.WriteString(u"s", u"after", u"3");
    EXPECT_TRUE(temps().empty());
    EXPECT_EQ(ini.ReadString(u"s", u"before", u""), u"1");
}

} // namespace
