// WAVE resources: the PCM formats the game's sounds use, and files that are not playable.

#include "WaveFixture.h"
#include "platform/files/Resources.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sound/Sound.h"

#include <gtest/gtest.h>

namespace {

// Builds WAVE files in memory and follows them from ParseWave, which yields format, samples and
// length, to PlaySound, which finds them by name in the resource table. The headless backend
// stands in for the sound device: it records what was played, and its clock moves on by the length
// of a synchronous sound. Table and mute are set through free functions, not the session, so each
// test that changes one puts it back.
TEST(ParseWave, ReadsMonoPcmOfEitherDepthAndAnyRate) {
    struct Case {
        int rate;
        int bits;
        std::size_t bytes;
        std::uint32_t ms;
    };
    // The length is the byte count over the bytes per second, rounded up: 16630 / 11025 is 1508.4
    // ms and gives 1509, 80410 / (48000 * 2) is 837.6 ms and gives 838.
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
    // The usual header puts the format chunk's 16 bytes at offsets 20 to 35, so a file of 30 bytes
    // ends inside it. A rate of 0 would leave no length to compute.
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

namespace {

TEST(PlaySoundResource, HandsTheWaveToTheBackendWithItsMode) {
    const std::vector<std::uint8_t> shot = MakeWave(48000, 16, 1, RampSamples(80410), true);
    const std::vector<std::uint8_t> broken = {'R', 'I', 'F', 'F', 0, 0};
    // Lookup ignores case: "shot" and "Shot" both find SHOT. PIC holds the same playable bytes, so
    // only its type can cause its refusal.
    const ui::ResourceEntry table[] = {
        {"SHOT", ui::ResourceType::Wave, shot.data(), shot.size()},
        {"BAD", ui::ResourceType::Wave, broken.data(), broken.size()},
        {"PIC", ui::ResourceType::Bitmap, shot.data(), shot.size()},
    };
    ui::SetResourceTable(table);
    ui::HeadlessSession session;
    auto& backend = session.Backend();
    const std::uint32_t t0 = backend.Now();

    EXPECT_TRUE(ui::PlaySound("shot", ui::SND_RESOURCE | ui::SND_ASYNC));
    EXPECT_EQ(backend.Now(), t0) << "async returns at once";
    EXPECT_TRUE(ui::PlaySound("Shot", ui::SND_RESOURCE));
    EXPECT_EQ(backend.Now(), t0 + 838) << "sync takes the sound's duration";
    EXPECT_FALSE(ui::PlaySound("missing", ui::SND_RESOURCE | ui::SND_ASYNC));
    EXPECT_FALSE(ui::PlaySound("bad", ui::SND_RESOURCE | ui::SND_ASYNC));
    EXPECT_FALSE(ui::PlaySound("pic", ui::SND_RESOURCE | ui::SND_ASYNC)) << "not a WAVE";

    // The three refused calls must leave no record. ASSERT stops the test here on a wrong count,
    // since the next lines index both entries.
    ASSERT_EQ(backend.Sounds().size(), 2u);
    EXPECT_EQ(backend.Sounds()[0].name, "shot");
    EXPECT_FALSE(backend.Sounds()[0].sync);
    EXPECT_TRUE(backend.Sounds()[1].sync);
    ui::SetResourceTable({});
}

TEST(PlaySoundResource, MutedPlaysNothingAndKeepsTheTiming) {
    const std::vector<std::uint8_t> shot = MakeWave(48000, 16, 1, RampSamples(80410), true);
    const ui::ResourceEntry table[] = {{"SHOT", ui::ResourceType::Wave, shot.data(), shot.size()}};
    ui::SetResourceTable(table);
    ui::HeadlessSession session;
    auto& backend = session.Backend();
    const std::uint32_t t0 = backend.Now();

    ui::SetMuted(true);
    EXPECT_TRUE(ui::PlaySound("SHOT", ui::SND_RESOURCE | ui::SND_ASYNC));
    EXPECT_EQ(backend.Now(), t0);
    EXPECT_TRUE(ui::PlaySound("SHOT", ui::SND_RESOURCE));
    EXPECT_EQ(backend.Now(), t0 + 838) << "a synchronous sound still paces what follows";
    // The name is looked up even while muted, so a missing sound still returns false and the clock
    // stays where the last sound left it.
    EXPECT_FALSE(ui::PlaySound("missing", ui::SND_RESOURCE)) << "a missing sound takes no time";
    EXPECT_EQ(backend.Now(), t0 + 838);
    EXPECT_TRUE(backend.Sounds().empty());

    ui::SetMuted(false);
    EXPECT_TRUE(ui::PlaySound("SHOT", ui::SND_RESOURCE | ui::SND_ASYNC));
    EXPECT_EQ(backend.Sounds().size(), 1u) << "unmuted again";
    ui::SetResourceTable({});
}

} // namespace
