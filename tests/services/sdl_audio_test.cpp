// The SDL audio output: with SDL's dummy driver (a device that consumes samples in real
// time) and with no usable device at all, a synchronous sound lasts its duration.

#include "ScopedEnv.h"
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Ms = std::chrono::milliseconds;

// Builds a square wave of 8-bit samples swinging 32 either side of the midpoint 128. A period is
// 40 samples, about 551 Hz at this rate, and the length is rounded down to whole samples: 200 ms
// gives 4410, 3 ms gives 66.
ui::Wave Tone(int ms) {
    ui::Wave w;
    w.rate = 22050;
    w.bits = 8;
    for (int i = 0; i < 22050 * ms / 1000; ++i) {
        w.data.push_back(i % 40 < 20 ? 160 : 96);
    }
    return w;
}

// Measures only the call to Play, on a clock that is never set back, and cuts the result down to
// whole milliseconds.
Ms Timed(ui::SdlAudio& audio, const ui::Wave& wave, bool sync) {
    const auto t0 = std::chrono::steady_clock::now();
    audio.Play(wave, sync);
    return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now() - t0);
}

TEST(SdlAudio, SyncSoundLastsItsDurationOnADevice) {
    ScopedEnv env;
    // The driver has to be chosen before Open, since SDL reads this variable when its audio part
    // starts.
    env.Set("SDL_AUDIODRIVER", "dummy");
    ui::SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_TRUE(audio.HasDevice());
    const ui::Wave tone = Tone(200);
    // The limit is half the tone's 200 ms, so a Play that waited for the sound to end would fail
    // here.
    EXPECT_LT(Timed(audio, tone, false), Ms(100)) << "async returns at once";
    const Ms sync = Timed(audio, tone, true);
    EXPECT_GE(sync, Ms(tone.DurationMs()));
    // The two seconds of slack are for a busy machine; the lower bound is the strict one.
    EXPECT_LT(sync, Ms(tone.DurationMs() + 2000));
    ASSERT_TRUE(audio.LastStartLatency()) << "its samples reached the device";
}

// Waits (in real time, up to a generous limit) until the condition holds.
template <class Condition> bool Eventually(Condition condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        // The time is looked at only after the condition has failed, so the condition is tested at
        // least once.
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(Ms(2));
    }
    return true;
}

TEST(SdlAudio, TheOutputSleepsAfterASoundAndTheNextSoundWakesIt) {
    ScopedEnv env;
    env.Set("SDL_AUDIODRIVER", "dummy");
    ui::SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    const ui::Wave tone = Tone(40);
    for (int round = 0; round < 2; ++round) {
        audio.Play(tone, false);
        // Waiting for the start first keeps the next wait from being met by an output that has not
        // yet woken for this sound.
        ASSERT_TRUE(Eventually([&] { return audio.LastStartLatency().has_value(); }))
            << "round " << round << ": the sound reached the device";
        ASSERT_TRUE(Eventually([&] { return audio.Sleeping(); }))
            << "round " << round << ": the output sleeps once the sound is over";
    }
    // A synchronous sound from the sleeping output still plays to its end.
    const Ms sync = Timed(audio, tone, true);
    EXPECT_GE(sync, Ms(tone.DurationMs()));
    EXPECT_LT(sync, Ms(tone.DurationMs() + 2000));
}

TEST(SdlAudio, AfterAQuietSpellTheDeviceClosesAndTheNextSoundOpensItAndPlaysWhole) {
    ScopedEnv env;
    env.Set("SDL_AUDIODRIVER", "dummy");
    // The argument is the quiet spell after which the device closes, kept short here so that the
    // test need not wait long.
    ui::SdlAudio audio(Ms(30));
    ASSERT_TRUE(audio.Open());
    const ui::Wave tone = Tone(40);
    for (int round = 0; round < 2; ++round) {
        // In the first round nothing has been played yet, so a device that was merely opened must
        // close too. The second round covers closing after a sound.
        ASSERT_TRUE(Eventually([&] { return !audio.DeviceOpen(); }))
            << "round " << round << ": closed after the quiet spell";
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio part and its threads are gone";
        // Closing for quiet is not the same as having no device: HasDevice stays true while
        // DeviceOpen is false.
        EXPECT_TRUE(audio.HasDevice());
        audio.Play(tone, false);
        ASSERT_TRUE(Eventually([&] { return audio.LastSoundFinished(); }))
            << "round " << round << ": the sound played to its end on the device opened again";
    }
    // The synchronous sound must start from a closed device, so the closing is awaited once more.
    ASSERT_TRUE(Eventually([&] { return !audio.DeviceOpen(); }));
    const Ms sync = Timed(audio, tone, true);
    EXPECT_TRUE(audio.LastSoundFinished()) << "a synchronous sound waits for the opening";
    EXPECT_GE(sync, Ms(tone.DurationMs()));
    EXPECT_LT(sync, Ms(tone.DurationMs() + 2000));
}

TEST(SdlAudio, SoundsStartedAroundTheClosingAllPlayToTheirEnd) {
    // Sounds land before, during and after the device closes; none is lost or left waiting.
    ScopedEnv env;
    env.Set("SDL_AUDIODRIVER", "dummy");
    ui::SdlAudio audio(Ms(5));
    ASSERT_TRUE(audio.Open());
    const ui::Wave blip = Tone(3);
    for (int i = 0; i < 40; ++i) {
        audio.Play(blip, false);
        ASSERT_TRUE(Eventually([&] { return audio.LastSoundFinished(); })) << "sound " << i;
        // The pauses run from 0 to 12 ms in steps of half a millisecond, then start over. They
        // sweep across the 5 ms quiet spell: sound 10 is followed by exactly that long a pause.
        std::this_thread::sleep_for(std::chrono::microseconds(500 * (i % 25)));
    }
}

TEST(SdlAudio, WithoutADeviceSoundsAreSilentButKeepTheirTime) {
    ScopedEnv env;
    // SDL knows no driver of this name, so opening fails whatever hardware the machine has.
    env.Set("SDL_AUDIODRIVER", "no-such-driver");
    ui::SdlAudio audio;
    EXPECT_FALSE(audio.Open());
    EXPECT_FALSE(audio.Open()) << "asks once, answers the same";
    const ui::Wave tone = Tone(150);
    EXPECT_LT(Timed(audio, tone, false), Ms(100));
    // With no device to consume the samples, the call itself must still take up the tone's 150 ms.
    const Ms sync = Timed(audio, tone, true);
    EXPECT_GE(sync, Ms(tone.DurationMs()));
    EXPECT_LT(sync, Ms(tone.DurationMs() + 2000));
    // No sample ever reached a device, so there is no latency to report.
    EXPECT_FALSE(audio.LastStartLatency());
}

} // namespace
