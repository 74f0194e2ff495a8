/*
 * Exercises sound clips and their conversion to interleaved 16-bit PCM. A clip is built from float
 * samples, from 16-bit samples or from a maker function that runs later, and the factories answer
 * a malformed request with null, which is how the tests see a rejection. The deferred cases follow
 * the maker's result into the clip: a misfit becomes silence, and a good buffer is either taken
 * over or copied. The conversion cases then pin exact output values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/sound/AudioClip.h"
#include "platform/sound/PcmConvert.h"

namespace engine::test {
namespace {

TEST(AudioClip, KnowsItsLayoutAndLength) {
    // 44100 interleaved floats make 22050 stereo frames, which last 0.5 s at 44100 frames a
    // second.
    const auto stereo = AudioClip::fromFloat("s", 2, std::vector<float>(2 * 22050, 0.25f));
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->frameCount(), 22050u);
    EXPECT_DOUBLE_EQ(stereo->lengthSeconds(), 0.5);
    EXPECT_EQ(stereo->format(), SampleFormat::Float32);
    EXPECT_TRUE(stereo->int16Samples().empty());

    const auto mono = AudioClip::fromInt16("m", 1, {0, 16384, -32768});
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->format(), SampleFormat::Int16);
    EXPECT_EQ(mono->frameCount(), 3u);
    // 16-bit samples are divided by 32768: 16384 gives 0.5 and -32768 gives exactly -1.
    EXPECT_FLOAT_EQ(mono->sample(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(mono->sample(2, 0), -1.0f);
}

TEST(AudioClip, RejectsMalformedBuffers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* why;
        int channels;
        std::vector<float> samples;
    };
    // Ten samples divide evenly by five channels, so in that case only the channel count can be
    // the reason for the refusal.
    const Case cases[] = {{"no channels", 0, {0.0f}},
                          {"five channels", 5, std::vector<float>(10)},
                          {"half a stereo frame", 2, {0.0f, 0.1f, 0.2f}},
                          {"empty", 1, {}},
                          {"not a number", 1, {0.0f, nan}},
                          {"infinite", 2, {0.0f, std::numeric_limits<float>::infinity()}}};
    for (const Case& c : cases) {
        EXPECT_EQ(AudioClip::fromFloat("bad", c.channels, c.samples), nullptr) << c.why;
    }
    EXPECT_EQ(AudioClip::fromInt16("bad", 2, {1, 2, 3}), nullptr);
}

TEST(AudioClip, DeferredClipWhoseMakerFailsIsOneSilentFrame) {
    // The maker returns a valid clip, but a mono one where two channels were declared, so its
    // samples are dropped and the declared layout is kept.
    const auto wrongLayout = AudioClip::deferred("pad", 2, [] {
        return AudioClip::fromFloat("pad", 1, {0.5f, 0.5f});
    });
    const auto nothing = AudioClip::deferred("gap", 1, [] { return AudioClipPtr{}; });
    for (const auto& clip : {wrongLayout, nothing}) {
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frameCount(), 1u);
        for (int c = 0; c < clip->channels(); ++c) EXPECT_EQ(clip->sample(0, c), 0.0f);
    }
    EXPECT_EQ(wrongLayout->channels(), 2);
    // An unsupported channel count is refused when the deferred clip is created, so the result is
    // null and not a silent clip.
    EXPECT_EQ(AudioClip::deferred("bad", 3, [] { return AudioClipPtr{}; }), nullptr);
}

TEST(AudioClip, DeferredClipTakesOverTheMadeBufferUnlessItIsShared) {
    // Made for the deferred clip alone, the buffer is taken over rather than held twice.
    const float* madeAt = nullptr;
    const auto alone = AudioClip::deferred("music", 2, [&madeAt] {
        auto made = AudioClip::fromFloat("music", 2, {0.1f, 0.2f, 0.3f, 0.4f});
        madeAt = made->floatSamples().data();
        return made;
    });
    // Reading the frame count runs the maker, which sets madeAt before the comparison below needs
    // it.
    ASSERT_EQ(alone->frameCount(), 2u);
    EXPECT_EQ(alone->floatSamples().data(), madeAt);
    // A clip someone else keeps is copied, and stays whole for its other owner.
    const auto kept = AudioClip::fromInt16("coin", 1, {5, -7, 9});
    // Both the local variable and the lambda's capture still own the clip when the maker hands it
    // over.
    const auto shared = AudioClip::deferred("coin", 1, [kept] { return kept; });
    ASSERT_EQ(shared->frameCount(), 3u);
    EXPECT_NE(shared->int16Samples().data(), kept->int16Samples().data());
    EXPECT_EQ(kept->int16Samples().size(), 3u);
    EXPECT_EQ(shared->sample(1, 0), -7.0f / 32768.0f);
}

TEST(PcmConvert, FloatsAreClampedAndMonoIsSpreadToBothSides) {
    const auto clip = AudioClip::fromFloat("f", 1, {0.0f, 0.5f, -2.0f, 3.0f});
    const auto pcm = toInt16Interleaved(*clip, 2);
    // 0.5 * 32767 = 16383.5 rounds to 16384, while -2 and 3 are first clamped to -1 and 1. Each
    // mono sample appears twice, once for each side.
    const std::vector<std::int16_t> expected = {0, 0, 16384, 16384, -32767, -32767, 32767, 32767};
    EXPECT_EQ(pcm, expected);
}

TEST(PcmConvert, Int16IsCopiedExactlyAndStereoAveragedToMono) {
    const auto clip = AudioClip::fromInt16("i", 2, {32767, -32768, 100, 300});
    EXPECT_EQ(toInt16Interleaved(*clip, 2), (std::vector<std::int16_t>{32767, -32768, 100, 300}));
    // 32767 and -32768 average to -0.5, which comes out as 0; 100 and 300 average to 200.
    EXPECT_EQ(toInt16Interleaved(*clip, 1), (std::vector<std::int16_t>{0, 200}));
    const auto mono = AudioClip::fromInt16("m", 1, {32767, -32768});
    EXPECT_EQ(toInt16Interleaved(*mono, 2),
              (std::vector<std::int16_t>{32767, 32767, -32768, -32768}));
}

}  // namespace
}  // namespace engine::test
