#include "app/CommandLine.h"

#include "Version.h"
#include "history/Export.h"
#include "history/HistoryStore.h"
#include "platform/sound/Sound.h"
#ifdef _WIN32
#include "common/Common.h"
#include "platform/base/Utf.h"
#include "platform/shell/SharedFolder.h"
#include "platform/shell/Shell.h"
#endif

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/stat.h>

namespace {

// A usage error, as getopt-style programs report it.
constexpr int kUsageExit = 2;

constexpr std::array<std::string_view, 4> kScales{"1", "2", "3", "auto"};

bool ValidScale(std::string_view value) {
    for (std::string_view s : kScales) {
        if (s == value) {
            return true;
        }
    }
    return false;
}

CommandLine Refused(std::string error) {
    CommandLine line;
    line.action = CommandLine::Action::Refuse;
    line.error = std::move(error);
    return line;
}

// Every game kept; a database not made yet is an empty history. Says what failed.
std::optional<std::vector<GameRecord>> ReadHistory(const std::string& database) {
    struct stat st {};
    if (database.empty()) {
        std::fprintf(stderr, "skarnvolder: no data folder for the history\n");
        return std::nullopt;
    }
#ifdef _WIN32
    if (::stat(database.c_str(), &st) != 0 && errno == ENOENT) {
#else
    if (::lstat(database.c_str(), &st) != 0 && errno == ENOENT) {
#endif
        return std::vector<GameRecord>{};
    }
    HistoryStore store(database, HistoryStore::Access::readOnly);
    std::optional<std::vector<GameRecord>> games = store.ReadAll();
    if (!games) {
        std::fprintf(stderr, "skarnvolder: the history cannot be read: %s\n",
                     store.Problem().c_str());
    }
    return games;
}

} // namespace

CommandLine ParseCommandLine(std::span<const char* const> args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (arg == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
#ifdef _WIN32
        if (arg == "--install-shared") {
            line.action = CommandLine::Action::InstallShared;
            return line;
        }
#endif
        if (arg == "--history") {
            line.action = CommandLine::Action::History;
            return line;
        }
        if (arg == "--export-history" || arg.starts_with("--export-history=")) {
            std::string_view file;
            if (arg == "--export-history") {
                if (i + 1 == args.size()) {
                    return Refused("option '--export-history' needs a file name");
                }
                file = args[i + 1];
            } else {
                file = arg.substr(std::string_view("--export-history=").size());
            }
            if (file.empty()) {
                return Refused("option '--export-history' needs a file name");
            }
            line.action = CommandLine::Action::ExportHistory;
            line.csvFile = file;
            return line;
        }
        if (arg == "--mute") {
            line.mute = true;
        } else if (arg == "--scale" || arg.starts_with("--scale=")) {
            std::string_view value;
            if (arg == "--scale") {
                if (i + 1 == args.size()) {
                    return Refused("option '--scale' needs a value: 1, 2, 3 or auto");
                }
                value = args[++i];
            } else {
                value = arg.substr(std::string_view("--scale=").size());
            }
            if (!ValidScale(value)) {
                return Refused("invalid scale '" + std::string(value) + "': use 1, 2, 3 or auto");
            }
            line.scale = value;
        } else {
            return Refused("unknown option '" + std::string(arg) + "'");
        }
    }
    return line;
}

std::string UsageText() {
    return "Usage: skarnvolder [--mute] [--scale N]\n"
           "       skarnvolder --history | --export-history FILE.csv\n"
           "       skarnvolder --help | --version\n"
           "\n"
           "A reaction game: shoot the Grum, spare the tourists, Santa and the snowmen.\n"
           "\n"
           "Options:\n"
           "  --mute       play no sound; the game keeps its timing\n"
           "  --scale N    show the windows N times as large: 1, 2, 3, or auto for the\n"
           "               largest that fits the screen (default: $SKARNVOLDER_SCALE, else auto);\n"
           "               where N does not fit, the largest smaller one that does\n"
           "  --history    print a summary of your reaction times per level and end\n"
           "  --export-history FILE.csv\n"
           "               write every shot you fired to FILE.csv (UTF-8, one row per shot:\n"
           "               time,level,depth,place,figure,hit,reaction_ms) and end\n"
           "  -h, --help   show this help and end\n"
           "  --version    show the version and end\n"
           "\n"
           "Files:\n"
#ifdef _WIN32
           "  VQ2640.grm   the difficulty level, in your Documents folder\n"
           "  VQ3751.grm   the best lists: in the all-users documents folder\n"
           "               (C:\\Users\\Public\\Documents\\) when the installer made them\n"
           "               there, else in %LOCALAPPDATA%\\Skarnvolder\\\n"
           "  history.sqlite  every shot and game you played, in\n"
           "               %LOCALAPPDATA%\\Skarnvolder\\, only yours\n";
#else
           "  VQ2640.grm   the difficulty level, in your documents folder\n"
           "               (xdg-user-dir DOCUMENTS, else $HOME)\n"
           "  VQ3751.grm   the best lists: in /var/games/skarnvolder/ when you may write\n"
           "               there, else in $XDG_DATA_HOME/skarnvolder/\n"
           "               (~/.local/share/skarnvolder/)\n"
           "  history.sqlite  every shot and game you played, in\n"
           "               $XDG_DATA_HOME/skarnvolder/, only yours\n"
           "\n"
           "See skarnvolder(6).\n";
#endif
}

std::string VersionText() {
    return "Skarnvolder " + std::string(kSkarnvolderVersion) + "\n";
}

int PrintHistory(const std::string& database) {
    const std::optional<std::vector<GameRecord>> games = ReadHistory(database);
    if (!games) {
        return 1;
    }
    std::fputs(summaryOf(*games).c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int ExportHistory(const std::string& database, const std::string& csvFile) {
    const std::optional<std::vector<GameRecord>> games = ReadHistory(database);
    if (!games) {
        return 1;
    }
    const std::string csv = csvOf(*games);
    std::FILE* out = std::fopen(csvFile.c_str(), "w");
    const bool written = out && std::fwrite(csv.data(), 1, csv.size(), out) == csv.size();
    if (!out || std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "skarnvolder: %s: %s\n", csvFile.c_str(), std::strerror(errno));
        return 1;
    }
    return 0;
}

#ifdef _WIN32
int InstallSharedFiles(const std::string& folder) {
    const std::string names[] = {ui::ToUtf8(bestListName)};
    return ui::SharedFolder::Install(folder, names) ? 0 : 1;
}
#endif

std::optional<int> ApplyCommandLine(int argc, char** argv) {
    const std::span<const char* const> args(argv + (argc > 0 ? 1 : 0),
                                            std::size_t(argc > 0 ? argc - 1 : 0));
    const CommandLine line = ParseCommandLine(args);
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Refuse:
        std::fprintf(stderr, "skarnvolder: %s\n\n%s", line.error.c_str(), UsageText().c_str());
        return kUsageExit;
    case CommandLine::Action::History:
        return PrintHistory(HistoryStore::DefaultPath());
    case CommandLine::Action::ExportHistory:
        return ExportHistory(HistoryStore::DefaultPath(), line.csvFile);
#ifdef _WIN32
    case CommandLine::Action::InstallShared:
        return InstallSharedFiles(ui::MachineGameDir());
#endif
    case CommandLine::Action::Play:
        break;
    }
    ui::SetMuted(line.mute);
    if (!line.scale.empty()) {
#ifdef _WIN32
        ::_putenv_s("SKARNVOLDER_SCALE", line.scale.c_str());
#else
        ::setenv("SKARNVOLDER_SCALE", line.scale.c_str(), 1);
#endif
    }
    return std::nullopt;
}
