// Every sound: found by name in either case, PCM mono at the catalogue's rate, depth and
// exact data length, audible, and ending without a click.

#include "AssetBytes.h"
#include "platform/sound/Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace assettest;

// Checks each embedded sound twice over: its stored chunks against a table of rate, depth and data
// length, and the samples that ui::ParseWave returns for loudness and a quiet end. A small chunk
// walker finds the format and data by itself, so the loader's results are compared with the table
// independently of it. Both tests run once per table row, after the fixture has called
// InstallTable.
struct SoundCase {
    const char* name;
    int rate;
    int bits;
    std::uint32_t dataBytes;
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

// The last number is bytes, not samples: SHOT has 80410 bytes of 16 bits, which is 40205 samples
// or about 0.84 seconds.
const SoundCase kSounds[] = {
    {"START", 11025, 8, 16630}, {"BEG", 11025, 16, 16348},  {"BUMP", 22050, 8, 7503},
    {"SHOT", 48000, 16, 80410}, {"EN", 11025, 16, 12416},   {"EX", 11025, 16, 20184},
    {"APP", 11025, 16, 97900},  {"BOTH", 48000, 16, 80410}, {"ZU", 11025, 16, 12810},
    {"WEI", 48000, 16, 80410},  {"ZSCH", 11025, 8, 1714},   {"POW", 22050, 16, 14512},
    {"KLCK", 22000, 8, 615},    {"A5", 11025, 8, 5089},     {"BRUCH", 22050, 16, 22496},
    {"KAR", 11025, 8, 686},     {"ED", 11025, 8, 912},      {"PKT", 11025, 8, 322},
};

class Sound : public testing::TestWithParam<SoundCase> {
protected:
    void SetUp() override { InstallTable(); }
};

// The fmt and data chunks as stored, walked independently of any loader.
struct Chunks {
    // Offsets point at the chunk's body, past its 8-byte header; 0 means not found, as no body can
    // start there.
    std::size_t fmt = 0;
    std::size_t data = 0;
    std::uint32_t dataSize = 0;
};

Chunks Walk(std::span<const std::uint8_t> file) {
    Chunks c;
    // Skips the RIFF tag, the file size and the WAVE tag.
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        const std::uint32_t size = U32(file, at + 4);
        if (Tag(file, at, "fmt ")) {
            c.fmt = at + 8;
        } else if (Tag(file, at, "data")) {
            c.data = at + 8;
            c.dataSize = size;
        }
        // Chunks start at even offsets, so an odd body is followed by a pad byte that its size
        // leaves out: BUMP's 7503 data bytes advance the walk by 7512.
        at += 8 + size + size % 2;
    }
    return c;
}

TEST_P(Sound, IsMonoPcmWithTheCataloguedRateDepthAndLength) {
    const SoundCase& s = GetParam();
    const auto file = ui::FindResource(Lower(s.name), ui::ResourceType::Wave);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(ui::FindResource(s.name, ui::ResourceType::Wave).data(), file.data());
    ASSERT_TRUE(Tag(file, 0, "RIFF") && Tag(file, 8, "WAVE"));
    EXPECT_EQ(U32(file, 4) + 8, file.size());
    const Chunks c = Walk(file);
    ASSERT_NE(c.fmt, 0u);
    ASSERT_NE(c.data, 0u);
    EXPECT_EQ(U16(file, c.fmt), 1u); // PCM
    EXPECT_EQ(U16(file, c.fmt + 2), 1u);
    EXPECT_EQ(U32(file, c.fmt + 4), std::uint32_t(s.rate));
    EXPECT_EQ(U16(file, c.fmt + 14), std::uint32_t(s.bits));
    EXPECT_EQ(U32(file, c.fmt + 8), std::uint32_t(s.rate * s.bits / 8)); // byte rate
    EXPECT_EQ(c.dataSize, s.dataBytes);
    // Not an equality, because a pad byte or further chunks may follow the data.
    EXPECT_GE(file.size(), c.data + c.dataSize);

    // The player's own loader agrees.
    const auto wave = ui::ParseWave(file);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->rate, s.rate);
    EXPECT_EQ(wave->bits, s.bits);
    EXPECT_EQ(wave->channels, 1);
    EXPECT_EQ(wave->data.size(), s.dataBytes);
}

TEST_P(Sound, IsAudibleAndEndsQuietly) {
    const SoundCase& s = GetParam();
    const auto wave = ui::ParseWave(ui::FindResource(s.name, ui::ResourceType::Wave));
    ASSERT_TRUE(wave.has_value());
    std::vector<double> samples;
    for (std::size_t i = 0; i + std::size_t(s.bits / 8) <= wave->data.size();
         i += std::size_t(s.bits / 8)) {
        // 8-bit samples are unsigned around 128, so 64 becomes -0.5. 16-bit ones are signed with
        // the low byte first: 0x00, 0xC0 join to 0xC000, and the cast makes that -16384, again
        // -0.5.
        samples.push_back(s.bits == 8
                              ? (wave->data[i] - 128) / 128.0
                              : std::int16_t(wave->data[i] | wave->data[i + 1] << 8) / 32768.0);
    }
    double peak = 0;
    for (double v : samples) {
        peak = std::max(peak, std::abs(v));
    }
    EXPECT_GT(peak, 0.5) << "loud enough to hear";
    EXPECT_LT(peak, 0.999) << "not clipped";
    // A sound cut off at full swing clicks.
    EXPECT_LT(std::abs(samples.back()), 0.03);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Sound, testing::ValuesIn(kSounds),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
