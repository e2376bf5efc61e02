// The history's database: what is written reads back the same, the files stay private, old
// schemas are brought up to date, and a damaged, newer, linked, locked or killed database
// costs nothing but itself.

#include "history/HistoryStore.h"
#include "history/Schema.h"
#include "support/HistoryFiles.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

#ifdef _WIN32
#include "ProgramAgain.h"

#include <cstdlib>
#else
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// The four shots cover what the optional fields can hold: a hit with a reaction time, a shot at
// nothing, a miss with a figure standing, and a hit with a reaction of 0, which must come back as
// 0 and not as missing.
GameRecord sampleGame(std::int64_t started, const std::string& level = "normal") {
    GameRecord g;
    g.started = started;
    g.ended = started + 30000;
    g.level = level;
    g.ending = Ending::allCaught;
    g.shots = {
        {started + 2400, FigureShown{Depth::middle, 3, FigureKind::grum}, true, 287},
        {started + 5000, std::nullopt, false, std::nullopt},
        {started + 7100, FigureShown{Depth::back, 0, FigureKind::tourist}, false, std::nullopt},
        {started + 9000, FigureShown{Depth::front, 4, FigureKind::grum}, true, 0},
    };
    return g;
}

void expectSame(const GameRecord& a, const GameRecord& b) {
    EXPECT_EQ(a.started, b.started);
    EXPECT_EQ(a.ended, b.ended);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.ending, b.ending);
    // A fatal failure here leaves this helper alone, not the calling test; it keeps the loop from
    // indexing past the end of a shorter list.
    ASSERT_EQ(a.shots.size(), b.shots.size());
    for (std::size_t i = 0; i < a.shots.size(); ++i) {
        const ShotRecord& x = a.shots[i];
        const ShotRecord& y = b.shots[i];
        EXPECT_EQ(x.at, y.at) << i;
        EXPECT_EQ(x.hit, y.hit) << i;
        EXPECT_EQ(x.reactionMs, y.reactionMs) << i;
        // Both sides must agree on having a figure before either optional is read below.
        ASSERT_EQ(x.figure.has_value(), y.figure.has_value()) << i;
        if (x.figure) {
            EXPECT_EQ(x.figure->depth, y.figure->depth) << i;
            EXPECT_EQ(x.figure->place, y.figure->place) << i;
            EXPECT_EQ(x.figure->kind, y.figure->kind) << i;
        }
    }
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(HistoryStore, GamesReadBackAsWrittenFromPrivateFiles) {
    HistoryFolder folder;
#ifndef _WIN32
    // Under a mask of 022 an ordinary new file comes out as 0644, so the 0600 checked below shows
    // that the store asks for less. The mask belongs to the whole process, hence the saved value.
    const mode_t old = ::umask(022);
#endif
    std::vector<GameRecord> written = {sampleGame(1'700'000'000'000),
                                       sampleGame(1'700'000'100'000, "schwer")};
    written[1].ending = Ending::penalty;
    {
        HistoryStore store(folder.db());
        ASSERT_TRUE(store.Usable()) << store.Problem();
        for (const GameRecord& g : written) {
            EXPECT_TRUE(store.Add(g)) << store.Problem();
        }
#ifndef _WIN32
        // The log and its index exist while the store is open, with the database's mode.
        for (const char* file : {"", "-wal", "-shm"}) {
            // The empty suffix is the database itself. A missing file has mode -1, so this also
            // checks that all three exist.
            EXPECT_EQ(modeOf(folder.db() + file), 0600) << file;
        }
#endif
        const auto games = store.ReadAll();
        ASSERT_TRUE(games);
        ASSERT_EQ(games->size(), 2u);
        expectSame((*games)[0], written[0]);
        expectSame((*games)[1], written[1]);
    }
#ifndef _WIN32
    ::umask(old);
#endif

    // Another reader sees the same, and the derived summary agrees.
    HistoryStore reader(folder.db(), HistoryStore::Access::readOnly);
    const auto games = reader.ReadAll();
    ASSERT_TRUE(games);
    EXPECT_EQ(games->size(), 2u);
    OtherConnection other(folder.db());
    // Four shots, and the smaller of the reactions 287 and 0. A best time of NULL would make the
    // whole concatenation NULL, which value() returns as an empty string.
    EXPECT_EQ(other.value("SELECT shots || ' ' || best_ms FROM game_summary WHERE id = 1"), "4 0");
}

TEST(HistoryStore, AFileMadeByOthersIsMadePrivateAndALinkIsRefused) {
#ifdef _WIN32
    GTEST_SKIP() << "Wine keeps no access lists and makes no symbolic links";
#else
    HistoryFolder folder;
    // SQLite takes an empty file for an empty database, so the store can still fill it. The chmod
    // sets exactly 0644 whatever the mask.
    std::ofstream(folder.db()).close();
    ::chmod(folder.db().c_str(), 0644);
    {
        HistoryStore store(folder.db());
        EXPECT_TRUE(store.Usable()) << store.Problem();
    }
    EXPECT_EQ(modeOf(folder.db()), 0600);

    // A link in place of the database or of its log.
    for (const char* linked : {"", "-wal"}) {
        HistoryFolder other;
        const std::string target = other.dir() + "/elsewhere";
        const std::string db = other.dir() + "/linked.sqlite";
        // The target does not exist. Opening through the link with leave to create would make it,
        // so its absence afterwards shows that nothing was created through the link.
        ASSERT_EQ(::symlink(target.c_str(), (db + linked).c_str()), 0);
        HistoryStore store(db);
        EXPECT_FALSE(store.Usable()) << linked;
        EXPECT_EQ(modeOf(target), -1) << "the link was followed: " << linked;
    }
#endif
}

// A pipe in place of the database blocks whoever opens it for reading: the command line's
// reader must refuse it, not wait for a writer that never comes.
TEST(HistoryStore, AReaderRefusesAPipeInPlaceOfTheDatabase) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no pipes in folders";
#else
    HistoryFolder folder;
    ASSERT_EQ(::mkfifo(folder.db().c_str(), 0600), 0);
    // The open is tried in a child, since a blocked open would hang the whole test program.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child answers through its exit status and leaves by _exit, which skips the exit
        // handlers and stream buffers copied from the parent.
        HistoryStore store(folder.db(), HistoryStore::Access::readOnly);
        ::_exit(!store.Usable() && !store.Problem().empty() ? 0 : 1);
    }
    int status = 0;
    pid_t done = 0;
    // waitpid gives 0 while the child runs, so this polls up to 100 times 50 ms, five seconds, and
    // stops early once the child has ended.
    for (int i = 0; i < 100 && (done = ::waitpid(child, &status, WNOHANG)) == 0; ++i) {
        ::usleep(50 * 1000);
    }
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the reader waits on the pipe";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the pipe was not refused";
#endif
}

TEST(HistoryStore, AnOlderSchemaIsMigratedAndKeepsItsGames) {
    HistoryFolder folder;
    {
        // A database as the first version of the history left it.
        OtherConnection first(folder.db());
        // The first schema step alone, with the version set to match, makes the store run the
        // later steps on tables that already hold rows.
        ASSERT_TRUE(first.exec(schemaSteps()[0]));
        ASSERT_TRUE(
            first.exec("PRAGMA user_version = 1;"
                       "INSERT INTO games VALUES (1, 1000, 2000, 'leicht', 'ammunition');"
                       "INSERT INTO shots VALUES (1, 1, 1500, 'front', 2, 'grum', 1, 345);"));
    }
    HistoryStore store(folder.db());
    ASSERT_TRUE(store.Usable()) << store.Problem();
    OtherConnection other(folder.db());
    EXPECT_EQ(other.value("PRAGMA user_version"), std::to_string(HistoryStore::schemaVersion));
    EXPECT_EQ(other.value("SELECT count(*) FROM sqlite_schema WHERE name = 'shots_by_game'"), "1");
    EXPECT_EQ(other.value("SELECT best_ms FROM game_summary"), "345");
    ASSERT_TRUE(store.Add(sampleGame(5000)));
    const auto games = store.ReadAll();
    ASSERT_TRUE(games);
    ASSERT_EQ(games->size(), 2u);
    EXPECT_EQ((*games)[0].level, "leicht");
    EXPECT_EQ((*games)[0].shots.at(0).reactionMs, 345u);
}

TEST(HistoryStore, DamagedOrNewerDatabasesAreLeftAsTheyAre) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"garbage", [](const std::string& db) { std::ofstream(db) << std::string(5000, 'x'); }},
        {"cut short",
         [](const std::string& db) {
             {
                 HistoryStore store(db);
                 // Fifty games make the file longer than the cut below. The block closes the store
                 // before the file is shortened to one page of SQLite's default 4096 bytes and 100
                 // bytes of the next.
                 for (int i = 0; i < 50; ++i) {
                     store.Add(sampleGame(i * 100000));
                 }
             }
             std::filesystem::resize_file(db, 4096 + 100);
         }},
        {"newer",
         [](const std::string& db) { OtherConnection(db).exec("PRAGMA user_version = 99"); }},
    };
    for (const auto& c : cases) {
        HistoryFolder folder;
        c.make(folder.db());
        const std::string before = contents(folder.db());
        HistoryStore store(folder.db());
        // A damaged database may still open. Reading then comes first, and Add runs only if
        // reading succeeds; the case counts as refused when either fails.
        bool works = store.Usable();
        if (works) {
            // Damage past the first pages shows only when they are read.
            works = store.ReadAll().has_value() && store.Add(sampleGame(1));
        }
        EXPECT_FALSE(works) << c.what;
        EXPECT_FALSE(store.Problem().empty()) << c.what;
        // Compared inside EXPECT_TRUE, so a failure prints the case and not the whole file.
        EXPECT_TRUE(contents(folder.db()) == before) << c.what << ": the file was changed";
    }
}

TEST(HistoryStore, AWriteWaitsBrieflyForAnotherProgramsLockThenFails) {
    HistoryFolder folder;
    HistoryStore store(folder.db());
    ASSERT_TRUE(store.Usable());
    OtherConnection other(folder.db());
    // Both connections live in this one thread, so the lock cannot be let go while Add waits: Add
    // has to give up by itself.
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    EXPECT_FALSE(store.Add(sampleGame(1)));
    EXPECT_FALSE(store.Problem().empty());
    ASSERT_TRUE(other.exec("COMMIT"));
    // Nothing of the failed game is left half-written, and the next write goes through.
    EXPECT_TRUE(store.Add(sampleGame(2))) << store.Problem();
    const auto games = store.ReadAll();
    ASSERT_TRUE(games);
    ASSERT_EQ(games->size(), 1u);
    EXPECT_EQ(games->front().started, 2);
}

// The other program writes whole games until it is killed.
[[noreturn]] void writeUntilKilled(const std::string& db) {
    HistoryStore store(db);
    GameRecord game = sampleGame(0);
    // Each game gets 15 copies of the first sample shot. The test relies on this number: a stored
    // game with another count was cut off while being written.
    game.shots.resize(15, game.shots[0]);
    for (std::int64_t i = 0;; ++i) {
        game.started = i;
        store.Add(game);
    }
}

#ifdef _WIN32
// Names the database of the writer to kill: this test program again, this test alone.
constexpr char kWriterVariable[] = "SKV_HISTORY_WRITER";
#endif

TEST(HistoryStore, AProgramKilledWhileWritingLeavesWholeGames) {
#ifdef _WIN32
    // Windows has no fork, so the test starts its own program again. In that child the variable is
    // set, and the test becomes the writer and does not come back from here.
    if (const char* db = std::getenv(kWriterVariable)) {
        writeUntilKilled(db);
    }
#endif
    HistoryFolder folder;
    // The rounds share one database, so each later writer opens what a killed one left. The
    // writing times are 20, 35, 50, 65 and 80 ms, to hit different moments.
    for (int round = 0; round < 5; ++round) {
        const auto writing = std::chrono::milliseconds(20 + round * 15);
#ifdef _WIN32
        ProgramAgain child(
            kWriterVariable, folder.db(),
            "--gtest_filter=HistoryStore.AProgramKilledWhileWritingLeavesWholeGames");
        ASSERT_TRUE(child.Started());
        // A program takes a while to start under Wine: the time counts from its first write.
        for (int i = 0; i < 1000 && !std::filesystem::exists(folder.db()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(writing);
        child.Kill();
#else
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            writeUntilKilled(folder.db());
        }
        std::this_thread::sleep_for(writing);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
#endif
    }
    OtherConnection other(folder.db());
    EXPECT_EQ(other.value("PRAGMA integrity_check"), "ok");
    // Without at least one stored game, the check for incomplete games below would prove nothing.
    EXPECT_NE(other.value("SELECT count(*) FROM games"), "0");
    EXPECT_EQ(other.value("SELECT count(*) FROM game_summary WHERE shots <> 15"), "0");
}

} // namespace
