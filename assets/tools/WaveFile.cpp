/*
 * Converts between sample values in [-1, 1] and the bytes of a PCM WAVE file. The writer lays down
 * a fixed header, quantises one sample at a time and fills in the RIFF size last, once the total
 * length is known. The reader walks the chunks, takes the format from "fmt " and returns at the
 * first "data" chunk it can read, so the format chunk has to come before the data. Neither keeps
 * state between calls.
 */
#include "WaveFile.h"

#include "Bytes.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace assets {

std::vector<std::uint8_t> EncodeWave(std::span<const double> samples, int rate, int bits,
                                     std::size_t dataBytes) {
    const unsigned bytesPerSample = unsigned(bits) / 8;
    ByteWriter w;
    w.tag("RIFF");
    w.u32(0);
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);
    w.u16(1); // PCM
    w.u16(1); // mono
    w.u32(std::uint32_t(rate));
    w.u32(std::uint32_t(rate) * bytesPerSample);
    w.u16(bytesPerSample);
    w.u16(unsigned(bits));
    w.tag("data");
    w.u32(std::uint32_t(dataBytes));
    std::uint32_t noise = 0x12345678;
    auto dither = [&noise] {
        noise = noise * 1664525u + 1013904223u; // a fixed pattern: same bytes every build
        return double(noise >> 8) / double(1u << 24) - 0.5;
    };
    const std::size_t count = dataBytes / bytesPerSample;
    for (std::size_t i = 0; i < count; ++i) {
        const double s = std::clamp(i < samples.size() ? samples[i] : 0.0, -1.0, 1.0);
        if (bits == 8) {
            // Two draws added give noise from -1 to just under 1 step, centred on zero. Silence
            // thus lands on 127, 128 or 129, and full scale, 127 + d + 128, can reach 256, hence
            // the clamp.
            const double d = dither() + dither();
            w.u8(unsigned(std::clamp(std::lround(s * 127 + d) + 128, 0L, 255L)));
        } else {
            w.u16(unsigned(std::uint16_t(std::int16_t(std::lround(s * 32767)))));
        }
    }
    if (dataBytes % 2) {
        w.u8(bits == 8 ? 128 : 0);
    }
    // Runs after the pad byte, which the RIFF size counts; the 8 bytes left out are the tag and
    // the size field.
    w.patch32(4, std::uint32_t(w.size() - 8));
    return std::move(w.bytes());
}

std::optional<DecodedWave> DecodeWave(std::span<const std::uint8_t> file) {
    auto tagAt = [&file](std::size_t at, std::string_view tag) {
        return at + 4 <= file.size() &&
               std::equal(tag.begin(), tag.end(), file.begin() + std::ptrdiff_t(at));
    };
    if (!tagAt(0, "RIFF") || !tagAt(8, "WAVE")) {
        return std::nullopt;
    }
    DecodedWave wave;
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        const std::uint32_t size = Read32(file, at + 4);
        const std::size_t body = at + 8;
        if (body + size > file.size()) {
            return std::nullopt;
        }
        if (tagAt(at, "fmt ") && size >= 16) {
            wave.channels = int(Read16(file, body + 2));
            wave.rate = int(Read32(file, body + 4));
            wave.bits = int(Read16(file, body + 14));
        } else if (tagAt(at, "data") && (wave.bits == 8 || wave.bits == 16)) {
            for (std::size_t i = 0; i + unsigned(wave.bits / 8) <= size;
                 i += unsigned(wave.bits / 8)) {
                wave.samples.push_back(wave.bits == 8
                                           ? (double(file[body + i]) - 128) / 128
                                           : double(std::int16_t(Read16(file, body + i))) / 32768);
            }
            return wave;
        }
        // Chunks start on even offsets: a 5-byte body is followed by one pad byte.
        at = body + size + (size % 2);
    }
    return std::nullopt;
}

} // namespace assets
