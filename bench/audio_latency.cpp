// Measures the time from a sound call to the moment its first sample is handed to the
// audio device, back to back, after the output has gone to sleep between sounds and after the
// device was closed after a quiet spell, and how long synchronous sounds take. Uses the real device
// when there is one, else SDL's dummy driver (which consumes samples in real time like a device).
//
//   skv_audio_latency [plays]

#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

ui::Wave Beep(int rate, int ms) {
    ui::Wave w;
    w.rate = rate;
    w.bits = 16;
    const int frames = rate * ms / 1000;
    for (int i = 0; i < frames; ++i) {
        const auto v = std::int16_t((i / 20) % 2 ? 8000 : -8000);
        w.data.push_back(std::uint8_t(v & 0xFF));
        w.data.push_back(std::uint8_t((v >> 8) & 0xFF));
    }
    return w;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

void report(const char* what, const std::vector<double>& ms) {
    std::printf("%s, %zu plays: min %.2f ms, median %.2f ms, p95 %.2f ms, max %.2f ms\n", what,
                ms.size(), Percentile(ms, 0), Percentile(ms, 0.5), Percentile(ms, 0.95),
                Percentile(ms, 1));
}

} // namespace

int main(int argc, char** argv) {
    const int plays = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    auto audio = std::make_unique<ui::SdlAudio>();
    if (!audio->Open()) {
        audio.reset();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<ui::SdlAudio>();
        if (!audio->Open()) {
            std::printf("no audio device, not even the dummy driver: %s\n", SDL_GetError());
            return 1;
        }
    }
    std::printf("driver: %s\n", SDL_GetCurrentAudioDriver());

    std::mt19937 rng(1);
    std::vector<double> latencies;
    const ui::Wave beep = Beep(11025, 60);
    for (int i = 0; i < plays; ++i) {
        // Calls land at random points of the device's buffer period.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(rng)));
        audio->Play(beep, false);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (!audio->LastStartLatency() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (const auto l = audio->LastStartLatency()) {
            latencies.push_back(double(l->count()) / 1000.0);
        }
    }
    if (latencies.empty()) {
        std::printf("no sample ever reached the device\n");
        return 1;
    }
    report("call to first sample at the device, back to back", latencies);

    // The same after the output has gone to sleep, as the game's sounds come after pauses.
    std::vector<double> afterSleep;
    for (int i = 0; i < plays / 4 + 1; ++i) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!audio->Sleeping() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!audio->Sleeping()) {
            std::printf("the output does not sleep with this driver\n");
            break;
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 50000)(rng)));
        audio->Play(beep, false);
        const auto heard = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (!audio->LastStartLatency() && std::chrono::steady_clock::now() < heard) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (const auto l = audio->LastStartLatency()) {
            afterSleep.push_back(double(l->count()) / 1000.0);
        }
    }
    if (!afterSleep.empty()) {
        report("call to first sample at the device, after the output slept", afterSleep);
    }

    // After a quiet spell the device is closed: the next sound opens it again first.
    std::vector<double> afterClose;
    for (int i = 0; i < std::min(plays / 20 + 1, 5); ++i) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (audio->DeviceOpen() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (audio->DeviceOpen()) {
            std::printf("the device stays open after a quiet spell\n");
            break;
        }
        audio->Play(beep, false);
        const auto heard = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (!audio->LastStartLatency() && std::chrono::steady_clock::now() < heard) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (const auto l = audio->LastStartLatency()) {
            afterClose.push_back(double(l->count()) / 1000.0);
        }
    }
    if (!afterClose.empty()) {
        report("call to first sample at the device, after it was closed", afterClose);
    }

    for (const int ms : {28, 340, 838}) {
        const ui::Wave w = Beep(22050, ms);
        const auto t0 = std::chrono::steady_clock::now();
        audio->Play(w, true);
        const double took =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        std::printf("sync sound of %u ms returned after %.1f ms\n", w.DurationMs(), took);
    }
    return 0;
}
