#pragma once
#include <cstdint>
#include <vector>

#include "platform/sound/AudioClip.h"

namespace engine {

/// Converts a clip to interleaved signed 16-bit samples with `outChannels` (1 or 2) channels:
/// mono is copied to both sides, stereo is averaged down to mono, floats are clamped to [-1, 1]
/// and scaled by 32767. The result is a new buffer the caller owns.
std::vector<std::int16_t> toInt16Interleaved(const AudioClip& clip, int outChannels);

/// Converts one float sample to 16 bits (clamped, rounded to nearest).
std::int16_t floatToInt16(float sample);

}  // namespace engine
