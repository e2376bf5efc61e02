#include "platform/sdl/SdlAudio.h"

#include "platform/files/RestingPages.h"
#include "platform/sound/AudioMix.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#ifdef __linux__
#include <cstring>
#include <link.h>
#endif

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

// SDL's audio part is linked with the sound libraries, so shutting it down unloads none of
// them; what its start read of their code stays resident. Only it uses them: their clean
// pages go back until the device is opened again, which reads them in from the page cache.
void GiveBackSoundLibraries() {
#ifdef __linux__
    RestingPages pages;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            constexpr std::array<const char*, 4> only{"/libasound.so", "/libpulse.so",
                                                      "/libpulsecommon-", "/libsndfile.so"};
            const char* name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (std::none_of(only.begin(), only.end(),
                             [name](const char* n) { return std::strstr(name, n) != nullptr; })) {
                return 0;
            }
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& h = info->dlpi_phdr[i];
                if (h.p_type == PT_LOAD) {
                    static_cast<RestingPages*>(data)->Add(
                        {reinterpret_cast<const std::uint8_t*>(info->dlpi_addr + h.p_vaddr),
                         std::size_t(h.p_memsz)});
                }
            }
            return 0;
        },
        &pages);
    pages.GiveBack();
#endif
}

} // namespace

struct SdlAudio::Mixer {
    explicit Mixer(std::chrono::milliseconds quiet) : quietBeforeClose(quiet) {}

    const std::chrono::milliseconds quietBeforeClose;
    std::mutex lock;
    std::condition_variable changed; // a buffer has been rendered, or the device is gone
    std::condition_variable wake;    // a sound has started, or the device closes
    std::condition_variable keeper;  // the quiet began, a sound waits for the device, or the end
    std::optional<AudioMix> mix;
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec spec{};
    std::thread keeperThread;
    bool tried = false;
    bool available = false; // a device was found; sounds are kept until it plays them
    bool ownsSubsystem = false;
    bool mayWait = false;
    bool closing = false;
    bool ending = false;
    bool sleeping = false;
    int quietBuffers = 0;
    std::optional<SteadyClock::time_point> quietSince;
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
            if (mayWait && quietBuffers >= kQuietBuffersBeforeSleep && !closing) {
                sleeping = true;
                wake.wait(guard, [this] { return closing || mix->Playing(); });
                sleeping = false;
            }
            if (closing) {
                // A sound started now waits in the mixer for the device opened next.
                std::fill(out, out + frames, 0.0f);
                return;
            }
            const auto now = SteadyClock::now();
            mix->Render(out, frames);
            quietBuffers = mix->Playing() ? 0 : quietBuffers + 1;
            if (quietBuffers == kQuietBuffersBeforeSleep) {
                quietSince = now;
                keeper.notify_all();
            }
            if (!lastFirstSample && lastId != 0 && mix->Begun() >= lastId) {
                lastFirstSample = now;
            }
        }
        changed.notify_all();
    }

    // On the caller's thread at the first sound, on the keeper's later; never both at once.
    bool OpenDevice() {
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                return false;
            }
            ownsSubsystem = true;
        }
        const bool waits = CallbackMayWait(SDL_GetCurrentAudioDriver());
        SDL_AudioSpec want{};
        // Once the mixer has its rate, later openings keep it (SDL converts if it must), so
        // that a sound waiting in the mixer plays as it was started.
        want.freq = mix ? mix->OutputRate() : kWantedRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = kBufferFrames;
        want.callback = &Mixer::Callback;
        want.userdata = this;
        // Taking the device's own rate spares SDL a resampling stage; our mixer resamples
        // anyway. The mixer sees mono float; SDL spreads it to the device's channels.
        SDL_AudioSpec have{};
        const int changes =
            SDL_AUDIO_ALLOW_SAMPLES_CHANGE | (mix ? 0 : SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        const SDL_AudioDeviceID opened = SDL_OpenAudioDevice(nullptr, 0, &want, &have, changes);
        if (opened == 0) {
            // Some drivers keep a thread that looks for new devices several times a second.
            QuitSubsystem();
            return false;
        }
        {
            const std::lock_guard guard(lock);
            spec = have;
            mayWait = waits;
            if (!mix) {
                mix.emplace(have.freq);
            }
            quietBuffers = 0;
            quietSince.reset();
            device = opened;
        }
        SDL_PauseAudioDevice(opened, 0);
        return true;
    }

    // The caller has set `closing` under the lock, after seeing nothing play: from then on the
    // callback renders nothing, so a sound started meanwhile waits in the mixer, uncut.
    void CloseDevice() {
        wake.notify_all();            // SDL closes the device under the lock the callback holds
        SDL_CloseAudioDevice(device); // stops the callback
        QuitSubsystem();
        const std::lock_guard guard(lock);
        device = 0;
        closing = false;
        sleeping = false;
    }

    void QuitSubsystem() {
        if (ownsSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            ownsSubsystem = false;
            GiveBackSoundLibraries();
        }
    }

    // Closes the device after the quiet spell, and opens it again when a sound waits.
    void Keep() {
        std::unique_lock guard(lock);
        while (!ending) {
            if (device == 0 && mix->Playing()) {
                guard.unlock();
                const bool opened = OpenDevice();
                guard.lock();
                if (!opened) {
                    // The device went away: from now on sounds are silent and keep their time.
                    available = false;
                    changed.notify_all();
                    return;
                }
                continue;
            }
            if (device != 0 && quietSince && !mix->Playing()) {
                const auto closeAt = *quietSince + quietBeforeClose;
                if (SteadyClock::now() >= closeAt) {
                    closing = true;
                    guard.unlock();
                    CloseDevice();
                    guard.lock();
                    continue;
                }
                keeper.wait_until(guard, closeAt);
                continue;
            }
            keeper.wait(guard);
        }
    }

    ~Mixer() {
        if (keeperThread.joinable()) {
            {
                const std::lock_guard guard(lock);
                ending = true;
            }
            keeper.notify_all();
            keeperThread.join();
        }
        if (device != 0) {
            {
                const std::lock_guard guard(lock);
                closing = true;
            }
            CloseDevice();
        }
        QuitSubsystem();
    }
};

SdlAudio::SdlAudio(std::chrono::milliseconds quietBeforeClose)
    : mixer_(std::make_unique<Mixer>(quietBeforeClose)) {}

SdlAudio::~SdlAudio() = default;

bool SdlAudio::Open() {
    Mixer& m = *mixer_;
    if (m.tried) {
        return m.available;
    }
    m.tried = true;
    m.available = m.OpenDevice();
    if (m.available) {
        try {
            m.keeperThread = std::thread([&m] {
                m.Keep();
                // What SDL keeps per thread (its error text) is freed only on its own threads.
                SDL_TLSCleanup();
            });
        } catch (const std::system_error&) {
            // No thread to spare: the device stays open, as it would without one.
        }
    }
    return m.available;
}

bool SdlAudio::HasDevice() const {
    const std::lock_guard guard(mixer_->lock);
    return mixer_->available;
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
    std::unique_lock guard(m.lock);
    if (!m.available) {
        guard.unlock();
        if (sync) {
            SleepUntil(started + duration);
        }
        return;
    }
    m.lastCall = started;
    m.lastFirstSample.reset();
    m.lastId = m.mix->Start(wave);
    m.quietBuffers = 0;
    m.quietSince.reset();
    m.wake.notify_all();
    if (m.device == 0) {
        m.keeper.notify_all();
    }
    if (!sync) {
        return;
    }
    // The callback reports when the sound's last sample has been handed over; a device
    // that stalls (or is being opened again) must not hold the program beyond the sound's
    // own length for long.
    const std::uint64_t id = m.lastId;
    const auto deadline = started + duration + std::chrono::milliseconds(250);
    m.changed.wait_until(guard, deadline, [&] { return m.mix->Finished() >= id || !m.available; });
    // What was handed over last still has to come out of the device's buffer.
    const auto buffered = std::chrono::microseconds(std::int64_t(m.spec.samples) * 1000000 /
                                                    std::max(m.spec.freq, 1));
    guard.unlock();
    const auto end = std::min(deadline, SteadyClock::now() + buffered);
    SleepUntil(std::max(end, started + duration));
}

bool SdlAudio::Sleeping() const {
    const std::lock_guard guard(mixer_->lock);
    return mixer_->sleeping;
}

bool SdlAudio::DeviceOpen() const {
    const std::lock_guard guard(mixer_->lock);
    return mixer_->device != 0;
}

bool SdlAudio::LastSoundFinished() const {
    const std::lock_guard guard(mixer_->lock);
    return mixer_->mix && mixer_->lastId != 0 && mixer_->mix->Finished() >= mixer_->lastId;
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
