#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

/// The output's safety: voices mix with headroom, then this gives the level back and rounds off
/// what would clip, so overlapping sounds never saturate the 16-bit output.
struct Limiter {
    /// Level at which each voice is mixed.
    static constexpr float kVoiceHeadroom = 0.5f;
    /// Gain applied to the mix before limiting (the inverse of the headroom).
    static constexpr float kMakeUpGain = 2.0f;
    /// Below this magnitude samples pass unchanged; above it they bend smoothly toward 1.
    static constexpr float kKnee = 0.7f;

    /// A sample in [-inf, inf] to (-1, 1): the identity up to the knee, monotonic, never 1.
    static float softLimit(float x);
    /// Applies the make-up gain and the soft limit to interleaved 16-bit samples in place.
    static void process(std::int16_t* samples, std::size_t count);
};

}  // namespace engine
