/*
 * Parses a recipe line by line into settings, voices and an optional reverb, and stops at the
 * first error with its line number. Each line is stripped of its comment and split into words; the
 * first word selects the branch, and for reverb and voices the rest become key=value pairs. Only
 * keys that were written are stored in a voice, so the defaults for the others are left to the
 * synthesiser.
 */
#include "Recipe.h"

#include <set>
#include <sstream>

namespace assets {
namespace {

// Keys whose value is a number or range. They are accepted for all three voice kinds, even where a
// kind does not use them; wave and voice take words and are handled apart.
const std::set<std::string> kVoiceKeys = {"at", "len",     "gain",  "attack", "decay",    "release",
                                          "lp", "lp2",     "hp",    "hp2",    "bp",       "bp2",
                                          "q",  "f",       "f2",    "vib",    "vibdepth", "drive",
                                          "am", "amdepth", "count", "span",   "rise",     "fall"};

// Reaching the end of the text is required as well, so "12x" and an empty string both fail.
bool ParseNumber(const std::string& text, double& out) {
    std::istringstream in(text);
    in >> out;
    return !in.fail() && in.eof();
}

// A single number becomes a range of zero width: "440" gives lo = hi = 440. "0.01..0.02" splits at
// the first double dot, and "1.." fails on its empty right side. The ends are not put in order,
// and out may be half written on failure.
bool ParseRange(const std::string& text, Range& out) {
    const auto dots = text.find("..");
    if (dots == std::string::npos) {
        if (!ParseNumber(text, out.lo)) {
            return false;
        }
        out.hi = out.lo;
        return true;
    }
    return ParseNumber(text.substr(0, dots), out.lo) && ParseNumber(text.substr(dots + 2), out.hi);
}

} // namespace

std::optional<Recipe> ParseRecipe(const std::string& text, std::string& error) {
    Recipe recipe;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Captures number by reference, so the message names the line being read at the time of the
    // call.
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number matches a text
        // editor's.
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind)) {
            continue;
        }
        std::vector<std::string> args;
        for (std::string w; words >> w;) {
            args.push_back(w);
        }
        if (kind == "seed" || kind == "peak" || kind == "fade") {
            double v = 0;
            if (args.size() != 1 || !ParseNumber(args[0], v)) {
                return fail(kind + " needs one number");
            }
            if (kind == "seed") {
                // The seed passes through a double: 7.9 becomes 7, and whole numbers above 2^53
                // may be rounded.
                recipe.seed = std::uint64_t(v);
            } else if (kind == "peak") {
                recipe.peak = v;
            } else {
                recipe.fade = v;
            }
            continue;
        }
        std::map<std::string, std::string> pairs;
        for (const std::string& a : args) {
            const auto eq = a.find('=');
            if (eq == std::string::npos) {
                return fail("expected key=value, got '" + a + "'");
            }
            // A repeated key keeps its last value. The map is sorted, so of several bad pairs the
            // alphabetically first is reported.
            pairs[a.substr(0, eq)] = a.substr(eq + 1);
        }
        if (kind == "reverb") {
            ReverbSpec r;
            for (const auto& [key, value] : pairs) {
                double v = 0;
                if (!ParseNumber(value, v)) {
                    return fail("bad number for " + key);
                }
                if (key == "time") {
                    r.time = v;
                } else if (key == "size") {
                    r.size = v;
                } else if (key == "damp") {
                    r.damp = v;
                } else if (key == "mix") {
                    r.mix = v;
                } else {
                    return fail("unknown reverb key " + key);
                }
            }
            // A later reverb line replaces an earlier one whole. time and mix default to 0, and
            // Reverberate does nothing unless both are positive.
            recipe.reverb = r;
            continue;
        }
        if (kind != "noise" && kind != "tone" && kind != "scatter") {
            return fail("unknown line kind " + kind);
        }
        VoiceSpec voice;
        voice.kind = kind;
        for (const auto& [key, value] : pairs) {
            if (key == "wave") {
                if (value != "sine" && value != "square" && value != "saw" && value != "tri") {
                    return fail("unknown wave " + value);
                }
                voice.wave = value;
            } else if (key == "voice") {
                if (value != "noise" && value != "tone") {
                    return fail("scatter voice must be noise or tone");
                }
                voice.voice = value;
            } else if (kVoiceKeys.count(key)) {
                Range r;
                if (!ParseRange(value, r)) {
                    return fail("bad value for " + key);
                }
                voice.values[key] = r;
            } else {
                return fail("unknown key " + key);
            }
        }
        // RenderVoice takes a missing len as 0 and would render silence, so it is caught here.
        if (!voice.values.count("len")) {
            return fail(kind + " needs len");
        }
        recipe.voices.push_back(voice);
    }
    return recipe;
}

} // namespace assets
