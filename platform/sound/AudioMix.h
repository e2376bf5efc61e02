#pragma once
// The sound mixer without any device: one current sound, resampled to the output rate, and
// the sound it cut off fading out over a few milliseconds so the cut does not click. The
// audio device's callback renders from it; tests render from it directly.

#include "platform/forms/Backend.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ui {

class AudioMix {
public:
    explicit AudioMix(int outputRate);

    // Starts a sound, cutting off the current one; returns its number (counting from 1).
    std::uint64_t Start(const Wave& wave);
    // Mono float samples; silence when nothing plays.
    void Render(float* out, std::size_t frames);

    // A sound is playing or fading out; otherwise Render gives only silence.
    bool Playing() const { return current_.has_value() || !fading_.empty(); }
    // The last sound that has been rendered to its end (0: none yet).
    std::uint64_t Finished() const { return finished_; }
    // The last sound of which at least one sample has been rendered (0: none yet).
    std::uint64_t Begun() const { return begun_; }
    int OutputRate() const { return rate_; }

    // Length of the fade that ends a cut-off sound.
    static constexpr double kFadeSeconds = 0.005;

private:
    struct Voice {
        std::vector<float> samples;
        double pos = 0;
        double step = 1;
        float gain = 1;
        std::uint64_t id = 0;
        float Next();
        bool Done() const { return pos >= double(samples.size()); }
    };
    int rate_;
    float fadeStep_;
    std::optional<Voice> current_;
    static constexpr std::size_t kMaxFading = 4;
    std::vector<Voice> fading_;
    std::uint64_t nextId_ = 1;
    std::uint64_t finished_ = 0;
    std::uint64_t begun_ = 0;
};

} // namespace ui
