/*
 * Turns a clip into the interleaved 16-bit samples a device plays, taking 16-bit input through
 * integers and rounding float input to 16 bits before any channel mixing.
 */
#include "platform/sound/PcmConvert.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

std::int16_t floatToInt16(float sample) {
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    // The scale is symmetric: -1.0 gives -32767 and 1.0 gives 32767, so the product always fits.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

std::vector<std::int16_t> toInt16Interleaved(const AudioClip& clip, int outChannels) {
    assert(outChannels == 1 || outChannels == 2);
    const std::size_t frames = clip.frameCount();
    std::vector<std::int16_t> out(frames * static_cast<std::size_t>(outChannels));
    const bool sameLayout = clip.channels() == outChannels;
    const auto int16 = clip.int16Samples();
    if (sameLayout && !int16.empty()) {
        std::copy(int16.begin(), int16.end(), out.begin());
        return out;
    }
    const std::size_t inChannels = static_cast<std::size_t>(clip.channels());
    // Int16 input stays in integers so that a copy to stereo is exact.
    auto at = [&](std::size_t f, std::size_t c) -> int {
        if (!int16.empty()) return int16[f * inChannels + c];
        return floatToInt16(clip.sample(f, static_cast<int>(c)));
    };
    for (std::size_t f = 0; f < frames; ++f) {
        const int left = at(f, 0);
        // Mono input repeats its one channel, which also leaves a mono result unchanged by the
        // averaging below.
        const int right = inChannels == 2 ? at(f, 1) : left;
        if (outChannels == 1) {
            // The sum is an int, so two full-scale samples cannot overflow; halving truncates
            // toward zero, so 3 and -6 give -1.
            out[f] = static_cast<std::int16_t>((left + right) / 2);
        } else {
            out[2 * f] = static_cast<std::int16_t>(left);
            out[2 * f + 1] = static_cast<std::int16_t>(right);
        }
    }
    return out;
}

}  // namespace engine
