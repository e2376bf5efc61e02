#include "app/CommandLine.h"

#include "Version.h"
#include "platform/Sound.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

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
           "       skarnvolder --help | --version\n"
           "\n"
           "A reaction game: shoot the Grum, spare the tourists, Santa and the snowmen.\n"
           "\n"
           "Options:\n"
           "  --mute       play no sound; the game keeps its timing\n"
           "  --scale N    show the windows N times as large: 1, 2, 3, or auto for the\n"
           "               largest that fits the screen (default: $SKARNVOLDER_SCALE, else auto);\n"
           "               where N does not fit, the largest smaller one that does\n"
           "  -h, --help   show this help and end\n"
           "  --version    show the version and end\n"
           "\n"
           "Files:\n"
           "  VQ2640.grm   the difficulty level, in your documents folder\n"
           "               (xdg-user-dir DOCUMENTS, else $HOME)\n"
           "  VQ3751.grm   the best lists: in /var/games/skarnvolder/ when you may write\n"
           "               there, else in $XDG_DATA_HOME/skarnvolder/\n"
           "               (~/.local/share/skarnvolder/)\n"
           "\n"
           "See skarnvolder(6).\n";
}

std::string VersionText() {
    return "Skarnvolder " + std::string(kSkarnvolderVersion) + "\n";
}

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
    case CommandLine::Action::Play:
        break;
    }
    ui::SetMuted(line.mute);
    if (!line.scale.empty()) {
        ::setenv("SKARNVOLDER_SCALE", line.scale.c_str(), 1);
    }
    return std::nullopt;
}
