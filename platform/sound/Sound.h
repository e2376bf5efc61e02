#pragma once
// Plays WAVE resources (PCM, mono, 8 or 16 bits, any rate) through the backend.

#include "platform/forms/Backend.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ui {

constexpr unsigned SND_SYNC = 0x0000;
constexpr unsigned SND_ASYNC = 0x0001;
constexpr unsigned SND_RESOURCE = 0x00040004;

// Plays the named WAVE resource; without SND_ASYNC it returns when the sound has finished.
// A new sound cuts off the one still playing. False when the resource is missing or bad.
bool PlaySound(std::string_view resourceName, unsigned flags);

// Muted (the command line's --mute), no sound reaches the backend; a synchronous one still
// takes its length, so that the steps it paces keep their timing.
void SetMuted(bool muted);

// A RIFF/WAVE file with PCM data; nullopt when it is not one.
std::optional<Wave> ParseWave(std::span<const std::uint8_t> file);

} // namespace ui
