#pragma once
#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace engine {

/// The engine's seedable chance: the same seed gives the same sequence on the same build.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }

    /// Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    /// Number in [min, max].
    float range(float min, float max);
    /// Colour from hue, saturation and value each uniform in its range (0..1), alpha 1.
    Color colorHSV(float hueMin, float hueMax, float satMin, float satMax, float valMin,
                   float valMax);

private:
    std::mt19937_64 engine_;
};

/// RGB colour (alpha 1) of a hue, saturation and value in 0..1.
Color hsvToRgb(float h, float s, float v);

}  // namespace engine
