#include "platform/sdl/SdlAudio.h"

#include "platform/sound/AudioMix.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

namespace ui {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Small buffers keep the time from a call to its first sample at the device short: 256
// frames are under 6 ms at 44.1 kHz.
constexpr int kWantedRate = 44100;
constexpr Uint16 kBufferFrames = 256;
// Silence handed over after a sound before the output sleeps, so that the device's buffer
// ends in silence and a cut-off sound's fade is complete.
constexpr int kQuietBuffersBeforeSleep = 4;

// Drivers that run the callback on SDL's own audio thread, which may wait in it. The
// others call it from their server's processing thread, which must never wait.
bool CallbackMayWait(const char* driver) {
    constexpr std::array<std::string_view, 6> ownThread{"pulseaudio", "alsa",  "sndio",
                                                        "dsp",        "dummy", "disk"};
    return driver != nullptr && std::find(ownThread.begin(), ownThread.end(),
                                          std::string_view(driver)) != ownThread.end();
}

} // namespace

struct SdlAudio::Mixer {
    std::mutex lock;
    std::condition_variable changed; // a buffer has been rendered
    std::condition_variable wake;    // a sound has started, or the device closes
    std::optional<AudioMix> mix;
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec spec{};
    bool tried = false;
    bool ownsSubsystem = false;
    bool mayWait = false;
    bool closing = false;
    bool sleeping = false;
    int quietBuffers = 0;
    std::uint64_t lastId = 0;
    SteadyClock::time_point lastCall{};
    std::optional<SteadyClock::time_point> lastFirstSample;

    static void Callback(void* self, Uint8* stream, int len) {
        static_cast<Mixer*>(self)->Fill(reinterpret_cast<float*>(stream),
                                        std::size_t(len) / sizeof(float));
    }

    void Fill(float* out, std::size_t frames) {
        {
            std::unique_lock guard(lock);
            if (mayWait && quietBuffers >= kQuietBuffersBeforeSleep) {
                sleeping = true;
                wake.wait(guard, [this] { return closing || mix->Playing(); });
                sleeping = false;
            }
            const auto now = SteadyClock::now();
            mix->Render(out, frames);
            quietBuffers = mix->Playing() ? 0 : quietBuffers + 1;
            if (!lastFirstSample && lastId != 0 && mix->Begun() >= lastId) {
                lastFirstSample = now;
            }
        }
        changed.notify_all();
    }

    ~Mixer() {
        if (device != 0) {
            // SDL closes the device under the lock the callback holds: wake it first.
            {
                const std::lock_guard guard(lock);
                closing = true;
            }
            wake.notify_all();
            SDL_CloseAudioDevice(device); // stops the callback before the mixer goes
        }
        if (ownsSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
};

SdlAudio::SdlAudio() : mixer_(std::make_unique<Mixer>()) {}

SdlAudio::~SdlAudio() = default;

bool SdlAudio::Open() {
    Mixer& m = *mixer_;
    if (m.tried) {
        return m.device != 0;
    }
    m.tried = true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        m.ownsSubsystem = true;
    }
    m.mayWait = CallbackMayWait(SDL_GetCurrentAudioDriver());
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kBufferFrames;
    want.callback = &Mixer::Callback;
    want.userdata = &m;
    // Taking the device's own rate spares SDL a resampling stage; our mixer resamples anyway.
    // The mixer sees mono float; SDL spreads it to the device's channels.
    SDL_AudioSpec have{};
    m.device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (m.device == 0) {
        // Some drivers keep a thread that looks for new devices several times a second.
        if (m.ownsSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m.ownsSubsystem = false;
        }
        return false;
    }
    m.spec = have;
    m.mix.emplace(have.freq);
    SDL_PauseAudioDevice(m.device, 0);
    return true;
}

bool SdlAudio::HasDevice() const {
    return mixer_->device != 0;
}

namespace {
// Until the time has come: a sleep may end before it (MinGW's rounds to whole milliseconds
// of the system's timer), and a synchronous sound must not end before its last sample.
void SleepUntil(SteadyClock::time_point when) {
    while (SteadyClock::now() < when) {
        std::this_thread::sleep_until(when);
    }
}
} // namespace

void SdlAudio::Play(const Wave& wave, bool sync) {
    Open();
    Mixer& m = *mixer_;
    const auto started = SteadyClock::now();
    const auto duration = std::chrono::milliseconds(wave.DurationMs());
    if (m.device == 0) {
        if (sync) {
            SleepUntil(started + duration);
        }
        return;
    }
    std::unique_lock guard(m.lock);
    m.lastCall = started;
    m.lastFirstSample.reset();
    m.lastId = m.mix->Start(wave);
    m.quietBuffers = 0;
    m.wake.notify_all();
    if (!sync) {
        return;
    }
    // The callback reports when the sound's last sample has been handed over; a device
    // that stalls must not hold the program beyond the sound's own length for long.
    const std::uint64_t id = m.lastId;
    const auto deadline = started + duration + std::chrono::milliseconds(250);
    m.changed.wait_until(guard, deadline, [&] { return m.mix->Finished() >= id; });
    guard.unlock();
    // What was handed over last still has to come out of the device's buffer.
    const auto buffered = std::chrono::microseconds(std::int64_t(m.spec.samples) * 1000000 /
                                                    std::max(m.spec.freq, 1));
    const auto end = std::min(deadline, SteadyClock::now() + buffered);
    SleepUntil(std::max(end, started + duration));
}

bool SdlAudio::Sleeping() const {
    const std::lock_guard guard(mixer_->lock);
    return mixer_->sleeping;
}

std::optional<std::chrono::microseconds> SdlAudio::LastStartLatency() const {
    const std::lock_guard guard(mixer_->lock);
    if (!mixer_->lastFirstSample) {
        return std::nullopt;
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(*mixer_->lastFirstSample -
                                                                 mixer_->lastCall);
}

} // namespace ui
