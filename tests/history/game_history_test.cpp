// Whole games on the virtual clock fill the history: what the export and the history window
// show are the times the player took, the history is written only once a game is over, and a
// database that cannot be used leaves every game as playable as before.

#include "bestlist/Unit2.h"
#include "common/Common.h"
#include "controls/PictBtn.h"
#include "history/Export.h"
#include "history/History.h"
#include "history/Unit5.h"
#include "platform/forms/TApplication.h"
#include "support/GameSession.h"
#include "support/HistoryFiles.h"

#include <fstream>
#include <sstream>
#ifndef _WIN32
#include <sys/mount.h>
#include <sys/stat.h>
#endif

namespace {

constexpr std::int64_t wallBase = 1'798'761'600'000; // 2027-01-01T00:00:00Z

Order grumAt(std::uint32_t reaction) {
    return {isGrum, reaction, Aim::Figure};
}

std::vector<std::vector<std::string>> csvRows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) {
            fields.push_back(cell);
        }
        // A row ending in an empty reaction time.
        if (!line.empty() && line.back() == ',') {
            fields.emplace_back();
        }
        rows.push_back(fields);
    }
    return rows;
}

class HistoryGame : public GameTest {
protected:
    HistoryGame() {
        history.path = folder.db();
        history.wallClock = [this] { return wallBase + now(); };
    }

    // Plays until the game's end has been shown, then closes it with OK.
    void playGame(std::vector<Order> orders) {
        play(std::move(orders));
        startGame();
        ASSERT_TRUE(runUntil([] { return Form1->ok->Visible(); }));
        EXPECT_TRUE(ordersDone());
    }
    void closeGame() {
        clickButton(*Form1->ok);
        ASSERT_FALSE(unit1.gameRunning);
    }
    // Presses and releases a key on the main window.
    void key(std::uint16_t vk) {
        backend().KeyDown(vk);
        backend().KeyUp(vk);
    }

    HistoryFolder folder;
};

struct Fired {
    std::uint8_t kind;
    int place;
};

TEST_F(HistoryGame, GamesFillTheHistoryWithTheTimesTheExportAndTheWindowShow) {
    const std::uint32_t won[10] = {400, 345, 500, 345, 360, 700, 380, 390, 420, 450};
    std::vector<Order> orders = {{anyFigure, 100, Aim::Sky}};
    for (std::uint32_t r : won) {
        orders.push_back(grumAt(r));
    }
    // Each shot's figure and place, and the games in the file while a game runs.
    std::vector<Fired> fired;
    std::vector<std::string> gamesWhilePlaying;
    OtherConnection reader(folder.db());
    int cartridges = 14;
    onTick = [&] {
        if (unit1.lastCartridge < cartridges) {
            cartridges = unit1.lastCartridge;
            const std::uint8_t k = unit1.figureKind;
            const int depth = isSnowman(k) ? k - snowmanCodes[0] : k >> 2;
            fired.push_back({k, depth == 0   ? unit1.frontIndex
                                : depth == 1 ? unit1.middleIndex
                                             : unit1.backIndex});
            if (!unit1.gameOver) {
                gamesWhilePlaying.push_back(reader.value("SELECT count(*) FROM games"));
            }
        }
    };
    playGame(orders);
    EXPECT_EQ(reader.value("SELECT count(*) FROM games"), "1");
    closeGame();
    // Nothing reached the file before the game was over.
    EXPECT_EQ(gamesWhilePlaying, std::vector<std::string>(gamesWhilePlaying.size(), "0"));
    EXPECT_EQ(gamesWhilePlaying.size(), 11u);

    // A penalty game: a Grum, then a tourist.
    cartridges = 14;
    playGame({grumAt(250), {isTourist, 200, Aim::Figure}});
    closeGame();
    onTick = nullptr;

    const std::vector<GameRecord> games = historyGames();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].ending, Ending::allCaught);
    EXPECT_EQ(games[1].ending, Ending::penalty);
    const auto rows = csvRows(csvOf(games));
    ASSERT_EQ(rows.size(), 1u + 11 + 2);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"time", "level", "depth", "place", "figure", "hit",
                                                 "reaction_ms"}));
    ASSERT_EQ(fired.size(), 13u);
    const char* depths[] = {"front", "middle", "back"};
    std::string lastTime;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto& row = rows[i];
        ASSERT_EQ(row.size(), 7u) << i;
        EXPECT_EQ(row[0].substr(0, 11), "2027-01-01T") << i;
        EXPECT_GT(row[0], lastTime) << i;
        lastTime = row[0];
        EXPECT_EQ(row[1], "normal");
        const std::uint8_t k = fired[i - 1].kind;
        EXPECT_EQ(row[2], depths[isSnowman(k) ? k - snowmanCodes[0] : k >> 2]) << i;
        EXPECT_EQ(row[3], std::to_string(fired[i - 1].place)) << i;
    }
    // The sky shot: a miss at whatever showed; then the ten Grums; then the penalty game.
    EXPECT_EQ(rows[1][5], "0");
    EXPECT_EQ(rows[1][6], "");
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(rows[2 + i][4], "grum");
        EXPECT_EQ(rows[2 + i][5], "1");
        EXPECT_EQ(rows[2 + i][6], std::to_string(won[i]));
    }
    EXPECT_EQ(rows[12][6], "250");
    EXPECT_EQ((std::vector<std::string>{rows[13][4], rows[13][5], rows[13][6]}),
              (std::vector<std::string>{"tourist", "1", ""}));

    // The window, opened by its key between games, shows the same times.
    bool seen = false;
    when([] { return Form5 && Form5->Visible(); },
         [&] {
             seen = true;
             const LevelView& v = unit5.view;
             EXPECT_EQ(unit5.level, 0u);
             EXPECT_EQ(v.figures.games, 2);
             EXPECT_EQ(v.figures.hits, 11);
             // 250 345 345 360 380 390 400 420 450 500 700
             EXPECT_EQ(v.figures.median, 390u);
             EXPECT_EQ(v.figures.best, 250u);
             EXPECT_EQ(v.figures.p10, 345u);
             EXPECT_EQ(v.figures.p90, 500u);
             std::vector<int> bins(v.allTime.size(), 0);
             for (std::size_t b : {5, 6, 6, 7, 7, 7, 8, 8, 9, 10, 14}) {
                 ++bins[b];
             }
             EXPECT_EQ(v.allTime, bins);
             EXPECT_EQ(v.recent, bins);
             ASSERT_EQ(v.perGame.size(), 2u);
             EXPECT_EQ(v.perGame[0].median, 390u);
             EXPECT_EQ(v.perGame[0].best, 345u);
             EXPECT_EQ(v.perGame[1].median, 250u);
             EXPECT_EQ(Form5->figureValues[0]->Caption(), u"390 ms");
             EXPECT_EQ(Form5->figureValues[4]->Caption(), u"2");
             // The bars stand where their bins have hits, and nowhere else.
             Form5->PaintNow();
             const ui::TRect area = TForm5::barArea();
             const int slot = area.Width() / int(bins.size());
             const int left = area.left + (area.Width() - slot * int(bins.size())) / 2;
             for (std::size_t b = 0; b < bins.size(); ++b) {
                 const ui::TColor foot =
                     Form5->Canvas().Pixel(left + int(b) * slot + 1, area.bottom - 1);
                 EXPECT_EQ(foot, bins[b] ? ui::clYellow : ui::clBlack) << "bin " << b;
             }
             key(ui::VK_RIGHT);
             when([] { return unit5.level == 1; },
                  [this] {
                      EXPECT_EQ(unit5.view.figures.games, 0);
                      EXPECT_EQ(Form5->figureValues[0]->Caption(), u"-");
                      key(ui::VK_ESCAPE);
                  });
         });
    key('V');
    ASSERT_TRUE(runUntil([&] { return seen && !Form5->Visible(); }, 5000));
}

TEST_F(HistoryGame, TheWindowOpensFromTheBestListAndNotByItsKeyDuringAGame) {
    clickButton(*Form1->liste);
    ASSERT_TRUE(Form2->Visible());
    const ui::TRect okBefore = Form2->ok->BoundsRect();
    bool opened = false;
    when([] { return Form5 && Form5->Visible(); },
         [&] {
             opened = true;
             EXPECT_TRUE(Form2->Visible());
             backend().Click(Form5->ok->ClientToScreen({37, 16}));
         });
    const ui::TPoint link =
        Form2->verlauf->ClientToScreen({Form2->verlauf->Width() / 2, Form2->verlauf->Height() / 2});
    backend().Click(link);
    ASSERT_TRUE(runUntil([&] { return opened && !Form5->Visible(); }, 5000));
    // Back in the best list, which nothing has moved.
    EXPECT_TRUE(Form2->Visible());
    EXPECT_EQ(Form2->ok->BoundsRect(), okBefore);
    Form2->Close();

    play({grumAt(300)});
    startGame();
    ASSERT_TRUE(runUntil([] { return unit1.lastGrum == 8; }));
    key('V');
    runFor(50);
    EXPECT_FALSE(Form5 && Form5->Visible());
}

// What makes a database unusable, done to the test's file; false when it cannot be done here.
struct Breakage {
    const char* what;
    std::function<bool(HistoryFolder&, std::unique_ptr<OtherConnection>&)> apply;
};

bool makeReadOnly(HistoryFolder& folder) {
    { std::ofstream(folder.db()).close(); }
#ifdef _WIN32
    // Wine answers for read-only files with the Unix modes, which the build machine's root
    // does not keep to.
    return false;
#else
    if (::geteuid() != 0) {
        return ::chmod(folder.db().c_str(), 0400) == 0 && ::chmod(folder.dir().c_str(), 0500) == 0;
    }
    // Permissions do not stop root: a read-only mount of the folder does, in a mount
    // namespace of this test process's own.
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(folder.dir().c_str(), folder.dir().c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, folder.dir().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                   nullptr) == 0;
#endif
}

class BrokenHistory : public HistoryGame, public ::testing::WithParamInterface<Breakage> {};

TEST_P(BrokenHistory, LeavesTheGameAndTheBestListAsTheyWereAndIsSaidOnce) {
    std::unique_ptr<OtherConnection> holder;
    if (!GetParam().apply(folder, holder)) {
        GTEST_SKIP() << GetParam().what << " cannot be made here";
    }
    ::testing::internal::CaptureStderr();
    std::vector<Order> orders;
    for (int i = 0; i < 10; ++i) {
        orders.push_back(grumAt(300 + std::uint32_t(i)));
    }
    // Whatever the history waits for, the first figure still comes two seconds after Start.
    std::uint32_t firstFigureAt = 0;
    when([] { return unit1.currentFigure && unit1.currentFigure->Visible(); },
         [&] { firstFigureAt = unit1.shownAt; });
    const std::uint32_t startAt = now();
    playGame(orders);
    EXPECT_GE(firstFigureAt - startAt, 2000u);
    EXPECT_LE(firstFigureAt - startAt, 2003u);
    EXPECT_TRUE(Form1->huf->Visible());
    EXPECT_EQ(Form1->Label3->Caption(), u"300 ms");
    // The result goes to the best list as ever.
    clickButton(*Form1->liste);
    EXPECT_EQ(common.resultText, u"10 00300");
    ASSERT_TRUE(Form2->Visible());
    EXPECT_TRUE(Form2->Edit1->Visible());
    Form2->Close();
    closeGame();
    playGame({{isTourist, 200, Aim::Figure}});
    closeGame();
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind("skarnvolder: the history is not kept: ", 0), 0u) << said;
    // What could not be written is still shown.
    EXPECT_EQ(historyGames().size(), 2u);
#ifndef _WIN32
    ::umount2(folder.dir().c_str(), MNT_DETACH);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Databases, BrokenHistory,
    ::testing::Values(Breakage{"damaged",
                               [](HistoryFolder& f, std::unique_ptr<OtherConnection>&) {
                                   std::ofstream(f.db()) << std::string(8192, '\x5a');
                                   return true;
                               }},
                      Breakage{"locked",
                               [](HistoryFolder& f, std::unique_ptr<OtherConnection>& holder) {
                                   holder = std::make_unique<OtherConnection>(f.db());
                                   return holder->exec(
                                       "PRAGMA journal_mode = WAL; BEGIN EXCLUSIVE");
                               }},
                      Breakage{"read-only",
                               [](HistoryFolder& f, std::unique_ptr<OtherConnection>&) {
                                   return makeReadOnly(f);
                               }}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::erase(name, '-');
        return name;
    });

TEST_F(HistoryGame, AGameThatMetALockIsWrittenWhenTheNextStarts) {
    auto holder = std::make_unique<OtherConnection>(folder.db());
    ASSERT_TRUE(holder->exec("PRAGMA journal_mode = WAL"));
    // The store is open; then another program takes the lock for the game's end.
    play({{isTourist, 200, Aim::Figure}});
    startGame();
    ASSERT_TRUE(holder->exec("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(runUntil([] { return Form1->ok->Visible(); }));
    EXPECT_EQ(history.pending.size(), 1u);
    ASSERT_TRUE(holder->exec("COMMIT"));
    closeGame();

    ::testing::internal::CaptureStderr();
    startGame();
    EXPECT_TRUE(history.pending.empty());
    EXPECT_EQ(holder->value("SELECT count(*) FROM games"), "1");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// The window closed while the last Grum's head still flies: the star is not shown any more,
// but the game is recorded as won.
TEST_F(HistoryGame, AWinWhoseWindowClosesDuringTheLastHitIsRecorded) {
    when([] { return unit1.lastGrum < 0 && !unit1.headDone; },
         [this] { backend().PressKey(ui::VK_ESCAPE); });
    play(std::vector<Order>(10, grumAt(300)));
    startGame();
    ASSERT_TRUE(runUntil([] { return ui::Application.Terminated(); }));
    EXPECT_FALSE(Form1->huf->Visible());
    const std::vector<GameRecord> games = historyGames();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].ending, Ending::allCaught);
}

} // namespace
