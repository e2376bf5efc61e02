#pragma once
// The program's sound output. The SDL audio device is opened once and fed by a callback
// that mixes the one current sound; a new sound cuts the old one off with a short fade so
// the cut does not click. Without an audio device everything still works silently, and a
// synchronous sound still takes its duration, because the game's sequences are paced by it.
//
// While nothing plays the output sleeps: once a few buffers of silence have followed the
// last sound, the callback waits until the next Play wakes it, so an idle program has no
// audio wakeups and the next sound's first samples go to an empty device buffer at once.
// (A paused SDL 2 device would not do: its thread goes on feeding silence every buffer.)
// This is done only where SDL calls the callback from a thread of its own; drivers that
// call it from their sound server's thread keep it running.
//
// After a longer quiet spell the device is closed and SDL's audio part shut down, which ends
// the threads some drivers keep (ALSA's looks for new devices ten times a second; a sound
// server's calls the callback on). The next sound opens it again on a thread of its own, so
// no caller waits for the opening; its samples are kept until the device takes them.

#include "platform/forms/Backend.h"

#include <chrono>
#include <memory>
#include <optional>

namespace ui {

class SdlAudio {
public:
    explicit SdlAudio(std::chrono::milliseconds quietBeforeClose = std::chrono::seconds(2));
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device (once; later calls return the first answer). False: no device,
    // sounds play silently, and SDL's audio part is shut down again so that none of its
    // threads stays behind.
    bool Open();
    // There is a device (it may be closed for the moment).
    bool HasDevice() const;

    // Starts the wave, cutting off the current one. With sync, returns when it has been
    // played (or, silent, after its duration). Opens the device on first use.
    void Play(const Wave& wave, bool sync);

    // The time from the last Play call until the first of its samples was handed to the
    // device, once that has happened; for measurements.
    std::optional<std::chrono::microseconds> LastStartLatency() const;
    // The output sleeps until the next sound; for measurements and tests.
    bool Sleeping() const;
    // The device is open at the moment (not closed after a quiet spell); for measurements
    // and tests.
    bool DeviceOpen() const;
    // The last sound has been handed to the device to its last sample; for tests.
    bool LastSoundFinished() const;

private:
    struct Mixer;
    std::unique_ptr<Mixer> mixer_;
};

} // namespace ui
