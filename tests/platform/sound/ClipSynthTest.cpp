/*
 * Checks synthesised sounds by measuring their signal instead of comparing them with stored
 * recordings. The fixture builds one clip set for the whole suite, and its tests turn clips into
 * plain sample vectors and ask for peak, rms, spectrum and pitch. Tests outside the fixture build
 * their own synthesisers, to compare seeds and to compare clips made on demand with clips made at
 * once. The last ones drive the tone generator directly on small buffers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SignalAnalysis.h"
#include "platform/sound/ClipSynth.h"
#include "platform/sound/SynthVoice.h"

namespace engine::test {
namespace {

// Synthesising is the slow part (the music above all), so the suite does it once.
class ClipSynthTest : public ::testing::Test {
protected:
    // The set's clips are deferred, so the work is done when a test first reads a clip, and the
    // made samples stay in the shared set for later tests.
    static void SetUpTestSuite() { clips_ = std::make_unique<ClipSet>(ClipSynth(7).makeAll()); }
    static void TearDownTestSuite() { clips_.reset(); }
    // Valid only between suite set-up and tear-down, as the pointer is null outside them.
    static const ClipSet& clips() { return *clips_; }

    // The one-shot effects with the length each should have, in seconds.
    struct Effect {
        AudioClipPtr clip;
        const char* name;
        double minLength, maxLength;
    };
    // The names must equal the clips' own, since a test compares them; the member is called thrown
    // because throw is a C++ keyword.
    static std::vector<Effect> effects() {
        const ClipSet& c = clips();
        return {{c.coin, "coin", 0.3, 0.8},          {c.point, "point", 0.15, 0.5},
                {c.kick, "kick", 0.3, 0.8},          {c.thrown, "throw", 0.25, 0.7},
                {c.unlock, "unlock", 0.6, 1.5},      {c.freeCoins, "free_coins", 0.8, 2.0},
                {c.catapult, "catapult", 0.25, 0.8}, {c.aimTap, "aim_tap", 0.05, 0.15},
                {c.powerTap, "power_tap", 0.12, 0.3}};
    }

private:
    static inline std::unique_ptr<ClipSet> clips_;
};

TEST_F(ClipSynthTest, EffectsAreAudibleMonoWithHeadroomAndTheRightLength) {
    for (const Effect& e : effects()) {
        SCOPED_TRACE(e.name);
        ASSERT_NE(e.clip, nullptr);
        EXPECT_EQ(e.clip->name(), e.name);
        EXPECT_EQ(e.clip->channels(), 1);
        EXPECT_GE(e.clip->lengthSeconds(), e.minLength);
        EXPECT_LE(e.clip->lengthSeconds(), e.maxLength);
        const auto x = test::channelSamples(*e.clip);
        // The peak is checked from both sides, so an effect that is too quiet fails as surely as
        // one that is too loud.
        EXPECT_NEAR(test::peak(x), ClipSynth::kEffectPeak, 1e-4);
        EXPECT_LE(test::peak(x), 0.95f) << "no headroom left";
        // Sustained sound, not one spike scaled up to the peak.
        EXPECT_GT(test::rms(x), 0.05f);
    }
}

TEST_F(ClipSynthTest, EffectsFadeInAndOutWithoutClicks) {
    // 0.001 s is 44.1 samples, rounded to 44.
    const std::size_t ms = test::frames(0.001);
    for (const Effect& e : effects()) {
        SCOPED_TRACE(e.name);
        const auto x = test::channelSamples(*e.clip);
        EXPECT_LT(std::abs(x.front()), 1e-3f);
        EXPECT_LT(std::abs(x.back()), 1e-3f);
        // A note started at full level would reach the peak within a millisecond.
        EXPECT_LT(test::peak(x, 0, ms), 0.15f);
        EXPECT_LT(test::peak(x, x.size() - ms, x.size()), 0.15f);
    }
}

TEST_F(ClipSynthTest, EffectsAreDistinctInLengthOrTimbre) {
    const auto all = effects();
    std::vector<std::vector<double>> profiles;
    // Profiles are stored in the order of the effects, so one index selects both below.
    for (const Effect& e : all)
        profiles.push_back(test::bandProfile(test::channelSamples(*e.clip)));
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Starting after i visits each pair once and skips comparing an effect with itself.
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const double a = all[i].clip->lengthSeconds(), b = all[j].clip->lengthSeconds();
            // The gap must exceed a fifth of the longer clip. Lengths of 0.5 s and 0.45 s differ
            // by 0.05 s, less than the 0.1 s needed, so that pair has to differ in timbre.
            const bool lengthDiffers = std::abs(a - b) > 0.2 * std::max(a, b);
            // Profiles are non-negative and scaled to unit length, so the result runs from 0 for
            // no shared band to 1 for the same shape, whatever the loudness.
            const double similarity = test::dot(profiles[i], profiles[j]);
            EXPECT_TRUE(lengthDiffers || similarity < 0.9)
                << all[i].name << " and " << all[j].name << " sound alike: lengths " << a
                << " s and " << b << " s, timbre similarity " << similarity;
        }
    }
}

TEST_F(ClipSynthTest, EffectsHaveTheirCharacter) {
    const ClipSet& c = clips();
    const double coin = test::spectralCentroid(test::channelSamples(*c.coin));
    const double thrown = test::spectralCentroid(test::channelSamples(*c.thrown));
    const double kick = test::spectralCentroid(test::channelSamples(*c.kick));
    EXPECT_GT(coin, 1200.0) << "the coin chime should be bright";
    EXPECT_LT(thrown, kick) << "the throw is the softer, darker whoosh";

    // The point sound glides up; the unlock arpeggio climbs.
    const auto point = test::channelSamples(*c.point);
    // The factor asks for a rise of more than a fifth, well beyond the width of a frequency bin:
    // the 1323 samples of the first window are padded to 2048, giving bins of about 21.5 Hz.
    EXPECT_LT(test::dominantFrequency(point, 0, test::frames(0.03)) * 1.2,
              test::dominantFrequency(point, test::frames(0.06), test::frames(0.2)));
    const auto unlock = test::channelSamples(*c.unlock);
    // Only bins above 400 Hz compete, so lower components can't be taken for the note. The later
    // window must lie more than an octave above the first.
    EXPECT_LT(test::dominantFrequency(unlock, 0, test::frames(0.08), 400.0) * 2.0,
              test::dominantFrequency(unlock, test::frames(0.36), test::frames(0.6), 400.0));
}

TEST_F(ClipSynthTest, SlotsFollowTheGamesOrder) {
    const auto slots = clips().slots();
    const char* expected[] = {"coin", "point", "kick", "throw", "unlock", "free_coins"};
    // Position is what counts here: two clips that swapped slots would both still exist but fail
    // by name.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        ASSERT_NE(slots[i], nullptr);
        EXPECT_EQ(slots[i]->name(), expected[i]) << "slot " << i;
    }
}

TEST_F(ClipSynthTest, MusicIsAStereoLoopWithoutSeamOrDip) {
    const AudioClip& music = *clips().music;
    EXPECT_EQ(music.name(), "music");
    EXPECT_EQ(music.channels(), 2);
    EXPECT_GE(music.lengthSeconds(), 8.0);
    EXPECT_LE(music.lengthSeconds(), 16.0);
    const std::size_t quarter = test::frames(0.25);
    for (int ch = 0; ch < 2; ++ch) {
        SCOPED_TRACE(ch);
        // Each side is measured by itself, because steps in opposite directions on the two sides
        // would cancel in a mix and hide a click.
        const auto x = test::channelSamples(music, ch);
        EXPECT_LE(test::peak(x), 0.95f);
        EXPECT_GT(test::peak(x), 0.3f);
        const float overall = test::rms(x);
        EXPECT_GT(overall, 0.03f);
        // Looping joins the last sample to the first: that step must look like any other.
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < x.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(x[i] - x[i - 1]));
        }
        EXPECT_LE(std::abs(x.front() - x.back()), largestStep);
        // And no fade-out, fade-in dip around the loop point.
        EXPECT_GT(test::rms(x, 0, quarter), 0.3f * overall);
        EXPECT_GT(test::rms(x, x.size() - quarter, x.size()), 0.3f * overall);
    }
    const auto left = test::channelSamples(music, 0), right = test::channelSamples(music, 1);
    EXPECT_NE(left, right) << "the music should have some stereo width";
}

TEST(ClipSynth, SameSeedGivesIdenticalClipsAndOtherSeedsOtherNoise) {
    // Two separate objects share seed 42, so equal clips can't come from state kept inside one
    // synthesiser.
    const ClipSynth a(42), b(42), c(43);
    for (auto make : {&ClipSynth::coin, &ClipSynth::kick, &ClipSynth::thrown, &ClipSynth::freeCoins,
                      &ClipSynth::catapult}) {
        const auto x = (a.*make)(), y = (b.*make)();
        // The lengths must match first, as std::equal reads as many samples from y as x has.
        ASSERT_EQ(x->frameCount(), y->frameCount());
        EXPECT_TRUE(std::equal(x->floatSamples().begin(), x->floatSamples().end(),
                               y->floatSamples().begin()))
            << x->name();
    }
    const auto k1 = a.kick(), k2 = c.kick();
    EXPECT_FALSE(std::equal(k1->floatSamples().begin(), k1->floatSamples().end(),
                            k2->floatSamples().begin()));
}

TEST(ClipSynth, TheSetIsMadeOnFirstUseAndMatchesTheClipsMadeAtOnce) {
    const ClipSynth synth(42);
    const ClipSet set = synth.makeAll();
    // The direct clips are requested before the set's clips are read, so a match also shows that
    // the order of making doesn't change the result.
    const std::pair<AudioClipPtr, AudioClipPtr> pairs[] = {
        {set.coin, synth.coin()}, {set.thrown, synth.thrown()}, {set.music, synth.music()}};
    for (const auto& [deferred, eager] : pairs) {
        SCOPED_TRACE(eager->name());
        EXPECT_FALSE(deferred->isMade()) << "made before anything read it";
        EXPECT_EQ(deferred->name(), eager->name());
        EXPECT_EQ(deferred->channels(), eager->channels());
        // Name and channels are available without making the clip; by the time the count and
        // format have been read, it must be made. A count mismatch ends the test, since the
        // comparisons below rely on equal lengths.
        ASSERT_EQ(deferred->frameCount(), eager->frameCount());
        ASSERT_EQ(deferred->format(), eager->format());
        EXPECT_TRUE(deferred->isMade());
        EXPECT_TRUE(std::equal(eager->floatSamples().begin(), eager->floatSamples().end(),
                               deferred->floatSamples().begin()));
        // A float clip has no 16-bit samples, so this comparison is empty and passes for it.
        // Running both spares the test from choosing by format.
        EXPECT_TRUE(std::equal(eager->int16Samples().begin(), eager->int16Samples().end(),
                               deferred->int16Samples().begin()));
    }
}

// The synthesiser's two oscillator paths (steady phasors, and a table for moving pitches) must
// make the same sound; an inharmonic partial exposes a shared, wrapped phase.
TEST(SynthVoice, SteadyAndGlidingPathsAgreeOnAnInharmonicPartial) {
    // The fundamental has amplitude 0, leaving only the partial at 2.5 * 400 = 1000 Hz. In one
    // cycle of the fundamental it completes two and a half cycles, so a phase wrapped with the
    // fundamental would jump by half a cycle; a whole-number ratio would hide that.
    constexpr synth::Partial kOnly2_5[] = {{1.0, 0.0}, {2.5, 1.0}};
    synth::Tone steady{
        .length = 0.2, .frequency = 400.0, .attack = 0.01, .release = 0.01, .partials = kOnly2_5};
    synth::Tone gliding = steady;
    gliding.endFrequency = 400.0;  // a "glide" to the same pitch takes the table path
    gliding.glide = 0.1;
    // Both buffers start as zeros because tones are added to what is already there.
    std::vector<float> a(test::frames(0.2)), b(a.size());
    synth::addTone(a, steady);
    synth::addTone(b, gliding);
    float largestDifference = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) {
        largestDifference = std::max(largestDifference, std::abs(a[i] - b[i]));
    }
    EXPECT_LT(largestDifference, 1e-3f);
    // 8820 samples are padded to 16384, so bins are about 2.7 Hz wide and the tolerance spans some
    // five of them.
    EXPECT_NEAR(test::dominantFrequency(b, 0, b.size()), 1000.0, 15.0);
}

TEST(SynthVoice, WrappedToneContinuesAtTheStartOfTheBuffer) {
    std::vector<float> loop(test::frames(1.0)), open(loop.size());
    // The tone runs from 0.9 s to 1.2 s in a buffer of one second, so 0.2 s of it lies past the
    // end.
    const synth::Tone late{
        .start = 0.9, .length = 0.3, .frequency = 300.0, .attack = 0.01, .partials = {}};
    synth::addTone(loop, late, true);
    synth::addTone(open, late, false);
    // Shorter than the 0.2 s that wraps round, so the window stays inside the tail.
    const std::size_t tail = test::frames(0.15);
    EXPECT_GT(test::peak(loop, 0, tail), 0.5f) << "the tail past the end belongs at the start";
    EXPECT_EQ(test::peak(open, 0, tail), 0.0f);
}

}  // namespace
}  // namespace engine::test
