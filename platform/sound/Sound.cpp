/*
 * Parses WAVE data with SDL and passes named wave resources to the application's backend.
 * PlaySound parses the resource on each call and checks it before looking at the mute flag, so a
 * bad resource fails even when muted.
 */
#include "platform/sound/Sound.h"

#include "platform/files/Resources.h"
#include "platform/forms/Clock.h"
#include "platform/forms/TApplication.h"

#include <SDL.h>
#include <climits>

namespace ui {

namespace {

// Set once from the command line before the first window opens.
bool muted = false;

} // namespace

void SetMuted(bool on) {
    muted = on;
}

std::optional<Wave> ParseWave(std::span<const std::uint8_t> file) {
    if (file.empty() || file.size() > std::size_t(INT_MAX)) {
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), int(file.size()));
    if (!rw) {
        return std::nullopt;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw, also on failure, so no path here closes it.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        return std::nullopt;
    }
    Wave wave;
    wave.rate = spec.freq;
    wave.channels = spec.channels;
    // Formats other than these two become 0 bits and are refused below, after which the SDL buffer
    // still has to be freed.
    wave.bits = spec.format == AUDIO_U8 ? 8 : spec.format == AUDIO_S16LSB ? 16 : 0;
    const bool usable =
        wave.bits != 0 && wave.rate > 0 && (wave.channels == 1 || wave.channels == 2);
    if (usable) {
        wave.data.assign(buffer, buffer + length);
    }
    SDL_FreeWAV(buffer);
    return usable ? std::optional(std::move(wave)) : std::nullopt;
}

bool PlaySound(std::string_view resourceName, unsigned flags) {
    const std::optional<Wave> wave = ParseWave(FindResource(resourceName, ResourceType::Wave));
    if (!wave || !Application.HasBackend()) {
        return false;
    }
    // SND_SYNC is zero and cannot be tested for; SND_RESOURCE alone therefore plays synchronously.
    const bool sync = (flags & SND_ASYNC) == 0;
    if (muted) {
        if (sync) {
            Sleep(wave->DurationMs());
        }
        return true;
    }
    Application.GetBackend().PlaySound(resourceName, *wave, sync);
    return true;
}

} // namespace ui
