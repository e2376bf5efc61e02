#pragma once
// Reduces a keyed picture (see KeyColour.h) to a palette of at most maxColours entries.
// The key keeps its exact colour in entry 0, see-through pixels and only they use it, and
// no other entry equals it.

#include "Image.h"

#include <optional>

namespace assets {

// key: the colour written for alpha-0 pixels; nullopt for opaque pictures.
PaletteImage Quantize(const RgbaImage& keyed, int maxColours, std::optional<Rgb> key);

} // namespace assets
