/*
 * Measures test signals: level, spectrum, pitch and timbre. Clips are first reduced to one vector
 * of samples, which the other functions take with an optional range. The spectral ones share a
 * Fourier transform that also reports its padded size, because turning a bin number into hertz
 * depends on it. Ranges that run past the end of the signal are cut short.
 */
#include "SignalAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace engine::test {
namespace {

// Radix-2 FFT, zero-padded to a power of two; returns magnitudes of bins [0, n/2).
std::vector<double> magnitudes(const std::vector<float>& x, std::size_t begin, std::size_t end,
                               std::size_t& n) {
    // The start must not lie beyond this clipped end, because the unsigned difference below would
    // wrap to a huge number.
    end = std::min(end, x.size());
    // Grows to the first power of two that holds the range: 1323 samples give 2048. The rest of
    // the buffer stays zero.
    n = 1;
    while (n < end - begin) n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = begin; i < end; ++i) a[i - begin] = x[i];
    // Puts the input in bit-reversed order, as the in-place passes below require. With n = 8,
    // index 1 (001) trades places with 4 (100). The i < j test swaps each pair once; a second swap
    // would undo the first.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass merges neighbouring half-blocks into blocks of twice the size, until one block
    // spans the buffer.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / len);
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
    // For real input the upper half of the spectrum mirrors the lower, so it is left out.
    std::vector<double> mag(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k) mag[k] = std::abs(a[k]);
    return mag;
}

}  // namespace

// A negative channel means the average of all channels: a stereo frame of 0.2 and 0.4 gives 0.3.
std::vector<float> channelSamples(const AudioClip& clip, int channel) {
    std::vector<float> out(clip.frameCount());
    for (std::size_t f = 0; f < out.size(); ++f) {
        if (channel >= 0) {
            out[f] = clip.sample(f, channel);
        } else {
            float sum = 0.0f;
            for (int c = 0; c < clip.channels(); ++c) sum += clip.sample(f, c);
            out[f] = sum / static_cast<float>(clip.channels());
        }
    }
    return out;
}

// An empty range gives 0.
float peak(const std::vector<float>& x, std::size_t begin, std::size_t end) {
    float p = 0.0f;
    for (std::size_t i = begin; i < std::min(end, x.size()); ++i) p = std::max(p, std::abs(x[i]));
    return p;
}

float rms(const std::vector<float>& x, std::size_t begin, std::size_t end) {
    end = std::min(end, x.size());
    // Summed in double, so that small squares aren't lost against a large running total in a long
    // clip.
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) sum += double(x[i]) * x[i];
    return end > begin ? static_cast<float>(std::sqrt(sum / double(end - begin))) : 0.0f;
}

// Averages bin numbers weighted by magnitude, then converts to hertz. Equal magnitudes in bins 10
// and 30 give bin 20, about 431 Hz for n = 2048. Bin 0 is skipped so that a constant offset has no
// say, and silence gives 0.
double spectralCentroid(const std::vector<float>& x, std::size_t begin, std::size_t end) {
    std::size_t n = 0;
    const auto mag = magnitudes(x, begin, end, n);
    double weighted = 0.0, total = 0.0;
    for (std::size_t k = 1; k < mag.size(); ++k) {
        weighted += mag[k] * k;
        total += mag[k];
    }
    return total > 0.0 ? weighted / total * AudioClip::kSampleRate / double(n) : 0.0;
}

double dominantFrequency(const std::vector<float>& x, std::size_t begin, std::size_t end,
                         double minHz) {
    std::size_t n = 0;
    const auto mag = magnitudes(x, begin, end, n);
    const double binHz = double(AudioClip::kSampleRate) / double(n);
    std::size_t best = 0;
    // Starts at the first bin above minHz: with n = 4096 bins are about 10.8 Hz wide, so 400 Hz
    // starts at bin 38. Bin 0 is the level to beat, so the result is 0 if no later bin is
    // stronger.
    for (std::size_t k = static_cast<std::size_t>(minHz / binHz) + 1; k < mag.size(); ++k) {
        if (mag[k] > mag[best]) best = k;
    }
    return double(best) * binHz;
}

std::vector<double> bandProfile(const std::vector<float>& x, int bands) {
    std::size_t n = 0;
    const auto mag = magnitudes(x, 0, x.size(), n);
    const double binHz = double(AudioClip::kSampleRate) / double(n);
    std::vector<double> energy(static_cast<std::size_t>(bands));
    const double lo = std::log(50.0), hi = std::log(16000.0);
    for (std::size_t k = 1; k < mag.size(); ++k) {
        const double hz = double(k) * binHz;
        // These bounds keep the band index below in range: 50 Hz maps to band 0, and anything
        // under 16000 Hz stays below the band count.
        if (hz < 50.0 || hz >= 16000.0) continue;
        // Bands are equally wide in pitch, not in hertz. With 8 bands, 800 Hz lies 0.48 of the way
        // up and falls in band 3.
        const auto band = static_cast<std::size_t>((std::log(hz) - lo) / (hi - lo) * bands);
        energy[band] += mag[k] * mag[k];
    }
    // Scaling to unit length removes loudness, so the dot product of two profiles compares shape
    // alone. A silent signal keeps all zeros.
    const double length = std::sqrt(dot(energy, energy));
    for (double& e : energy) e = length > 0.0 ? e / length : 0.0;
    return energy;
}

double dot(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) sum += a[i] * b[i];
    return sum;
}

std::size_t frames(double seconds) {
    // Rounds instead of truncating, so a product that lands just under a whole number doesn't lose
    // a frame.
    return static_cast<std::size_t>(std::lround(seconds * AudioClip::kSampleRate));
}

}  // namespace engine::test
