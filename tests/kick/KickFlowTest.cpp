// The kick mode's taps, its magnitude meter, its attempts and the end of a run.
#include <gtest/gtest.h>

#include "KickFixture.h"
#include "game/ScreenPaths.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace tumbleseat::test {
namespace {

using engine::GameObject;

// Plays the kick mode through a KickFixture and checks its flags after each step. SetUp makes the
// opening tap, so a test begins with aiming open at actionID 0; the next tap fixes the aim (1) and
// the one after it the chair's magnitude (2). Tests about attempts and the run's end skip the
// flight and call tryAgain directly, which spends an attempt or, with none left, ends the run.
// Meter and RunEnd inherit the same start and vary it by parameter.
class KickFlow : public ::testing::Test {
protected:
    test::KickFixture g;
    // Bound from g, so it has to stay declared after it: members are initialised in declaration
    // order.
    KickModeManager& k = g.kick();

    void SetUp() override {
        g.enterKickMode();
        g.tap();  // starts the run; the same touch opens the stage
    }

    // Aim, then frames until the meter shows `bar` lit (rising) or just put out (falling).
    void meterAt(int bar, bool rising) {
        g.tap();
        ASSERT_TRUE(g.runUntil(
            [&] {
                // The magnitude alone can't tell the direction, since the meter passes a bar on
                // the way up and again on the way down. The bar's own state settles it: still lit
                // means rising, put out means falling.
                if (!k.waitForce || !k.allowTouch || k.magnitude != bar) return false;
                return k.liveBar(bar)->activeSelf() == rising;
            },
            8));
    }
};

TEST_F(KickFlow, TheOpeningTapShowsTheArrowAndTheNextPlatform) {
    EXPECT_EQ(k.actionID, 0);
    EXPECT_TRUE(k.arrow->activeSelf());
    EXPECT_TRUE(k.nextPlatform->activeSelf());
    EXPECT_FALSE(g.input().tutorial->activeSelf());
    EXPECT_FALSE(g.input().unlockableChairs->activeSelf());
    ASSERT_NE(k.kickChair, nullptr);
    EXPECT_EQ(k.kickChair->parent(), k.kickGroup);
    EXPECT_NEAR(k.kickChair->position().y, 0.75f, 1e-4f);
    EXPECT_EQ(g.game().state, kInRun);
}

// The first two fields choose the moment of the tap, fixed is the chairMagnitude it must give.
struct MeterCase {
    int bar;
    bool rising;
    int fixed;
};

class Meter : public KickFlow, public ::testing::WithParamInterface<MeterCase> {};

// The tap only clears the flag; the meter takes one more step before it notices.
TEST_P(Meter, ATapFixesTheNextStep) {
    const MeterCase& c = GetParam();
    meterAt(c.bar, c.rising);
    g.tap();
    // Enough frames for the meter's last step and for the stage to move on to actionID 2.
    g.frames(12);
    EXPECT_EQ(k.actionID, 2);
    EXPECT_EQ(k.chairMagnitude, c.fixed);
    EXPECT_FALSE(k.arrow->activeSelf());
}

// The extra step follows the meter's direction: a tap at 9 gives 10 while rising but 8 while
// falling. The cases at 22 and 2 do the same near the ends, giving 23 and 1.
INSTANTIATE_TEST_SUITE_P(Taps, Meter,
                         ::testing::Values(MeterCase{22, true, 23}, MeterCase{2, false, 1},
                                           MeterCase{9, true, 10}, MeterCase{9, false, 8},
                                           MeterCase{2, true, 3}));

TEST_F(KickFlow, AHeldTouchIsNoTap) {
    g.tap();  // aim
    const auto at = g.host().playAreaPoint();
    // Down while the boss winds up, held on into the meter.
    g.host().pointerDown(*at);
    // The press began before the meter took touches, so from here on it is only a held touch.
    ASSERT_TRUE(g.runUntil([&] { return k.waitForce && k.allowTouch; }, 2));
    g.frames(30);
    EXPECT_EQ(k.actionID, 1);
    EXPECT_TRUE(k.waitForce);
    g.host().pointerUp(*at);
    // Letting go must not count as a tap either, so the stage is checked again after the release.
    g.frames(2);
    EXPECT_EQ(k.actionID, 1);
}

TEST_F(KickFlow, TheAimTapFreezesTheArrowAndTheBossKicks) {
    // Lets the arrow swing away from its starting pitch before it is frozen.
    g.frames(20);
    g.tap();
    EXPECT_EQ(k.actionID, 1);
    EXPECT_FALSE(k.allowTouch);
    EXPECT_EQ(k.bossAnimator()->currentStateName(), "kick");
    // Read after the tap, so that any later swing would show as a difference 30 frames on.
    const float pitch = k.liveArrow()->eulerAngles().x;
    g.frames(30);
    EXPECT_FLOAT_EQ(k.liveArrow()->eulerAngles().x, pitch);
    EXPECT_FLOAT_EQ(k.angle, pitch);
    EXPECT_TRUE(k.waitForce);
}

TEST_F(KickFlow, FiveFailuresInARowEndTheRunAndALandingRestoresFour) {
    main& m = g.game();
    for (int expected : {3, 2, 1, 0}) {
        k.tryAgain(true);
        EXPECT_EQ(m.attemptsLeft, expected);
        EXPECT_EQ(k.actionID, 0);
        EXPECT_EQ(m.state, kInRun);
    }
    m.resetAttemptsLeft();
    EXPECT_EQ(m.attemptsLeft, 4);
    // Four failures take the count from 4 to 0 and the run still goes on; only the fifth, made
    // with nothing left, ends it.
    for (int i = 0; i < 4; ++i) k.tryAgain(true);
    EXPECT_EQ(m.state, kInRun);
    k.tryAgain(true);
    EXPECT_EQ(m.state, kGameOver);
    EXPECT_TRUE(m.gameOverScreen->activeSelf());
}

TEST_F(KickFlow, AChairRetryPutsTheChairBackAndReopensAimingWhenTheBossIsIdle) {
    const engine::Vec3 start = k.kickChair->position();
    // The retry returns the chair to lastChairPos, so it is set before the chair is moved away.
    k.lastChairPos = start;
    k.kickChair->setPosition({0, -3, -4});
    k.kickChairDetected = true;
    // A magnitude of 30 lies above the top bar, 22, and the marker must still light that bar.
    k.chairMagnitude = 30;  // the marker shows its highest bar
    k.tryAgain(true);
    EXPECT_EQ(k.kickChair->position(), start);
    EXPECT_FALSE(k.kickChairDetected);
    EXPECT_TRUE(k.allowTouch);
    EXPECT_TRUE(k.markerArrow()->activeSelf());
    EXPECT_TRUE(k.markerBar(22)->activeSelf());
}

struct EndCase {
    // Also becomes the test's name, so it has to be unique and a plain identifier.
    const char* what;
    int previousBest, score;
    bool videoReady, offer, ratePrompt;
    const char* label;
};

class RunEnd : public KickFlow, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RunEnd, OffersFromThreeAndWritesTheBestLine) {
    const EndCase& c = GetParam();
    main& m = g.game();
    m.bestScoreKick = c.previousBest;
    m.currentScore = c.score;
    g.runtime().ads().setVideoReady(c.videoReady);
    GameObject* share = m.gameOverScreen->find(paths::kSharePanel);
    // Switched on beforehand, so that the check at the end would notice the kick mode hiding it.
    share->setActive(true);
    m.attemptsLeft = 0;
    k.tryAgain(true);
    EXPECT_EQ(m.state, kGameOver);
    EXPECT_EQ(m.gameOverScreen->find(paths::kExtraAttemptsButton)->activeSelf(), c.offer);
    EXPECT_EQ(m.gameOverScreen->find(paths::kRatePrompt)->activeSelf(), c.ratePrompt);
    EXPECT_EQ(g.input().bestScoreText->text, c.label);
    EXPECT_TRUE(share->activeSelf()) << "the kick mode leaves the share panel alone";
    EXPECT_EQ(m.bestScoreKick, std::max(c.previousBest, c.score));
}

// The offer needs both a score of 3 and a ready video: 3 with a video gets it, 2 with a video or 3
// without one does not. A first best of 7 over 0 still reads "Best: 0", while 6 over 4 gets the
// new best text and the rating prompt.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunEnd,
    ::testing::Values(EndCase{"scoreThree", 10, 3, true, true, false, "Best: 10"},
                      EndCase{"scoreTwo", 10, 2, true, false, false, "Best: 10"},
                      EndCase{"noVideo", 10, 3, false, false, false, "Best: 10"},
                      EndCase{"firstBest", 0, 7, true, true, false, "Best: 0"},
                      EndCase{"newBest", 4, 6, false, false, true,
                              "New Best Score!\nPrevious Best: 4"}),
    [](const auto& info) { return std::string(info.param.what); });

// The continuation after a watched video: five attempts, one of them for the retry itself.
TEST_F(KickFlow, ExtraAttemptsRetryTheFailedHalf) {
    main& m = g.game();
    m.attemptsLeft = 0;
    k.actionID = 2;
    k.tryAgain(true);
    ASSERT_EQ(m.state, kGameOver);
    // Stands for the reward; the retry then spends one of the five, leaving 4, and goes back to
    // aiming.
    m.attemptsLeft = 5;
    m.currentRules()->retry();
    EXPECT_EQ(m.attemptsLeft, 4);
    EXPECT_EQ(k.actionID, 0);
}

TEST_F(KickFlow, TheBackKeyHoldsKickTapsUntilThePromptIsGoneAndAMomentMore) {
    main& m = g.game();
    m.goBack();
    EXPECT_FALSE(k.allowTouch);
    m.hideGoBackScreen();
    // Taps are still held 3 frames after the prompt closes and must be free by the ninth.
    g.frames(3);
    EXPECT_FALSE(k.allowTouch);
    g.frames(6);
    EXPECT_TRUE(k.allowTouch);
}

TEST_F(KickFlow, RestartPutsTheCourseBack) {
    main& m = g.game();
    // The mirrored arrow and the moved platform imitate a run that has got past its first stage,
    // so the restart has something to undo.
    k.arrow->setLocalScale({-1, 1, 1});
    k.currentPlatform = k.nextPlatform;
    m.attemptsLeft = 0;
    k.tryAgain(true);
    m.restartGame();
    // Here -1 is the state before the opening tap, which is why the tap at the end has to bring it
    // to 0.
    EXPECT_EQ(k.actionID, -1);
    EXPECT_FALSE(k.enabled());
    EXPECT_EQ(k.arrow->localScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(k.currentPlatform, k.initialPlatform);
    EXPECT_FLOAT_EQ(k.nextPlatform->localPosition().z, -9.0f);
    EXPECT_FALSE(k.kickChair->activeSelf());
    EXPECT_TRUE(g.input().touchAllowed);
    EXPECT_EQ(m.attemptsLeft, 4);
    EXPECT_EQ(m.state, kIdle);
    // The next run starts as the first did.
    g.tap();
    EXPECT_EQ(k.actionID, 0);
    EXPECT_TRUE(k.kickChair->activeSelf());
}

}  // namespace
}  // namespace tumbleseat::test
