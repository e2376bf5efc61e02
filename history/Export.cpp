#include "history/Export.h"

#include "common/Levels.h"
#include "history/Stats.h"

#include <cstdio>
#include <ctime>

std::string isoTime(std::int64_t msSinceEpoch) {
    std::int64_t seconds = msSinceEpoch / 1000;
    std::int64_t ms = msSinceEpoch % 1000;
    if (ms < 0) {
        ms += 1000;
        --seconds;
    }
    const std::time_t t = std::time_t(seconds);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &t);
#else
    gmtime_r(&t, &utc);
#endif
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(ms));
    return text;
}

std::string csvOf(const std::vector<GameRecord>& games) {
    std::string out = "time,level,depth,place,figure,hit,reaction_ms\n";
    for (const GameRecord& g : games) {
        for (const ShotRecord& s : g.shots) {
            // The level is one of three plain words: no field needs quoting.
            out += isoTime(s.at) + ',' + g.level + ',';
            if (s.figure) {
                out += std::string(nameOf(s.figure->depth)) + ',' +
                       std::to_string(s.figure->place) + ',' + std::string(nameOf(s.figure->kind));
            } else {
                out += ",,";
            }
            out += s.hit ? ",1," : ",0,";
            if (s.reactionMs) {
                out += std::to_string(*s.reactionMs);
            }
            out += '\n';
        }
    }
    return out;
}

namespace {
std::string ms(const std::optional<std::uint32_t>& v) {
    return v ? std::to_string(*v) + " ms" : std::string("-");
}
} // namespace

std::string summaryOf(const std::vector<GameRecord>& games) {
    std::string out;
    for (const Level& level : levels) {
        const LevelView view = viewOf(games, level);
        int shots = 0;
        const std::string word = levelWord(level);
        for (const GameRecord& g : games) {
            if (g.level == word) {
                shots += int(g.shots.size());
            }
        }
        const LevelFigures& f = view.figures;
        char line[200];
        std::snprintf(line, sizeof line,
                      "%-7s %4d games %5d shots %5d hits  median %s  best %s  10%% %s  90%% %s\n",
                      word.c_str(), f.games, shots, f.hits, ms(f.median).c_str(),
                      ms(f.best).c_str(), ms(f.p10).c_str(), ms(f.p90).c_str());
        out += line;
    }
    return out;
}
