#pragma once
// The program's command line: --help, --version, --mute and --scale N. It is read before the
// backend starts, because the scale reaches the backend through SKARNVOLDER_SCALE.

#include <optional>
#include <span>
#include <string>

struct CommandLine {
    enum class Action { Play, Help, Version, Refuse };
    Action action = Action::Play;
    bool mute = false;
    std::string scale; // 1, 2, 3 or auto; empty when not given
    std::string error; // why the command line was refused
};

// Parses the arguments after the program's name.
CommandLine ParseCommandLine(std::span<const char* const> args);

std::string UsageText();
std::string VersionText();

// Parses main's arguments and acts on them: prints the help, the version or the refusal, or
// prepares the game's start (sound muted, scale handed on). The exit code when the program
// is to end without starting the game, else nullopt.
std::optional<int> ApplyCommandLine(int argc, char** argv);
