#pragma once
// The history as text for the command line: one CSV row per shot, and a short summary per
// level.

#include "history/Records.h"

#include <cstdint>
#include <string>
#include <vector>

// ISO 8601 in UTC with milliseconds: 2027-01-03T07:10:14.123Z.
std::string isoTime(std::int64_t msSinceEpoch);
// A header line, then time,level,depth,place,figure,hit,reaction_ms per shot, oldest first.
// A shot at no figure leaves depth, place and figure empty; a miss, reaction_ms.
std::string csvOf(const std::vector<GameRecord>& games);
// Per level: games, shots, hits, and the median, best, 10th and 90th percentile.
std::string summaryOf(const std::vector<GameRecord>& games);
