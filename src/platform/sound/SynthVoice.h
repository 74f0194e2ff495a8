#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Building blocks of the clip synthesiser: enveloped tones and filtered noise written into mono
// float buffers at 44100 Hz. Used by ClipSynth; not meant for game code.
namespace engine::synth {

/// A deterministic white-noise source (xorshift64*): the same seed gives the same samples on
/// every platform, unlike the standard distributions.
class Noise {
public:
    explicit Noise(std::uint64_t seed);
    /// Next sample, uniform in [-1, 1).
    float next();
    /// Next value, uniform in [0, 1).
    double uniform();

private:
    std::uint64_t state_;
};

/// One harmonic of a tone: frequency ratio to the fundamental and amplitude.
struct Partial {
    double ratio = 1.0;
    double gain = 1.0;
};

/// One note: a sum of sine partials under an attack / exponential decay / release envelope.
/// The envelope starts and ends at exactly zero, so a note never clicks.
struct Tone {
    double start = 0.0;         ///< seconds from the start of the buffer
    double length = 0.5;        ///< seconds, release included
    double frequency = 440.0;   ///< Hz at the start
    double endFrequency = 0.0;  ///< Hz reached after `glide` seconds (exponentially); 0 = none
    double glide = 0.0;         ///< seconds
    double vibratoDepth = 0.0;  ///< relative frequency swing, e.g. 0.05 for +-5 %
    double vibratoRate = 0.0;   ///< Hz
    double vibratoDecay = 1e9;  ///< seconds for the vibrato to fall by 1/e
    double attack = 0.005;      ///< seconds of smoothstep rise
    double decay = 1e9;         ///< seconds for the level to fall by 1/e after the attack
    double release = 0.02;      ///< seconds of smoothstep fall at the end of `length`
    double gain = 1.0;
    std::span<const Partial> partials;  ///< at most 8; empty: a plain sine
};

/// Filter response for noise.
enum class NoiseFilter { LowPass, BandPass };

/// A burst of filtered noise whose cutoff moves from `startHz` to `peakHz` during the attack and
/// on to `endHz` by the end, under the same envelope shape as a tone.
struct NoiseSweep {
    double start = 0.0;
    double length = 0.5;
    double startHz = 500.0;
    double peakHz = 2000.0;
    double endHz = 800.0;
    double resonance = 1.0;  ///< filter Q
    NoiseFilter filter = NoiseFilter::BandPass;
    int stages = 1;  ///< filters in series (1 to 4): more stages, a narrower, darker band
    double attack = 0.05;
    double decay = 1e9;
    double release = 0.1;
    double gain = 1.0;
};

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
double midiToHz(double note);

/// The level of a note's envelope, sample by sample: a smoothstep attack, an exponential
/// decay, and a smoothstep release over the last `release` seconds of `length`. It is zero at
/// the first sample and from `length` on. Incremental, because the music runs it for millions
/// of samples at start-up.
class Envelope {
public:
    Envelope(double length, double attack, double decay, double release);
    /// The level at the next sample (the first call gives the level at t = 0).
    double next();

private:
    std::size_t index_ = 0;
    std::size_t attackEnd_, releaseStart_, end_;
    double decayLevel_ = 1.0, decayStep_;
    double attackFrames_, releaseFrames_;
};

/// Whether the tone keeps one pitch (no glide, no vibrato): such a tone can be made sample by
/// sample with `SteadyTone`.
bool isSteady(const Tone& tone);

/// A steady tone made sample by sample, the same samples `renderTone` writes: for sounds made
/// while they play, which never hold a whole note. Its `start` is ignored.
class SteadyTone {
public:
    explicit SteadyTone(const Tone& tone);
    /// The next sample (the first call gives the first); zero past the end.
    float next();
    /// Length in frames.
    std::size_t frames() const { return frames_; }

private:
    // Rotating phasors: one complex multiply per partial and sample. The drift over a few
    // seconds is below 1e-10.
    struct Phasor {
        double re, im, stepRe, stepIm, gain;
    };
    std::array<Phasor, 8> phasors_{};
    std::size_t used_ = 0;
    Envelope envelope_;
    double gain_;
    std::size_t frames_;
};

/// A tone on its own, from its first sample (its `start` is ignored), gain included.
std::vector<float> renderTone(const Tone& tone);

/// Adds `sound` times `gain` into `out` from `start` seconds. With `wrap`, samples past the end
/// continue at the start (for seamless loops); without, they are dropped. `stride` and `offset`
/// address one channel of an interleaved buffer.
void mix(std::vector<float>& out, const std::vector<float>& sound, double start, float gain,
         bool wrap = false, int stride = 1, int offset = 0);

/// Mixes a tone into `out` at its `start`: `renderTone`, then `mix`.
void addTone(std::vector<float>& out, const Tone& tone, bool wrap = false, int stride = 1,
             int offset = 0);

/// Mixes a noise sweep into a mono buffer, drawing from `noise`.
void addNoiseSweep(std::vector<float>& out, const NoiseSweep& sweep, Noise& noise);

/// Scales the buffer so its largest magnitude is `peak` (a silent buffer is left alone).
void normalisePeak(std::vector<float>& samples, float peak);

/// Smooth fades over the first and last `seconds` of an interleaved buffer, so the clip
/// starts and ends at zero whatever its voices do.
void fadeEdges(std::vector<float>& samples, int channels, double seconds);

/// Number of frames for `seconds` at 44100 Hz, rounded to nearest.
std::size_t framesFor(double seconds);

}  // namespace engine::synth
