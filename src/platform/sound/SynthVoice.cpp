/*
 * Synthesises sound effects and music as float samples: tones built from sine partials, and noise
 * swept through a resonant filter, both shaped by an envelope. A tone is rendered into its own
 * buffer and then mixed into the output at its start time, while a noise sweep is added to the
 * output directly. Steady tones take a cheaper path than those with a glide or vibrato. Results
 * accumulate in the caller's buffer without limiting, so peak scaling and edge fades belong after
 * everything has been added. Noise carries its state from call to call, so the order of sweeps
 * sharing one generator affects the result.
 */
#include "platform/sound/SynthVoice.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "platform/sound/AudioClip.h"

namespace engine::synth {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr Partial kSine[] = {{1.0, 1.0}};

// Interpolated sine table for tones whose pitch moves (steady ones use phasors): much cheaper
// than std::sin, and its error (below 1e-6) is far under 16-bit resolution.
class SineTable {
public:
    SineTable() {
        // The extra entry at kSize lets at() read values_[i + 1] for the last interval without
        // wrapping the index.
        for (int i = 0; i <= kSize; ++i) values_[i] = std::sin(kTwoPi * i / kSize);
    }
    // `cycles` may be any non-negative value; only its fractional part matters. Truncation
    // instead of std::floor: it is the inner loop of every tone, and floor is a library call.
    double at(double cycles) const {
        // For example, 2.25 cycles leaves 0.25, which lands on entry 1024, the top of the sine.
        const double x = (cycles - static_cast<double>(static_cast<std::int64_t>(cycles))) * kSize;
        const int i = static_cast<int>(x);
        const double frac = x - i;
        return values_[i] + frac * (values_[i + 1] - values_[i]);
    }

private:
    static constexpr int kSize = 4096;
    std::array<double, kSize + 1> values_{};
};

const SineTable& sineTable() {
    static const SineTable table;  // immutable once built
    return table;
}

// Topology-preserving state-variable filter: stays stable while its cutoff moves every sample.
class StateVariableFilter {
public:
    void set(double cutoffHz, double q) {
        // The cap keeps the tangent's argument short of a quarter turn, where it would grow
        // without bound. Only coefficients are set here; the filter's memory in ic1_ and ic2_
        // carries on, so the cutoff can move between samples. q must not be zero.
        const double g = std::tan(std::numbers::pi * std::min(cutoffHz, 0.45 * kRate) / kRate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // Returns {low, band}.
    std::pair<double, double> process(double v0) {
        const double v3 = v0 - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        // Both integrator states are advanced after v1 and v2 are computed, as those need the
        // previous values.
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1};
    }

private:
    double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// 0 at x = 0 rising to 1 at x = 1 with zero slope at both ends (smoothstep): as click-free as a
// raised cosine, and cheap enough for the long pads' attacks and releases.
double smoothRamp(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

}  // namespace

// A zero state would stay zero through every shift and xor, so seed 0 is swapped for a non-zero
// constant. Equal seeds give equal sequences.
Noise::Noise(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

double Noise::uniform() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, giving a
    // value in [0, 1).
    return static_cast<double>(r >> 11) * (1.0 / 9007199254740992.0);
}

float Noise::next() { return static_cast<float>(2.0 * uniform() - 1.0); }

// Equal temperament with note 69 at 440 Hz: note 81 is twelve semitones up and gives 880 Hz.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

std::size_t framesFor(double seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kRate));
}

// Times become frame counts here. decay is a time constant: after that many seconds the level has
// fallen to about 37%. A release longer than the whole sound starts at frame 0, and the lower
// bounds keep zero times from dividing by zero.
Envelope::Envelope(double length, double attack, double decay, double release)
    : attackEnd_(framesFor(attack)),
      releaseStart_(framesFor(std::max(0.0, length - release))),
      end_(framesFor(length)),
      decayStep_(std::exp(-1.0 / (std::max(decay, 1e-6) * kRate))),
      attackFrames_(std::max(1.0, attack * kRate)),
      releaseFrames_(std::max(1.0, release * kRate)) {}

// Each call advances one frame, so an envelope serves one sound, called once per sample. Frame 0
// is silent even with no attack, and calls past the end keep returning 0.
double Envelope::next() {
    const std::size_t i = index_++;
    if (i == 0 || i >= end_) return 0.0;
    double level;
    if (i < attackEnd_) {
        level = smoothRamp(static_cast<double>(i) / attackFrames_);
    } else {
        // The decay begins only once the attack is over, since decayLevel_ is untouched until
        // then.
        level = decayLevel_;
        decayLevel_ *= decayStep_;
    }
    // The release multiplies the current level instead of replacing it, so it joins on without a
    // jump even if the attack or decay is still running.
    if (i > releaseStart_) level *= smoothRamp(static_cast<double>(end_ - i) / releaseFrames_);
    return level;
}

bool isSteady(const Tone& tone) {
    return !(tone.endFrequency > 0.0 && tone.glide > 0.0) && tone.vibratoDepth <= 0.0;
}

SteadyTone::SteadyTone(const Tone& tone)
    : envelope_(tone.length, tone.attack, tone.decay, tone.release),
      gain_(tone.gain),
      frames_(framesFor(tone.length)) {
    assert(isSteady(tone));
    const std::span<const Partial> partials =
        tone.partials.empty() ? std::span<const Partial>(kSine) : tone.partials;
    assert(partials.size() <= phasors_.size());
    for (const Partial& p : partials) {
        // Partials above Nyquist would alias into harsh low tones.
        if (tone.frequency * p.ratio >= 0.45 * kRate) continue;
        const double w = kTwoPi * tone.frequency * p.ratio / kRate;
        // Each partial is a unit vector turned by a fixed angle per frame, starting at angle 0 so
        // its sine starts at 0. At 44100 Hz, a 441 Hz partial turns a hundredth of a circle per
        // frame.
        phasors_[used_++] = {1.0, 0.0, std::cos(w), std::sin(w), p.gain};
    }
}

float SteadyTone::next() {
    double value = 0.0;
    for (std::size_t k = 0; k < used_; ++k) {
        Phasor& ph = phasors_[k];
        value += ph.gain * ph.im;
        // The new real part waits in a local because the line for ph.im still needs the old one.
        const double re = ph.re * ph.stepRe - ph.im * ph.stepIm;
        ph.im = ph.im * ph.stepRe + ph.re * ph.stepIm;
        ph.re = re;
    }
    return static_cast<float>(gain_ * envelope_.next() * value);
}

std::vector<float> renderTone(const Tone& tone) {
    const std::span<const Partial> partials =
        tone.partials.empty() ? std::span<const Partial>(kSine) : tone.partials;
    const std::size_t count = framesFor(tone.length);
    std::vector<float> out(count);
    Envelope envelope(tone.length, tone.attack, tone.decay, tone.release);
    auto write = [&](std::size_t i, double value) {
        out[i] = static_cast<float>(tone.gain * envelope.next() * value);
    };
    // Partials above Nyquist would alias into harsh low tones.
    auto audible = [](double hz) { return hz < 0.45 * kRate; };

    const bool glides = tone.endFrequency > 0.0 && tone.glide > 0.0;
    if (isSteady(tone)) {
        // The music's long pads are mostly this.
        SteadyTone voice(tone);
        for (float& sample : out) sample = voice.next();
        return out;
    }

    // A moving pitch: each partial keeps its own phase, since wrapping one shared phase would
    // jump every partial whose ratio is not a whole number.
    const SineTable& sine = sineTable();
    std::array<double, 8> phases{};  // in cycles
    assert(partials.size() <= phases.size());
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double freq = tone.frequency;
        if (glides) {
            // The glide is even in pitch, not in hertz: from 200 to 800 Hz the midpoint is 400 Hz.
            // Capping the exponent at 1 holds the end frequency once the glide time is over.
            freq *= std::pow(tone.endFrequency / tone.frequency, std::min(t / tone.glide, 1.0));
        }
        if (tone.vibratoDepth > 0.0) {
            freq *= 1.0 + tone.vibratoDepth * std::exp(-t / tone.vibratoDecay) *
                              std::sin(kTwoPi * tone.vibratoRate * t);
        }
        double value = 0.0;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            const double hz = freq * partials[k].ratio;
            if (audible(hz)) value += partials[k].gain * sine.at(phases[k]);
            // The phase advances even while the partial is too high to be heard, so it is in step
            // if the pitch falls back into range.
            phases[k] += hz / kRate;
            if (phases[k] >= 1.0) phases[k] -= 1.0;  // the step is below one cycle
        }
        write(i, value);
    }
    return out;
}

// Adds a one-channel sound to one channel of an interleaved buffer; stride is the channel count
// and offset the channel. With wrap, a tail past the end continues at the beginning, as a seamless
// loop needs: in 100 frames, a sound starting at 95 puts its sample 10 in frame 5. Without wrap
// the tail is cut.
void mix(std::vector<float>& out, const std::vector<float>& sound, double start, float gain,
         bool wrap, int stride, int offset) {
    const std::size_t frames = out.size() / static_cast<std::size_t>(stride);
    if (frames == 0) return;
    const std::size_t first = framesFor(start);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        std::size_t frame = first + i;
        if (frame >= frames) {
            if (!wrap) break;
            frame %= frames;
        }
        out[frame * static_cast<std::size_t>(stride) + static_cast<std::size_t>(offset)] +=
            gain * sound[i];
    }
}

void addTone(std::vector<float>& out, const Tone& tone, bool wrap, int stride, int offset) {
    // The gain is 1 because renderTone has already applied the tone's own.
    mix(out, renderTone(tone), tone.start, 1.0f, wrap, stride, offset);
}

void addNoiseSweep(std::vector<float>& out, const NoiseSweep& sweep, Noise& noise) {
    const std::size_t first = framesFor(sweep.start);
    const std::size_t count = framesFor(sweep.length);
    // The upper limit matches the size of the filters array below.
    const int stages = std::clamp(sweep.stages, 1, 4);
    StateVariableFilter filters[4];
    Envelope envelope(sweep.length, sweep.attack, sweep.decay, sweep.release);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double cutoff;
        // With no attack this branch is never taken, which also avoids dividing by zero. Both
        // sweeps are exponential, so startHz and peakHz must not be zero.
        if (t < sweep.attack) {
            cutoff = sweep.startHz * std::pow(sweep.peakHz / sweep.startHz, t / sweep.attack);
        } else {
            const double x = (t - sweep.attack) / std::max(sweep.length - sweep.attack, 1e-6);
            cutoff = sweep.peakHz * std::pow(sweep.endHz / sweep.peakHz, std::min(x, 1.0));
        }
        double value = noise.next();
        // The stages run in series, each filtering the previous one's output with the same cutoff,
        // so more stages cut more steeply.
        for (int k = 0; k < stages; ++k) {
            filters[k].set(cutoff, sweep.resonance);
            const auto [low, band] = filters[k].process(value);
            value = sweep.filter == NoiseFilter::LowPass ? low : band;
        }
        const double level = sweep.gain * envelope.next();
        out[first + i] += static_cast<float>(level * value);
    }
}

void normalisePeak(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::abs(s));
    // A silent or empty buffer has no peak to scale from and is left as it is.
    if (largest <= 0.0f) return;
    const float scale = peak / largest;
    for (float& s : samples) s *= scale;
}

void fadeEdges(std::vector<float>& samples, int channels, double seconds) {
    const std::size_t stride = static_cast<std::size_t>(channels);
    const std::size_t frames = samples.size() / stride;
    // Limiting the fade to half the length keeps the two ends from overlapping in a short sound.
    const std::size_t fade = std::min(framesFor(seconds), frames / 2);
    for (std::size_t i = 0; i < fade; ++i) {
        // The gain is 0 at i = 0, so the first and last frames become exactly silent.
        const float g = static_cast<float>(smoothRamp(static_cast<double>(i) / fade));
        for (std::size_t c = 0; c < stride; ++c) {
            samples[i * stride + c] *= g;
            samples[(frames - 1 - i) * stride + c] *= g;
        }
    }
}

}  // namespace engine::synth
