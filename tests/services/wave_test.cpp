// WAVE resources: the PCM formats the game's sounds use, and files that are not playable.

#include "Sound.h"
#include "WaveFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseWave, ReadsMonoPcmOfEitherDepthAndAnyRate) {
    struct Case {
        int rate;
        int bits;
        std::size_t bytes;
        std::uint32_t ms;
    };
    const Case cases[] = {{11025, 8, 16630, 1509}, {48000, 16, 80410, 838}, {22000, 8, 615, 28}};
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> data = RampSamples(c.bytes);
        const auto wave = ui::ParseWave(MakeWave(c.rate, c.bits, 1, data, true));
        ASSERT_TRUE(wave) << c.rate;
        EXPECT_EQ(wave->rate, c.rate);
        EXPECT_EQ(wave->bits, c.bits);
        EXPECT_EQ(wave->channels, 1);
        EXPECT_EQ(wave->data, data);
        EXPECT_EQ(wave->DurationMs(), c.ms);
    }
}

TEST(ParseWave, RejectsWhatIsNotPlayablePcm) {
    const std::vector<std::uint8_t> good = MakeWave(11025, 8, 1, RampSamples(100), false);
    std::vector<std::uint8_t> notRiff = good;
    notRiff[0] = 'X';
    std::vector<std::uint8_t> float32 = MakeWave(11025, 32, 1, RampSamples(100), false);
    float32[20] = 3; // IEEE float format tag
    const std::vector<std::uint8_t> cases[] = {
        {},
        notRiff,
        {good.begin(), good.begin() + 30}, // cut inside the format chunk
        float32,
        MakeWave(0, 8, 1, RampSamples(100), false),
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FALSE(ui::ParseWave(cases[i])) << "case " << i;
    }
}

} // namespace
