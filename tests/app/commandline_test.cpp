// The command line: what each accepted form asks for, and what is refused with the usage.

#include "app/CommandLine.h"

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
    for (const char* word : {"--mute", "--scale N", "--help", "--version", "VQ2640.grm",
                             "VQ3751.grm", "/var/games/skarnvolder/"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

} // namespace
