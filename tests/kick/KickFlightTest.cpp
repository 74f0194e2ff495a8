// The kick's flight as the rules work it out (unit mass, g = 9.81), and what reaches a body.
#include <gtest/gtest.h>

#include <cmath>

#include "KickFixture.h"
#include "kick/KickFlight.h"
#include "platform/core/World.h"
#include "platform/dynamics/RigidBody.h"
#include "scene/sets/kick/KickTuning.h"

namespace tumbleseat::test {
namespace {

constexpr float kDeg = 0.017453292f;

struct FlightCase {
    const char* what;
    float speed, pitch, yDelta;
    float Fx, Fy, sqrtArg, flightTime;
};

class Flight : public ::testing::TestWithParam<FlightCase> {};

TEST_P(Flight, Components) {
    const FlightCase& c = GetParam();
    const KickFlight f = kickFlight(c.speed, (c.pitch - 270.0f) * kDeg, c.yDelta);
    EXPECT_NEAR(f.Fx, c.Fx, 1e-3f);
    EXPECT_NEAR(f.Fy, c.Fy, 1e-3f);
    EXPECT_NEAR(f.sqrtArg, c.sqrtArg, 1e-2f);
    EXPECT_NEAR(f.flightTime, c.flightTime, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Flight,
    ::testing::Values(
        // Magnitude 7 at a pitch of 300 between platforms of one height.
        FlightCase{"level", chairLaunchSpeed(7), 300, 0, 6.0622f, 3.5f, 12.25f, 0.7136f},
        // Down 2: the fall adds to the discriminant.
        FlightCase{"down", 7, 300, 2, 6.0622f, 3.5f, 51.49f, (3.5f + std::sqrt(51.49f)) / 9.81f},
        // Out of reach (sqrtArg < 0): the time to the top of the arc.
        FlightCase{"outOfReach", 7, 300, -2, 6.0622f, 3.5f, -26.99f, 3.5f / 9.81f},
        // A level shot toward a platform that is not lower: no time of flight at all.
        FlightCase{"levelShot", 7, 270, 0, 7, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Flight, LaunchSpeedsByMeterPosition) {
    EXPECT_FLOAT_EQ(chairLaunchSpeed(7), 7.0f);
    EXPECT_FLOAT_EQ(chairLaunchSpeed(1), 4.0f);
    EXPECT_FLOAT_EQ(chairLaunchSpeed(23), 15.0f);
    EXPECT_FLOAT_EQ(bossLaunchSpeed(7), 8.1f);
    EXPECT_FLOAT_EQ(bossLaunchSpeed(10), 9.6f);
}

TEST(Flight, SpinTurnsTheChairByTheDropAndNeverDividesByANonPositiveTime) {
    EXPECT_NEAR(flightSpin(chairTurn(0), 0.7136f), -7.708f, 1e-3f);
    EXPECT_FLOAT_EQ(chairTurn(5.9f), 5.5f);
    EXPECT_FLOAT_EQ(chairTurn(6.0f), 5.55f);
    EXPECT_FLOAT_EQ(chairTurn(7.0f), 5.6f);
    EXPECT_FLOAT_EQ(chairTurn(-3.0f), 5.5f);
    for (float t : {0.0f, -0.3f, 1e-30f, 0.019f}) EXPECT_EQ(flightSpin(5.5f, t), 0.0f) << t;
    EXPECT_NEAR(flightSpin(6.28f, 1.0f), -6.28f, 1e-5f);
}

TEST(Flight, TheFollowingCameraStopsAt7Point5) {
    EXPECT_FLOAT_EQ(followCameraHeight(8), 7.5f);
    EXPECT_FLOAT_EQ(followCameraHeight(5.5f), 7.5f);
    EXPECT_FLOAT_EQ(followCameraHeight(3), 5.0f);
}

// Every pitch the arrow can swing to, every meter position and every drop the course can
// give: the numbers handed to a body are finite.
TEST(Flight, FiniteOverTheSwingRangeAndTheCourse) {
    for (float pitch = 270; pitch <= tuning::kArrowHighPitch + 0.01f; pitch += 0.5f)
        for (int m = 1; m <= 23; ++m)
            for (float drop = -8.65f; drop <= 8.65f; drop += 0.25f)
                for (float speed : {chairLaunchSpeed(m), bossLaunchSpeed(m)}) {
                    const KickFlight f = kickFlight(speed, (pitch - 270) * kDeg, drop);
                    ASSERT_TRUE(std::isfinite(f.Fx) && std::isfinite(f.Fy)) << pitch << " " << m;
                    for (float turn : {chairTurn(drop), 6.28f})
                        ASSERT_TRUE(std::isfinite(flightSpin(turn, f.flightTime)))
                            << pitch << " " << m << " " << drop;
                }
}

// The kick itself: what the chair's body receives, at the swing's ends, a level shot (no
// upward component, so no positive flight time toward a platform not lower) and the course's
// highest and lowest next platforms. The first platform stands at y 0.65.
struct ThrowCase {
    float pitch;
    int magnitude;
    float nextY;
};

class KickThrow : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(KickThrow, TheChairReceivesTheWorkedOutVelocityAndAFiniteSpin) {
    const ThrowCase& c = GetParam();
    test::KickFixture g;
    g.enterKickMode();
    g.tap();  // starts the run and opens aiming
    KickModeManager& k = g.kick();
    k.nextPlatform->setPosition({0, c.nextY, k.nextPlatform->position().z});
    k.angle = c.pitch;
    k.magnitude = c.magnitude;
    k.actionID = 2;
    k.startSequence("throwChair");
    g.frames(7);  // the throw waits 0.07 s; then at least one physics step
    auto* rb = k.kickChair->getComponent<engine::RigidBody>();
    ASSERT_FALSE(rb->isKinematic());
    const float yDelta = k.currentPlatform->position().y - c.nextY;
    const KickFlight f = kickFlight(chairLaunchSpeed(c.magnitude), (c.pitch - 270) * kDeg, yDelta);
    const engine::Vec3 v = rb->velocity(), w = rb->angularVelocity();
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    ASSERT_TRUE(std::isfinite(w.x) && std::isfinite(w.y) && std::isfinite(w.z));
    // Gravity has had a step or two; a level shot slides on the platform meanwhile.
    EXPECT_NEAR(v.z, -f.Fx, 0.3f);
    EXPECT_NEAR(v.y, f.Fy, 0.45f);
    // The engine's default cap of 7 rad/s holds the kicked chair's spin.
    const float spin = flightSpin(chairTurn(yDelta), f.flightTime);
    EXPECT_NEAR(w.x, std::max(spin, -7.0f), 0.3f);
    EXPECT_EQ(k.chairMagnitude, c.magnitude);
}

INSTANTIATE_TEST_SUITE_P(Cases, KickThrow,
                         ::testing::Values(ThrowCase{300, 7, 0.65f}, ThrowCase{270, 7, 0.65f},
                                           ThrowCase{270, 12, 8.0f}, ThrowCase{270, 1, 0.0f},
                                           ThrowCase{tuning::kArrowLowPitch, 23, 8.0f},
                                           ThrowCase{tuning::kArrowHighPitch, 1, 0.0f}));

}  // namespace
}  // namespace tumbleseat::test
