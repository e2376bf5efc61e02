// The mixer behind the audio device: resampling to the output rate, the end of a sound,
// and a cut-off that fades instead of jumping.

#include "WaveFixture.h"
#include "platform/sound/AudioMix.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A full-scale square wave: the worst case for a click when it is cut.
ui::Wave Square(int rate, int bits, std::size_t frames, int period) {
    ui::Wave w;
    w.rate = rate;
    w.bits = bits;
    for (std::size_t i = 0; i < frames; ++i) {
        const bool high = (int(i) / period) % 2 == 0;
        if (bits == 8) {
            w.data.push_back(high ? 255 : 1);
        } else {
            const std::int16_t v = high ? 32767 : -32767;
            w.data.push_back(std::uint8_t(v & 0xFF));
            w.data.push_back(std::uint8_t((v >> 8) & 0xFF));
        }
    }
    return w;
}

ui::Wave Silence(int rate, std::size_t frames) {
    ui::Wave w;
    w.rate = rate;
    w.bits = 8;
    w.data.assign(frames, 128);
    return w;
}

std::vector<float> Render(ui::AudioMix& mix, std::size_t frames) {
    std::vector<float> out(frames, 99.0f);
    mix.Render(out.data(), frames);
    return out;
}

TEST(AudioMix, PlaysEachRateForItsDurationThenFallsSilent) {
    struct Case {
        int rate;
        int bits;
    };
    for (const Case c : {Case{11025, 8}, Case{22050, 16}, Case{48000, 16}, Case{44100, 8}}) {
        ui::AudioMix mix(44100);
        const ui::Wave wave = Square(c.rate, c.bits, std::size_t(c.rate / 10), 50); // 100 ms
        const std::uint64_t id = mix.Start(wave);
        const std::vector<float> out = Render(mix, 4410 + 100);
        EXPECT_EQ(mix.Begun(), id);
        EXPECT_EQ(mix.Finished(), id) << c.rate;
        EXPECT_GT(std::fabs(out[10]), 0.9f) << c.rate;
        // The sound ends within one source sample of 100 ms.
        const int slack = 44100 / c.rate + 1;
        for (std::size_t i = 4410 + std::size_t(slack); i < out.size(); ++i) {
            ASSERT_EQ(out[i], 0.0f) << c.rate << " at " << i;
        }
        EXPECT_NE(out[4410 - std::size_t(slack)], 0.0f) << c.rate;
    }
}

TEST(AudioMix, CutOffFadesOutInsteadOfJumping) {
    ui::AudioMix mix(44100);
    mix.Start(Square(44100, 16, 44100, 4000));    // no edge of its own near the cut
    std::vector<float> before = Render(mix, 200); // in the middle of a high half-wave
    ASSERT_GT(before.back(), 0.9f);
    const std::uint64_t second = mix.Start(Silence(44100, 44100));
    const std::vector<float> after = Render(mix, 1000);

    float biggestStep = std::fabs(after[0] - before.back());
    for (std::size_t i = 1; i < after.size(); ++i) {
        biggestStep = std::max(biggestStep, std::fabs(after[i] - after[i - 1]));
    }
    // A hard cut would jump by the full amplitude; the fade spreads it over 5 ms.
    EXPECT_LT(biggestStep, 0.02f);
    const std::size_t fadeFrames = std::size_t(ui::AudioMix::kFadeSeconds * 44100) + 1;
    EXPECT_EQ(after[fadeFrames + 1], 0.0f) << "the old sound is gone after the fade";
    EXPECT_EQ(mix.Begun(), second);
    EXPECT_EQ(mix.Finished(), 0u) << "the cut-off sound never finished";
}

TEST(AudioMix, EmptySoundFinishesAtOnce) {
    ui::AudioMix mix(48000);
    ui::Wave empty;
    const std::uint64_t id = mix.Start(empty);
    EXPECT_EQ(mix.Finished(), id);
    const std::vector<float> out = Render(mix, 16);
    EXPECT_EQ(out, std::vector<float>(16, 0.0f));
}

} // namespace
