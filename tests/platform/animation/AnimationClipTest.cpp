/*
 * Checks clip data by itself, with no world or animator: keys go into a clip through its adding
 * calls, and the tests read the tracks back and sample them at chosen times. Vector and rotation
 * keys are blended while bool keys step. Samples arrive as a Vec4, so a bool is read from x and a
 * quaternion is rebuilt from all four parts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/AnimationClip.h"

namespace engine::test {
namespace {

struct SampleCase {
    float time;
    Vec3 expected;
};

class LinearSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(LinearSampleTest, InterpolatesBetweenKeysAndHoldsOutside) {
    AnimationClip clip(1.0f, false);
    // Out of order on purpose: keys are sorted when the track is added.
    clip.position("", {{1.0f, Vec3(10, 20, 0)}, {0.0f, Vec3(0)}, {0.5f, Vec3(10, 0, 0)}});
    const SampleCase c = GetParam();
    const Vec4 v = clip.tracks().at(0).sample(c.time);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-5f);
}

// At 0.25 the time is halfway between the keys at 0 and 0.5, so x is 5; at 0.75 it is halfway
// between the last two keys, so y is 10. Times -1 and 3 take the nearest end key.
INSTANTIATE_TEST_SUITE_P(Times, LinearSampleTest,
                         ::testing::Values(SampleCase{-1.0f, Vec3(0)}, SampleCase{0.0f, Vec3(0)},
                                           SampleCase{0.25f, Vec3(5, 0, 0)},
                                           SampleCase{0.5f, Vec3(10, 0, 0)},
                                           SampleCase{0.75f, Vec3(10, 10, 0)},
                                           SampleCase{1.0f, Vec3(10, 20, 0)},
                                           SampleCase{3.0f, Vec3(10, 20, 0)}));

TEST(AnimationClip, BoolTracksStepAtTheirKeys) {
    AnimationClip clip(1.0f, false);
    clip.active("", {{0.0f, true}, {0.5f, false}, {0.8f, true}});
    const AnimationTrack& t = clip.tracks().at(0);
    EXPECT_EQ(t.sample(0.0f).x, 1.0f);
    EXPECT_EQ(t.sample(0.49f).x, 1.0f);
    EXPECT_EQ(t.sample(0.5f).x, 0.0f);
    EXPECT_EQ(t.sample(0.79f).x, 0.0f);
    EXPECT_EQ(t.sample(0.8f).x, 1.0f);
}

// The Quat constructor takes w first, while the sampled Vec4 holds it last.
Quat fromVec4(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }

TEST(AnimationClip, QuaternionTracksTakeTheShortWayRound) {
    const Quat start = glm::angleAxis(glm::radians(10.0f), Vec3(0, 1, 0));
    const Quat end = glm::angleAxis(glm::radians(70.0f), Vec3(0, 1, 0));
    AnimationClip clip(1.0f, false);
    clip.rotation("", {{0.0f, start}, {1.0f, end}});
    clip.rotation("", {{0.0f, start}, {1.0f, -end}});  // same rotation, other hemisphere
    for (const AnimationTrack& t : clip.tracks()) {
        const Quat mid = fromVec4(t.sample(0.5f));
        const Quat want = glm::angleAxis(glm::radians(40.0f), Vec3(0, 1, 0));
        // q and -q are the same rotation, so the sign of the dot product is ignored.
        EXPECT_NEAR(std::abs(glm::dot(mid, want)), 1.0f, 1e-5f);
    }
}

TEST(AnimationClip, ClipTimeWrapsLoopsAndHoldsOneShots) {
    const AnimationClip loop(2.0f, true), once(2.0f, false), pose(0.0f, true);
    EXPECT_FLOAT_EQ(loop.clipTime(0.5), 0.5f);
    // 5.0 s holds two whole loops of 2 s, which leaves 1.0.
    EXPECT_FLOAT_EQ(loop.clipTime(5.0), 1.0f);
    EXPECT_FLOAT_EQ(once.clipTime(5.0), 2.0f);
    EXPECT_FLOAT_EQ(once.clipTime(1.5), 1.5f);
    EXPECT_FLOAT_EQ(pose.clipTime(3.0), 0.0f);
}

TEST(AnimationClip, RefusesBadLengthsAndEmptyOrNonFiniteTracks) {
    AnimationClip bad(-1.0f, false);
    EXPECT_EQ(bad.length(), 0.0f);
    AnimationClip nan(std::nanf(""), false);
    EXPECT_EQ(nan.length(), 0.0f);
    bad.position("", {});
    bad.behaviourEnabled("", "Spinner", {});
    // One NaN value drops the whole track, its good first key included.
    bad.position("", {{0, Vec3(0)}, {1, Vec3(std::nanf(""), 0, 0)}});
    bad.scale("", {{std::nanf(""), Vec3(1)}});
    EXPECT_TRUE(bad.tracks().empty());
}

}  // namespace
}  // namespace engine::test
