#pragma once
// The program's command line: --help, --version, --mute and --scale N, and the two history
// commands, which end the program without opening a window; on Windows also the installer's
// --install-shared, which makes the best lists that all users share. It is read before the backend
// starts, because the scale reaches the backend through SKARNVOLDER_SCALE.

#include <optional>
#include <span>
#include <string>

struct CommandLine {
    enum class Action {
        Play,
        Help,
        Version,
        Refuse,
        History,
        ExportHistory,
#ifdef _WIN32
        InstallShared,
#endif
    };
    Action action = Action::Play;
    bool mute = false;
    std::string scale;   // 1, 2, 3 or auto; empty when not given
    std::string csvFile; // where --export-history writes
    std::string error;   // why the command line was refused
};

// Parses the arguments after the program's name.
CommandLine ParseCommandLine(std::span<const char* const> args);

std::string UsageText();
std::string VersionText();

// The history commands on the database at `database`: the exit code, 0 when it worked, 1
// when the history could not be read or the file not written.
int PrintHistory(const std::string& database);
int ExportHistory(const std::string& database, const std::string& csvFile);
#ifdef _WIN32
// Makes the shared best lists in `folder` as the game takes them: 0 when they are there, 1
// when not (the game then keeps each player's lists in their own folder).
int InstallSharedFiles(const std::string& folder);
#endif

// Parses main's arguments and acts on them: prints the help, the version or the refusal, or
// prepares the game's start (sound muted, scale handed on). The exit code when the program
// is to end without starting the game, else nullopt.
std::optional<int> ApplyCommandLine(int argc, char** argv);
