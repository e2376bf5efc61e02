// INI files: the private-profile reading rules, edits that keep every other line, values
// that read back exactly, hostile files, failed writes, and writes by several processes.

#include "TIniFile.h"
#include "TempDir.h"
#include "Utf.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using ui::EIniFileException;
using ui::TIniFile;

namespace {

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
    TempDir dir;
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
        ReadCase{"NUL in a value", "[s]\nk=1\0x\n"s, u"s", u"k", u"1\0x"s},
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
    TempDir dir;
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
    TempDir dir;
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
    TempDir dir;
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

TEST(IniFile, KeepsPermissionsOfTheFileItReplaces) {
    TempDir dir;
    const std::string path = dir.File("shared.ini");
    WriteFile(path, "[a]\nx=1\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    TIniFile(path).WriteString(u"a", u"x", u"2");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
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
    TempDir dir;
    ExpectWriteFails(dir.File("missing/a.ini"));
    std::filesystem::create_directory(dir.File("folder"));
    ExpectWriteFails(dir.File("folder"));
    WriteFile(dir.File("file"), "x");
    ExpectWriteFails(dir.File("file/a.ini"));
}

TEST(IniFile, HostileFilesNeitherHangNorCrash) {
    TempDir dir;
    // A FIFO under the file's name: opening it for reading would block forever.
    const std::string fifo = dir.File("fifo.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(TIniFile(fifo).ReadString(u"a", u"x", u"D"), u"D");
    ExpectWriteFails(fifo);

    // Too big to read: defaults, and a write refuses rather than dropping the content.
    const std::string huge = dir.File("huge.ini");
    std::string content = "[a]\nx=1\n";
    content.resize(17u << 20, 'z');
    WriteFile(huge, content);
    EXPECT_EQ(TIniFile(huge).ReadString(u"a", u"x", u"D"), u"D");
    ExpectWriteFails(huge);
    EXPECT_EQ(std::filesystem::file_size(huge), content.size());

    // A long line of binary bytes.
    std::string binary = "[a]\n";
    std::mt19937 rng(7);
    for (int i = 0; i < 1 << 20; ++i) {
        binary += char(rng());
    }
    binary += "\nx=2\n";
    WriteFile(dir.File("bin.ini"), binary);
    TIniFile bin(dir.File("bin.ini"));
    bin.WriteString(u"b", u"y", u"3");
    EXPECT_EQ(bin.ReadString(u"b", u"y", u"D"), u"3");
    EXPECT_EQ(ReadFile(dir.File("bin.ini")).substr(0, binary.size()), binary);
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
    TempDir dir;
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

TEST(IniFileProcesses, KilledWriterLeavesOldOrNewFile) {
    TempDir dir;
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

    // The next write sweeps away temporary files that killed writers left behind.
    ini.WriteString(u"s", u"after", u"3");
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        leftovers += entry.path().filename().string().find(".tmp-") != std::string::npos;
    }
    EXPECT_EQ(leftovers, 0);
    EXPECT_EQ(ini.ReadString(u"s", u"before", u""), u"1");
}

} // namespace
