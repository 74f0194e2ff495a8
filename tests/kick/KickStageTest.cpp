// One stage of the kick mode through the headless runner, as a player plays it: the tap that
// starts the run, an aim, a magnitude, the chair lands and scores, the boss's magnitude, the
// boss jumps onto the chair, and the bridge opens the next stage.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "KickFixture.h"
#include "platform/animation/Animator.h"

namespace tumbleseat::test {
namespace {

std::string stage(int aimFrames, int meterFrames) {
    const std::string aim = std::to_string(aimFrames), meter = std::to_string(meterFrames);
    return "hold 0\n"
           "until KickModeManager.actionID == 0 timeout 2\n"
           "frames " +
           aim +
           "\n"
           "hold 0\n"
           "expect KickModeManager.actionID == 1\n"
           "until KickModeManager.allowTouch == true timeout 2\n"
           "frames " +
           meter +
           "\n"
           "hold 0\n"
           "expect KickModeManager.actionID == 2\n"
           "until main.currentScore == 1 timeout 6\n"
           "expect main.attemptsLeft == 4\n"
           "until KickModeManager.allowTouch == true timeout 4\n"
           "frames " +
           meter +
           "\n"
           "hold 0\n"
           "expect KickModeManager.actionID == 3\n"
           "until main.coinsQuantity == 2 timeout 6\n";
}

TEST(KickStage, AimMagnitudeLandingAndTheBossSeated) {
    test::KickFixture g;
    g.enterKickMode();
    KickModeManager& k = g.kick();
    ASSERT_EQ(g.play(stage(kKickBandAim, kKickBandMeter)), 0);
    EXPECT_EQ(k.magnitude, k.chairMagnitude);
    EXPECT_EQ(k.bossAnimator()->currentStateName(), "seated");
    EXPECT_FALSE(k.coinParent->activeSelf());
    // The bridge brings the next stage: aiming from the platform just reached.
    ASSERT_EQ(g.play("until KickModeManager.allowTouch == true timeout 8\n"
                     "expect KickModeManager.actionID == 0\n"
                     "expect main.attemptsLeft == 4\n"
                     "expect main.currentScore == 1\n"),
              0);
    EXPECT_EQ(k.currentPlatform, k.kickGroup->child(3));
    EXPECT_EQ(k.nextPlatform, k.kickGroup->child(4));
    EXPECT_FLOAT_EQ(k.arrow->localScale().x, -1.0f);
    EXPECT_TRUE(k.arrow->activeSelf());
}

// A newcomer's first kick need not be exact: across the first stage's aim band, and with the
// power one bar either side of its middle, the chair lands. One case an aim and a power, each in
// a game of its own.
struct FirstKickPower {
    int meterFrames, magnitude;
};

class FirstKick : public ::testing::TestWithParam<std::tuple<int, FirstKickPower>> {};

TEST_P(FirstKick, LandsAcrossTheBandAndANeighbouringPowerEitherSide) {
    const auto [aim, p] = GetParam();
    test::KickFixture g;
    g.enterKickMode();
    ASSERT_EQ(g.play("hold 0\nuntil KickModeManager.actionID == 0 timeout 2\nframes " +
                     std::to_string(aim) +
                     "\nhold 0\nuntil KickModeManager.allowTouch == true timeout 2\n"
                     "frames " +
                     std::to_string(p.meterFrames) + "\nhold 0\n"),
              0);
    EXPECT_EQ(g.play("until main.currentScore == 1 timeout 6\n"), 0);
    EXPECT_EQ(g.kick().chairMagnitude, p.magnitude);
}

INSTANTIATE_TEST_SUITE_P(
    AimsAndPowers, FirstKick,
    ::testing::Combine(::testing::Values(kKickBandAim - 4, kKickBandAim, kKickBandAim + 4),
                       ::testing::Values(FirstKickPower{kKickBandMeter - 4, 8},
                                         FirstKickPower{kKickBandMeter, 9},
                                         FirstKickPower{kKickBandMeter + 4, 10})),
    [](const auto& info) {
        return "Aim" + std::to_string(std::get<0>(info.param)) + "Magnitude" +
               std::to_string(std::get<1>(info.param).magnitude);
    });

}  // namespace
}  // namespace tumbleseat::test
