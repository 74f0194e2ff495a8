#pragma once
#include <cstddef>
#include <vector>

#include "platform/sound/AudioClip.h"

// Measurements on clips, for tests.
namespace engine::test {

/// One channel of a clip (or the mean of both with channel -1) as floats.
std::vector<float> channelSamples(const AudioClip& clip, int channel = -1);

float peak(const std::vector<float>& x, std::size_t begin = 0, std::size_t end = ~std::size_t{0});
float rms(const std::vector<float>& x, std::size_t begin = 0, std::size_t end = ~std::size_t{0});

/// Magnitude-weighted mean frequency in Hz of x[begin, end).
double spectralCentroid(const std::vector<float>& x, std::size_t begin = 0,
                        std::size_t end = ~std::size_t{0});

/// Frequency in Hz of the strongest spectral bin of x[begin, end), above `minHz`.
double dominantFrequency(const std::vector<float>& x, std::size_t begin, std::size_t end,
                         double minHz = 50.0);

/// Energy in `bands` logarithmic bands from 50 Hz to 16 kHz, scaled to unit length: a coarse
/// timbre fingerprint. Two fingerprints' dot product is their cosine similarity.
std::vector<double> bandProfile(const std::vector<float>& x, int bands = 24);
double dot(const std::vector<double>& a, const std::vector<double>& b);

/// Number of frames in `seconds`.
std::size_t frames(double seconds);

}  // namespace engine::test
