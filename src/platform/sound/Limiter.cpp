#include "platform/sound/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Limiter::softLimit(float x) {
    const float a = std::fabs(x);
    if (!(a > kKnee)) return x;
    const float over = (a - kKnee) / (1.0f - kKnee);
    // Far above the knee tanh rounds to 1 in floats: stay a hair under full scale.
    const float bent = std::min(kKnee + (1.0f - kKnee) * std::tanh(over), 0.99999f);
    return std::copysign(bent, x);
}

void Limiter::process(std::int16_t* samples, std::size_t count) {
    // One step under full scale, so a limited peak never reads as a clipped sample.
    constexpr float kFullScale = 32766.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float x = float(samples[i]) / 32768.0f * kMakeUpGain;
        samples[i] = static_cast<std::int16_t>(std::lround(softLimit(x) * kFullScale));
    }
}

}  // namespace engine
