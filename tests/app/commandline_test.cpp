// The command line: what each accepted form asks for, and what is refused with the usage.

#include "app/CommandLine.h"
#include "history/HistoryStore.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Action = CommandLine::Action;

CommandLine Parse(std::vector<const char*> args) {
    return ParseCommandLine(args);
}

TEST(CommandLine, AcceptedForms) {
    struct Case {
        std::vector<const char*> args;
        Action action;
        bool mute;
        std::string scale;
    };
    const Case cases[] = {
        {{}, Action::Play, false, ""},
        {{"--mute"}, Action::Play, true, ""},
        {{"--scale", "2"}, Action::Play, false, "2"},
        {{"--scale=auto", "--mute"}, Action::Play, true, "auto"},
        {{"--scale", "1", "--scale", "3"}, Action::Play, false, "3"},
        {{"--help"}, Action::Help, false, ""},
        {{"-h"}, Action::Help, false, ""},
        {{"--version"}, Action::Version, false, ""},
        // Help and version end the program whatever else the line holds.
        {{"--mute", "--version", "--bogus"}, Action::Version, true, ""},
        {{"--history"}, Action::History, false, ""},
        {{"--export-history", "out.csv"}, Action::ExportHistory, false, ""},
        {{"--export-history=out.csv", "--bogus"}, Action::ExportHistory, false, ""},
    };
    for (const Case& c : cases) {
        const CommandLine line = Parse(c.args);
        const std::string where = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(line.action, c.action) << where;
        EXPECT_EQ(line.mute, c.mute) << where;
        EXPECT_EQ(line.scale, c.scale) << where;
        EXPECT_TRUE(line.error.empty()) << where;
    }
}

TEST(CommandLine, RefusesUnknownOptionsAndBadScales) {
    struct Case {
        std::vector<const char*> args;
        std::string errorMentions;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"-m"}, "-m"},
        {{"game.grm"}, "game.grm"},
        {{"--scale"}, "needs a value"},
        {{"--mute", "--scale"}, "needs a value"},
        {{"--scale", "4"}, "'4'"},
        {{"--scale", "0"}, "'0'"},
        {{"--scale", "2x"}, "'2x'"},
        {{"--scale="}, "''"},
        {{"--scale", "AUTO"}, "'AUTO'"},
        {{"--mute=yes"}, "--mute=yes"},
        {{"--export-history"}, "needs a file name"},
        {{"--export-history="}, "needs a file name"},
    };
    for (const Case& c : cases) {
        const CommandLine line = Parse(c.args);
        EXPECT_EQ(line.action, Action::Refuse) << c.args.back();
        EXPECT_NE(line.error.find(c.errorMentions), std::string::npos)
            << c.args.back() << ": " << line.error;
    }
}

TEST(CommandLine, UsageNamesEveryOptionAndTheFiles) {
    const std::string usage = UsageText();
    for (const char* word :
         {"--mute", "--scale N", "--help", "--version", "--history", "--export-history FILE.csv",
          "history.sqlite", "VQ2640.grm", "VQ3751.grm",
#ifdef _WIN32
          "C:\\Users\\Public\\Documents\\", "%LOCALAPPDATA%\\Skarnvolder\\"}) {
#else
          "/var/games/skarnvolder/"}) {
#endif
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

TEST(CommandLine, HistoryCommandsSayWhetherTheyWorked) {
    EXPECT_EQ(Parse({"--export-history", "a b.csv"}).csvFile, "a b.csv");
    EXPECT_EQ(Parse({"--export-history=x.csv"}).csvFile, "x.csv");
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("skv-cli-" + std::to_string(::getpid())))
            .string();
    std::filesystem::create_directories(dir);
    const std::string db = dir + "/history.sqlite";
    const std::string csv = dir + "/out.csv";
    const auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    // No history yet is an empty one.
    EXPECT_EQ(ExportHistory(db, csv), 0);
    EXPECT_EQ(read(csv), "time,level,depth,place,figure,hit,reaction_ms\n");
    EXPECT_FALSE(std::filesystem::exists(db));

    {
        HistoryStore store(db);
        GameRecord g;
        g.level = "schwer";
        g.shots = {{0, FigureShown{Depth::front, 2, FigureKind::grum}, true, 333}};
        ASSERT_TRUE(store.Add(g));
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(PrintHistory(db), 0);
    const std::string summary = testing::internal::GetCapturedStdout();
    EXPECT_NE(summary.find("schwer     1 games     1 shots     1 hits  median 333 ms"),
              std::string::npos)
        << summary;
    EXPECT_EQ(ExportHistory(db, csv), 0);
    EXPECT_EQ(read(csv), "time,level,depth,place,figure,hit,reaction_ms\n"
                         "1970-01-01T00:00:00.000Z,schwer,front,2,grum,1,333\n");

    // A file that cannot be written, and a database that cannot be read, fail.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ExportHistory(db, dir + "/missing/out.csv"), 1);
    std::ofstream(db, std::ios::trunc) << "not a database, not at all, really not";
    EXPECT_EQ(PrintHistory(db), 1);
    EXPECT_EQ(ExportHistory(db, csv), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("missing/out.csv"), std::string::npos) << said;
    EXPECT_NE(said.find("the history cannot be read"), std::string::npos) << said;
    std::filesystem::remove_all(dir);
}

} // namespace
