#pragma once
// Sound recipes: small text files of voices (noise bursts and tones with envelopes and
// filters), showers of short events (applause, shards), and an optional room reverb.
//
//   # comment
//   seed 7                     random seed, so every build makes the same samples
//   peak 0.9                   the loudest sample after mixing (default 0.9)
//   fade 0.01                  seconds faded out at the end (default 0.005)
//   noise at=0 len=0.3 gain=1 attack=0.001 decay=0.05 lp=2000 lp2=300 hp=80 bp=900 q=1.5
//   tone  at=0 len=0.2 f=440 f2=220 wave=sine|square|saw|tri vib=6 vibdepth=0.01 gain=0.5
//   scatter count=60 at=0 span=3 rise=0.2 fall=0.5 voice=noise len=0.01..0.02 bp=800..2400
//   reverb time=1.2 size=0.8 damp=0.4 mix=0.3
//
// Any voice value may be a range "a..b": each voice (and each scattered event) draws its own
// value from it. Every voice also takes release (linear fade before its end), drive (soft
// clipping) and am/amdepth (tremolo).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assets {

struct Range {
    double lo = 0;
    double hi = 0;
};

struct VoiceSpec {
    std::string kind; // "noise", "tone" or "scatter"
    std::map<std::string, Range> values;
    std::string wave = "sine";
    std::string voice = "noise"; // the kind of a scatter's events
};

struct ReverbSpec {
    double time = 0;
    double size = 1;
    double damp = 0.3;
    double mix = 0;
};

struct Recipe {
    std::uint64_t seed = 1;
    double peak = 0.9;
    double fade = 0.005;
    std::vector<VoiceSpec> voices;
    std::optional<ReverbSpec> reverb;
};

// On failure returns nullopt and sets error to "line N: what".
std::optional<Recipe> ParseRecipe(const std::string& text, std::string& error);

} // namespace assets
