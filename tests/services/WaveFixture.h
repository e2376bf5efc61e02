/*
 * Assembles sound files in memory from little-endian numbers and four-character tags. MakeWave
 * fills the body first, because the RIFF header in front needs its final size. PutLe and PutTag
 * also serve the cursor fixtures.
 */
#pragma once
// Builds RIFF/WAVE files for tests.

#include <cstdint>
#include <string_view>
#include <vector>

inline void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // Lowest byte first: 0x2178 in two bytes gives 0x78, 0x21.
        out.push_back(std::uint8_t(v >> (8 * i)));
    }
}

inline void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

// A PCM file; `extraChunk` adds a descriptive LIST chunk before the data, as some of the
// game's sounds have.
inline std::vector<std::uint8_t> MakeWave(int rate, int bits, int channels,
                                          const std::vector<std::uint8_t>& data, bool extraChunk) {
    std::vector<std::uint8_t> body;
    PutTag(body, "WAVE");
    PutTag(body, "fmt ");
    PutLe(body, 16, 4);
    PutLe(body, 1, 2);
    PutLe(body, std::uint32_t(channels), 2);
    PutLe(body, std::uint32_t(rate), 4);
    // Bytes per second: 22050 Hz, mono, 16 bits gives 44100. The next field is the size of one
    // frame, here 2.
    PutLe(body, std::uint32_t(rate * channels * bits / 8), 4);
    PutLe(body, std::uint32_t(channels * bits / 8), 2);
    PutLe(body, std::uint32_t(bits), 2);
    if (extraChunk) {
        PutTag(body, "LIST");
        PutLe(body, 10, 4);
        PutTag(body, "INFOICMT");
        PutLe(body, 0x2178, 2);
    }
    PutTag(body, "data");
    PutLe(body, std::uint32_t(data.size()), 4);
    body.insert(body.end(), data.begin(), data.end());
    // The pad byte counts towards the RIFF size but not the data size written above.
    if (data.size() % 2) {
        body.push_back(0);
    }
    std::vector<std::uint8_t> file;
    PutTag(file, "RIFF");
    PutLe(file, std::uint32_t(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

inline std::vector<std::uint8_t> RampSamples(std::size_t bytes) {
    std::vector<std::uint8_t> data(bytes);
    for (std::size_t i = 0; i < bytes; ++i) {
        // The ramp wraps at 256: index 37 gives 259, stored as 3.
        data[i] = std::uint8_t(i * 7);
    }
    return data;
}
