/*
 * Renders a recipe into mono samples. Synthesise mixes the voices into one buffer, directly or
 * through RenderScatter for showers, then applies the reverb, scales to the wanted peak and fades
 * the end. One random generator runs through all voices in recipe order, so the same recipe, rate
 * and length repeat the same draws, while adding a voice or key changes what later voices get.
 * Filters and envelopes are worked out sample by sample inside RenderVoice.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// splitmix64: tiny and identical on every platform, unlike the standard distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    // Keeps the top 53 bits and divides by 2^53, which a double holds exactly, so the result is at
    // least 0 and below 1.
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Draws even when lo equals hi, so widening a fixed value into a range does not shift the
    // draws after it.
    double between(Range r) { return r.lo + (r.hi - r.lo) * uniform(); }

private:
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t state_;
};

// Second-order filter. set replaces just the coefficients and keeps the sample history, so a
// cutoff can move during a voice without restarting the filter. Before the first set it passes its
// input unchanged.
class Biquad {
public:
    enum class Mode { Low, High, Band };
    void set(Mode mode, double cutoff, double q, int rate) {
        // Keeps the cutoff below half the sample rate: at 44100 the top is 19845 Hz. clamp needs
        // its upper limit to be no lower than 10, so rate must be at least 23.
        cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
        const double w = kTwoPi * cutoff / rate;
        const double alpha = std::sin(w) / (2 * std::max(q, 0.1));
        const double c = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (mode) {
        case Mode::Low:
            b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
            break;
        case Mode::High:
            b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
            break;
        case Mode::Band:
            b0 = alpha, b1 = 0, b2 = -alpha;
            break;
        }
        const double a0 = 1 + alpha;
        // Dividing by a0 here saves run a division per sample.
        b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
        a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
    }
    double run(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older values must be shifted first, or x2_ and y2_ would receive the new sample.
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

using Values = std::map<std::string, double>;

double Get(const Values& v, const char* key, double fallback) {
    const auto it = v.find(key);
    return it == v.end() ? fallback : it->second;
}

// A cutoff that glides exponentially from key to key2 over the voice.
struct Sweep {
    double from = 0;
    double to = 0;
    // Equal steps of t give equal ratios: from 2000 to 500, the middle is 1000. Both ends must be
    // positive, which SweepOf ensures.
    double at(double t) const { return from * std::pow(to / from, std::clamp(t, 0.0, 1.0)); }
};

// No sweep means the filter is left out. A missing or non-positive second key holds the cutoff at
// the first.
std::optional<Sweep> SweepOf(const Values& v, const char* key, const char* key2) {
    const double from = Get(v, key, 0);
    if (from <= 0) {
        return std::nullopt;
    }
    const double to = Get(v, key2, from);
    return Sweep{from, to > 0 ? to : from};
}

// Adds one voice to out, so overlapping voices sum. gainScale comes on top of the voice's own
// gain; RenderScatter uses it for the shape of the shower.
void RenderVoice(std::vector<double>& out, const std::string& kind, const std::string& wave,
                 const Values& v, double gainScale, int rate, Rng& rng) {
    const double start = Get(v, "at", 0);
    const double len = Get(v, "len", 0);
    const double gain = Get(v, "gain", 1) * gainScale;
    const double attack = Get(v, "attack", 0);
    const double decay = Get(v, "decay", 0);
    const double release = Get(v, "release", 0);
    const double drive = Get(v, "drive", 0);
    const double am = Get(v, "am", 0);
    // Giving am without amdepth means full depth.
    const double amDepth = Get(v, "amdepth", am > 0 ? 1 : 0);
    const double f = Get(v, "f", 440);
    const double f2 = Get(v, "f2", f);
    const double vib = Get(v, "vib", 0);
    const double vibDepth = Get(v, "vibdepth", 0);
    const double q = Get(v, "q", 0.707);
    const auto lp = SweepOf(v, "lp", "lp2");
    const auto hp = SweepOf(v, "hp", "hp2");
    const auto bp = SweepOf(v, "bp", "bp2");
    Biquad low, high, band;

    // A negative start counts as 0. Samples past the end of out are dropped by the loop condition.
    const auto first = std::size_t(std::max(0.0, start * rate));
    const auto count = std::size_t(std::max(0.0, len * rate));
    // Drawn for noise too, though only tones use it, so both kinds take one draw here.
    double phase = rng.uniform();
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double progress = len > 0 ? t / len : 0;
        // Coefficients cost sines and powers, so they are renewed once per 16 samples. i = 0 is
        // included, so the first sample already meets a configured filter.
        if (i % 16 == 0) {
            if (lp) {
                low.set(Biquad::Mode::Low, lp->at(progress), q, rate);
            }
            if (hp) {
                high.set(Biquad::Mode::High, hp->at(progress), q, rate);
            }
            if (bp) {
                band.set(Biquad::Mode::Band, bp->at(progress), q, rate);
            }
        }
        double x = 0;
        if (kind == "noise") {
            x = 2 * rng.uniform() - 1;
        } else {
            // Glides by ratio like Sweep: 440 to 220 passes about 311 halfway. f must not be 0.
            double freq = f * std::pow(f2 / f, progress);
            if (vib > 0) {
                freq *= 1 + vibDepth * std::sin(kTwoPi * vib * t);
            }
            // Adding up the phase keeps the wave continuous while the frequency changes; computing
            // it from t times freq would make it jump.
            phase += freq / rate;
            phase -= std::floor(phase);
            if (wave == "square") {
                x = phase < 0.5 ? 1 : -1;
            } else if (wave == "saw") {
                x = 2 * phase - 1;
            } else if (wave == "tri") {
                x = 4 * std::abs(phase - 0.5) - 1;
            } else {
                x = std::sin(kTwoPi * phase);
            }
        }
        if (lp) {
            x = low.run(x);
        }
        if (hp) {
            x = high.run(x);
        }
        if (bp) {
            x = band.run(x);
        }
        // Linear rise to 1 over attack, then exponential decay counted from its end: one decay
        // time later the level is about 0.37.
        double env = attack > 0 && t < attack ? t / attack : 1;
        if (decay > 0) {
            env *= std::exp(-std::max(0.0, t - attack) / decay);
        }
        if (release > 0 && len - t < release) {
            env *= std::max(0.0, (len - t) / release);
        }
        if (am > 0) {
            // Starts at full level and dips to 1 - amDepth in the middle of each tremolo period.
            env *= 1 - amDepth * (0.5 - 0.5 * std::cos(kTwoPi * am * t));
        }
        x *= env;
        if (drive > 0) {
            // Dividing by tanh(drive) maps an input of 1 back to 1. It follows the envelope, so
            // loud parts are bent more than the tail, and gain comes afterwards so it does not
            // alter the distortion.
            x = std::tanh(drive * x) / std::tanh(drive);
        }
        out[first + i] += gain * x;
    }
}

Values Resolve(const VoiceSpec& spec, Rng& rng) {
    Values values;
    for (const auto& [key, range] : spec.values) {
        values[key] = rng.between(range);
    }
    return values;
}

// The first Resolve fixes the shower's own values; each event then resolves the whole spec again
// for its own sound, and its drawn "at" is overwritten by its place in the shower.
void RenderScatter(std::vector<double>& out, const VoiceSpec& spec, int rate, Rng& rng) {
    const Values shower = Resolve(spec, rng);
    const int count = int(Get(shower, "count", 10));
    const double at = Get(shower, "at", 0);
    const double span = Get(shower, "span", 1);
    const double rise = Get(shower, "rise", 0);
    const double fall = Get(shower, "fall", 0);
    for (int n = 0; n < count; ++n) {
        // Place in the shower from 0 to 1. density scales the loudness of an event, not how many
        // there are: with rise=0.2, u=0.1 gives half gain.
        const double u = rng.uniform();
        // The shower swells in over its first part and thins out over its last.
        double density = 1;
        if (rise > 0 && u < rise) {
            density = u / rise;
        }
        if (fall > 0 && u > 1 - fall) {
            density = std::min(density, (1 - u) / fall);
        }
        Values event = Resolve(spec, rng);
        event["at"] = at + span * u;
        RenderVoice(out, spec.voice, spec.wave, event, density, rate, rng);
    }
}

// Schroeder reverb: four damped combs in parallel, two allpasses in series.
void Reverberate(std::vector<double>& samples, const ReverbSpec& r, int rate) {
    if (r.time <= 0 || r.mix <= 0) {
        return;
    }
    const double combMs[] = {29.7, 37.1, 41.1, 43.7};
    std::vector<double> wet(samples.size(), 0.0);
    for (double ms : combMs) {
        // At least one sample, since delay is the divisor in i % delay.
        const auto delay = std::max<std::size_t>(1, std::size_t(ms * r.size * rate / 1000));
        // Chosen so that an undamped echo has fallen to a thousandth (60 dB) after r.time seconds:
        // 37.1 ms at size 1 and time 1.2 gives about 0.81.
        const double feedback = std::pow(10.0, -3.0 * (ms * r.size / 1000) / r.time);
        std::vector<double> line(delay, 0.0);
        double damped = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double y = line[i % delay];
            // A one-pole low-pass inside the loop, so high tones die sooner. With damp 0 the echo
            // passes unchanged; at 1 nothing would be fed back.
            damped = y * (1 - r.damp) + damped * r.damp;
            line[i % delay] = samples[i] + damped * feedback;
            wet[i] += y / 4;
        }
    }
    for (double ms : {5.0, 1.7}) {
        const auto delay = std::max<std::size_t>(1, std::size_t(ms * rate / 1000));
        std::vector<double> line(delay, 0.0);
        for (std::size_t i = 0; i < wet.size(); ++i) {
            const double d = line[i % delay];
            const double x = wet[i];
            // The line is written before the output is formed, because the next statement needs
            // the new value. d holds the old one.
            line[i % delay] = x + 0.7 * d;
            wet[i] = d - 0.7 * line[i % delay];
        }
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The reverb is added to the dry sound, and its tail stops at the end of the buffer.
        samples[i] += r.mix * wet[i];
    }
}

} // namespace

std::vector<double> Synthesise(const Recipe& recipe, int rate, std::size_t samples) {
    std::vector<double> out(samples, 0.0);
    Rng rng(recipe.seed);
    for (const VoiceSpec& spec : recipe.voices) {
        if (spec.kind == "scatter") {
            RenderScatter(out, spec, rate, rng);
        } else {
            RenderVoice(out, spec.kind, spec.wave, Resolve(spec, rng), 1, rate, rng);
        }
    }
    if (recipe.reverb) {
        Reverberate(out, *recipe.reverb, rate);
    }
    double peak = 0;
    for (double s : out) {
        peak = std::max(peak, std::abs(s));
    }
    // A silent buffer is left alone, as there is nothing to divide by. Otherwise a measured peak
    // of 1.8 with a target of 0.9 halves all samples.
    if (peak > 0) {
        for (double& s : out) {
            s *= recipe.peak / peak;
        }
    }
    // The last sample gets factor 0 and the factors grow going backwards: 0.005 s at 44100 covers
    // 220 samples, the earliest at 219/220. A peak inside this stretch ends below recipe.peak,
    // because the fade follows the scaling.
    const auto fade = std::min(out.size(), std::size_t(recipe.fade * rate));
    for (std::size_t i = 0; i < fade; ++i) {
        out[out.size() - 1 - i] *= double(i) / double(fade);
    }
    return out;
}

} // namespace assets
