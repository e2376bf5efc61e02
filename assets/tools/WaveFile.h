#pragma once
// RIFF/WAVE files, PCM, one channel, 8 bits (unsigned) or 16 bits (signed). The reader
// serves the contact sheet.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace assets {

// Writes exactly dataBytes of samples (a pad byte follows an odd-sized data chunk, as RIFF
// requires). 8-bit output is dithered with a fixed pattern, so quiet tails do not buzz.
std::vector<std::uint8_t> EncodeWave(std::span<const double> samples, int rate, int bits,
                                     std::size_t dataBytes);

struct DecodedWave {
    int rate = 0;
    int bits = 0;
    int channels = 0;
    std::vector<double> samples; // in [-1, 1]
};
std::optional<DecodedWave> DecodeWave(std::span<const std::uint8_t> file);

} // namespace assets
