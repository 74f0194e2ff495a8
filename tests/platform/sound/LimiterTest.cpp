// The output limiter: sounds that overlap never clip, a sound alone keeps its level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sound/ClipSynth.h"
#include "platform/sound/Limiter.h"

namespace engine::test {
namespace {

TEST(Limiter, PassesQuietSamplesAndBendsLoudOnesBelowFullScale) {
    EXPECT_FLOAT_EQ(Limiter::softLimit(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Limiter::softLimit(-Limiter::kKnee), -Limiter::kKnee);
    float previous = 0;
    for (float x = 0.0f; x < 8.0f; x += 0.01f) {
        const float y = Limiter::softLimit(x);
        EXPECT_LT(y, 1.0f) << x;
        EXPECT_GE(y, previous) << x;
        EXPECT_FLOAT_EQ(Limiter::softLimit(-x), -y);
        previous = y;
    }
}

TEST(Limiter, TheGameSoundsTogetherNeverSaturateTheOutput) {
    // The worst case the game makes: coin and point at once over the music, each mixed with
    // the voices' headroom as the mixer does, summed and clamped to 16 bits like the mixer.
    const ClipSynth synth;
    const ClipSet clips = synth.makeAll();
    const AudioClip* voices[] = {clips.coin.get(), clips.point.get(), clips.miss.get()};
    std::vector<float> mix(44100, 0.0f);
    for (const AudioClip* clip : voices)
        for (std::size_t i = 0; i < mix.size() && i < clip->frameCount(); ++i)
            mix[i] += clip->sample(i, 0) * Limiter::kVoiceHeadroom;
    std::vector<std::int16_t> out(mix.size());
    int clippedBefore = 0;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const float s = std::clamp(mix[i] * 32768.0f, -32768.0f, 32767.0f);
        out[i] = std::int16_t(s);
        if (std::fabs(mix[i] * Limiter::kMakeUpGain) >= 1.0f) ++clippedBefore;
    }
    ASSERT_GT(clippedBefore, 0) << "the case must be loud enough to clip without the limiter";
    Limiter::process(out.data(), out.size());
    for (std::int16_t s : out) {
        ASSERT_LT(s, 32767);
        ASSERT_GT(s, -32767);
    }
}

}  // namespace
}  // namespace engine::test
