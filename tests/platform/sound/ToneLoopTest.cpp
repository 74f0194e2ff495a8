#include <gtest/gtest.h>

#include <vector>

#include "platform/sound/PcmConvert.h"
#include "platform/sound/ToneLoop.h"

namespace engine::test {
namespace {

using synth::Placement;
using synth::Tone;

constexpr std::size_t kFrames = 4410;  // 0.1 s

// Tones that start inside the loop, ring past its end, start past its end, overlap on one
// channel, and sound at once on both sides: every way a note meets the loop.
std::vector<Placement> notes() {
    const Tone low{.length = 0.03, .frequency = 220.0, .attack = 0.002, .release = 0.01};
    const Tone high{.length = 0.05, .frequency = 1320.0, .decay = 0.02, .gain = 0.7};
    return {{low, 0.0, 0.5f, 0},   {high, 0.01, 1.0f, 0}, {low, 0.08, 0.25f, 1},
            {high, 0.09, 0.6f, 0}, {low, 0.13, 1.0f, 1},  {high, 0.02, 0.3f, 1},
            {low, 0.08, 0.4f, 0}};
}

// The loop as a buffer: each tone rendered whole and mixed round the end, in order.
std::vector<std::int16_t> wholeLoop(float peak) {
    std::vector<float> out(kFrames * 2);
    for (const Placement& p : notes())
        synth::mix(out, synth::renderTone(p.tone), p.start, p.gain, true, 2, p.channel);
    synth::normalisePeak(out, peak);
    std::vector<std::int16_t> pcm;
    for (float s : out) pcm.push_back(floatToInt16(s));
    return pcm;
}

TEST(ToneLoop, StreamsInAnyBlocksTheSamplesTheWholeLoopWouldHold) {
    const auto loop = std::make_shared<const synth::ToneLoop>(kFrames, 2, notes(), 0.6f);
    const std::vector<std::int16_t> whole = wholeLoop(0.6f);
    // Two and a half times round, in blocks that straddle the loop's end at odd places.
    const auto stream = loop->open();
    std::vector<std::int16_t> streamed;
    for (const std::size_t block : {1u, 7u, 1000u, 3333u, 4096u, 2000u}) {
        std::vector<std::int16_t> samples(block * 2);
        stream->read(samples);
        streamed.insert(streamed.end(), samples.begin(), samples.end());
    }
    ASSERT_GT(streamed.size(), 2 * whole.size());
    for (std::size_t i = 0; i < streamed.size(); ++i)
        ASSERT_EQ(streamed[i], whole[i % whole.size()]) << "sample " << i;
    // A stream opened later starts from the first frame.
    std::vector<std::int16_t> first(whole.size());
    loop->open()->read(first);
    EXPECT_EQ(first, whole);
}

TEST(ToneLoop, ASilentLoopStaysSilent) {
    const auto loop =
        std::make_shared<const synth::ToneLoop>(kFrames, 2, std::vector<Placement>{}, 0.6f);
    std::vector<std::int16_t> samples(kFrames * 2, 1);
    loop->open()->read(samples);
    EXPECT_EQ(samples, std::vector<std::int16_t>(kFrames * 2, 0));
}

}  // namespace
}  // namespace engine::test
