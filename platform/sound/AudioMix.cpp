/*
 * Turns PCM waves into mono floats and mixes the current sound with the ones it cut off. Start
 * makes a voice from a wave and moves an unfinished predecessor to the fade list; Render steps
 * each voice sample by sample and notes which sound has begun and finished. No lock is taken here,
 * so calls from different threads must be serialised by the caller.
 */
#include "platform/sound/AudioMix.h"

#include <algorithm>

namespace ui {

namespace {

// Channels are averaged and an incomplete last frame is dropped. Unsigned 8-bit samples centre on
// 128, so 192 becomes 0.5; other depths than 8 and 16 bits give no samples.
std::vector<float> ToFloatMono(const Wave& wave) {
    const int bytes = wave.bits / 8;
    const int channels = std::max(wave.channels, 1);
    if (bytes != 1 && bytes != 2) {
        return {};
    }
    const std::size_t frames = wave.data.size() / std::size_t(bytes * channels);
    std::vector<float> out(frames);
    const std::uint8_t* p = wave.data.data();
    for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c, p += bytes) {
            sum += bytes == 1 ? (float(p[0]) - 128.0f) / 128.0f
                              : float(std::int16_t(std::uint16_t(p[0] | (p[1] << 8)))) / 32768.0f;
        }
        out[i] = sum / float(channels);
    }
    return out;
}

} // namespace

AudioMix::AudioMix(int outputRate)
    : rate_(std::max(outputRate, 1)), fadeStep_(float(1.0 / (kFadeSeconds * rate_))) {}

// Needs a voice that is not Done, as samples[pos] is read unchecked. Position 2.25 yields three
// quarters of sample 2 plus a quarter of sample 3.
float AudioMix::Voice::Next() {
    // Linear interpolation between neighbouring source samples.
    const auto i = std::size_t(pos);
    const float frac = float(pos - double(i));
    const float a = samples[i];
    const float b = i + 1 < samples.size() ? samples[i + 1] : a;
    pos += step;
    return (a + (b - a) * frac) * gain;
}

std::uint64_t AudioMix::Start(const Wave& wave) {
    Voice voice;
    voice.samples = ToFloatMono(wave);
    // A 22050 Hz wave at 44100 Hz output advances half a sample per frame.
    voice.step = double(std::max(wave.rate, 1)) / double(rate_);
    voice.id = nextId_++;
    if (current_ && !current_->Done()) {
        // Rapid cuts can stack fades; past a few the oldest (and quietest) one goes.
        if (fading_.size() == kMaxFading) {
            fading_.erase(fading_.begin());
        }
        fading_.push_back(std::move(*current_));
    }
    current_ = std::move(voice);
    if (current_->samples.empty()) {
        // A wave without samples counts as begun and finished at once, since Render will not see
        // it.
        begun_ = finished_ = current_->id;
        current_.reset();
    }
    return nextId_ - 1;
}

void AudioMix::Render(float* out, std::size_t frames) {
    for (std::size_t n = 0; n < frames; ++n) {
        float sample = 0;
        for (Voice& v : fading_) {
            sample += v.Next();
            v.gain -= fadeStep_;
        }
        // Must follow each frame, so that the next one does not call Next on an exhausted voice.
        std::erase_if(fading_, [](const Voice& v) { return v.gain <= 0 || v.Done(); });
        if (current_) {
            begun_ = current_->id;
            sample += current_->Next();
            if (current_->Done()) {
                finished_ = current_->id;
                current_.reset();
            }
        }
        out[n] = std::clamp(sample, -1.0f, 1.0f);
    }
}

} // namespace ui
