#pragma once
// Turns a sound recipe into samples in [-1, 1] at the given rate. The output length is fixed
// by the caller (the catalogue's data length); voices that run past it are cut.

#include "Recipe.h"

#include <cstddef>
#include <vector>

namespace assets {

std::vector<double> Synthesise(const Recipe& recipe, int rate, std::size_t samples);

} // namespace assets
