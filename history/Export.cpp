/*
 * Turns game records into text, working only on the vector it is given. csvOf() walks games and
 * shots in their given order and stamps each row through isoTime(). summaryOf() makes one pass per
 * level instead, taking the figures from viewOf() and counting the shots itself.
 */
#include "history/Export.h"

#include "common/Levels.h"
#include "history/Stats.h"

#include <chrono>
#include <cstdio>

// The civil calendar of the standard library: Windows' gmtime_s refuses times before 1970.
std::string isoTime(std::int64_t msSinceEpoch) {
    using namespace std::chrono;
    const sys_time<milliseconds> at{milliseconds(msSinceEpoch)};
    // floor rounds towards the earlier day, so the time of day is not negative before 1970 either:
    // -1 gives 1969-12-31T23:59:59.999Z.
    const sys_days day = floor<days>(at);
    const year_month_day date(day);
    const hh_mm_ss time(at - day);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()),
                  int(time.subseconds().count()));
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
                // With the commas on either side this leaves three empty fields, so the row keeps
                // its seven columns: a miss at nothing ends in "normal,,,,0,".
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
        // Counted over the same level word that the CSV prints; a level without games still gets
        // its line, with 0 shots.
        int shots = 0;
        const std::string word = levelWord(level);
        for (const GameRecord& g : games) {
            if (g.level == word) {
                shots += int(g.shots.size());
            }
        }
        const LevelFigures& f = view.figures;
        char line[200];
        // The strings ms() returns live until this whole statement ends, so their c_str() pointers
        // hold during the call.
        std::snprintf(line, sizeof line,
                      "%-7s %4d games %5d shots %5d hits  median %s  best %s  10%% %s  90%% %s\n",
                      word.c_str(), f.games, shots, f.hits, ms(f.median).c_str(),
                      ms(f.best).c_str(), ms(f.p10).c_str(), ms(f.p90).c_str());
        out += line;
    }
    return out;
}
