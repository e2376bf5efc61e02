#pragma once
// Uncompressed Windows BMP files, bottom-up: 24 bits, or 8 bits with a palette of only the
// colours used. The reader serves the contact sheet.

#include "Image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace assets {

// The pixels' colours; alpha is ignored (see-through pixels already carry the key).
std::vector<std::uint8_t> EncodeBmp24(const RgbaImage& image);
std::vector<std::uint8_t> EncodeBmp8(const PaletteImage& image);

// Colours of an 8- or 24-bit uncompressed BMP, alpha 255; nullopt for anything else.
std::optional<RgbaImage> DecodeBmp(std::span<const std::uint8_t> file);

} // namespace assets
