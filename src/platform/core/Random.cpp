/*
 * Turns 64-bit draws of one shared engine into whole numbers, fractions and colours. A call to
 * range advances the sequence by one draw, except for an empty whole-number range, which takes
 * none.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Written out rather than std::uniform_int_distribution so that runs agree across libraries.
    const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
    // Summed in 64 bits: an offset past INT_MAX is legitimate when minInclusive is negative.
    return static_cast<int>(std::int64_t(minInclusive) + std::int64_t(engine_() % span));
}

float Random::range(float min, float max) {
    // The top 53 bits, as many as a double holds exactly, give a unit in [0, 1); narrowing to
    // float can still round up to max.
    const double unit = double(engine_() >> 11) * (1.0 / 9007199254740992.0);
    return static_cast<float>(min + (max - min) * unit);
}

Color Random::colorHSV(float hueMin, float hueMax, float satMin, float satMax, float valMin,
                       float valMax) {
    // Separate statements fix the draw order, which function arguments would leave unspecified.
    const float h = range(hueMin, hueMax);
    const float s = range(satMin, satMax);
    const float v = range(valMin, valMax);
    return hsvToRgb(h, s, v);
}

Color hsvToRgb(float h, float s, float v) {
    // Hue wraps: 1.25 becomes 0.25. With s = v = 1, hue 0.5 gives hp 3 and x 1, hence cyan.
    h = h - std::floor(h);
    const float c = v * s;
    const float hp = h * 6.0f;
    const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    Vec3 rgb;
    if (hp < 1)
        rgb = {c, x, 0};
    else if (hp < 2)
        rgb = {x, c, 0};
    else if (hp < 3)
        rgb = {0, c, x};
    else if (hp < 4)
        rgb = {0, x, c};
    else if (hp < 5)
        rgb = {x, 0, c};
    else
        rgb = {c, 0, x};
    const float m = v - c;
    return {rgb.x + m, rgb.y + m, rgb.z + m, 1.0f};
}

}  // namespace engine
