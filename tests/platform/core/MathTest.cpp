// Euler angles: degrees about z, then x, then y (world axes), read back in the canonical range.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

using namespace engine;

namespace engine::test {
namespace {

constexpr float kEps = 1e-3f;

Quat about(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

/// Difference of two angles in degrees, folded to [0, 180].
float angleGap(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

void expectInCanonicalRange(const Vec3& e) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(e[i], 0.0f);
        EXPECT_LT(e[i], 360.0f);
    }
    EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << "x = " << e.x;
}

TEST(EulerAngles, AppliesZThenXThenYAboutWorldAxes) {
    // Each case tells the orders apart: a wrong order sends the vector elsewhere.
    const struct {
        Vec3 euler, in, out;
    } cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // about z
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},    // about x
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // about y
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},   // x first (y->z), then y (z->x)
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // z first (x->y), then x (y->z)
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // z first (x->y), then y leaves it
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},  // x->y->z->x
    };
    for (const auto& tc : cases) {
        const Vec3 got = eulerToQuat(tc.euler) * tc.in;
        EXPECT_TRUE(glm::all(glm::epsilonEqual(got, tc.out, kEps)))
            << "euler (" << tc.euler.x << ", " << tc.euler.y << ", " << tc.euler.z << ") gives ("
            << got.x << ", " << got.y << ", " << got.z << ")";
    }
    const Quat q = eulerToQuat({30, 40, 50});
    const Quat composed = about(40, {0, 1, 0}) * about(30, {1, 0, 0}) * about(50, {0, 0, 1});
    EXPECT_NEAR(std::abs(glm::dot(q, composed)), 1.0f, 1e-5f);
}

TEST(EulerAngles, CanonicalAnglesRoundTrip) {
    const Vec3 cases[] = {
        {0, 0, 0},           {10, 20, 30},  {45, 135, 300},  {89, 10, 350},
        {90, 0, 0},          {270, 180, 0}, {300, 200, 100}, {271, 359, 1},
        {359.5f, 0.5f, 180}, {0, 350, 0},   {60, 270, 270},  {0, 0, 359},
    };
    for (const Vec3& e : cases) {
        const Vec3 back = quatToEuler(eulerToQuat(e));
        expectInCanonicalRange(back);
        for (int i = 0; i < 3; ++i)
            EXPECT_LT(angleGap(back[i], e[i]), 0.01f)
                << "axis " << i << " of (" << e.x << ", " << e.y << ", " << e.z << ") read back "
                << back[i];
    }
}

TEST(EulerAngles, ReadbacksTheGameRelieOn) {
    const struct {
        Vec3 set, read;
    } cases[] = {
        {{-90, 180, 0}, {270, 180, 0}}, {{0, -10, 0}, {0, 350, 0}},
        {{90, 0, 0}, {90, 0, 0}},       {{-30, -30, -30}, {330, 330, 330}},
        {{0, 720 + 15, 0}, {0, 15, 0}},
    };
    for (const auto& tc : cases) {
        const Vec3 back = quatToEuler(eulerToQuat(tc.set));
        for (int i = 0; i < 3; ++i)
            EXPECT_LT(angleGap(back[i], tc.read[i]), 0.01f)
                << "axis " << i << " of (" << tc.set.x << ", " << tc.set.y << ", " << tc.set.z
                << ") read back " << back[i];
        expectInCanonicalRange(back);
    }
}

TEST(EulerAngles, AnyRotationReadsBackInRangeAndRebuildsItself) {
    // Arbitrary angles (x beyond 90, negatives, gimbal lock) need not read back as given, but
    // the readback must lie in range and describe the same rotation.
    Random rng(7);
    std::vector<Vec3> angles = {
        {90, 30, 40}, {270, 10, 20}, {180, 0, 0}, {120, 0, 0}, {-720, 5, 5}};
    for (int i = 0; i < 200; ++i)
        angles.push_back(
            {rng.range(-400.0f, 400.0f), rng.range(-400.0f, 400.0f), rng.range(-400.0f, 400.0f)});
    for (const Vec3& e : angles) {
        const Quat q = eulerToQuat(e);
        const Vec3 back = quatToEuler(q);
        expectInCanonicalRange(back);
        EXPECT_NEAR(std::abs(glm::dot(eulerToQuat(back), q)), 1.0f, 1e-4f)
            << "(" << e.x << ", " << e.y << ", " << e.z << ") read back (" << back.x << ", "
            << back.y << ", " << back.z << ")";
    }
}

TEST(EulerAngles, WrapDegreesFoldsIntoRange) {
    const struct {
        float in, out;
    } cases[] = {{0, 0}, {360, 0}, {-90, 270}, {725, 5}, {-360, 0}, {359.9f, 359.9f}};
    for (const auto& tc : cases) EXPECT_NEAR(wrapDegrees(tc.in), tc.out, 1e-3f) << tc.in;
    // A hair below zero must not come back as 360.
    const float tiny = wrapDegrees(-1e-6f);
    EXPECT_GE(tiny, 0.0f);
    EXPECT_LT(tiny, 360.0f);
}

}  // namespace
}  // namespace engine::test
