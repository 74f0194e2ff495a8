// The words that say where a run stands: "Keep going!" with the attempt icons and the hold
// marker back when a run goes on after the extra-attempts video, and "Last chance!" while a
// run is played with no attempt left. They read the game and never write it.
#include <gtest/gtest.h>

#include <string>

#include "bottle/BottleFixture.h"
#include "effects/RunCues.h"
#include "effects/RunFeedback.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

// A stack run of four points that ends, with a video ready to continue it.
const char* kRunOfFour =
    "ads fetch-delay 1\nframes 1\nuntil LocalAds.videoAvailable timeout 3\n"
    "hold 0.66\nuntil InputControl.touchAllowed timeout 5\n"
    "hold 0.72\nuntil InputControl.touchAllowed timeout 5\n"
    "hold 0.65\nuntil InputControl.touchAllowed timeout 5\n"
    "hold 0.67\nuntil InputControl.touchAllowed timeout 5\n"
    "expect main.currentScore == 4\n"
    "hold 0\nuntil InputControl.touchAllowed timeout 5\n"
    "hold 0\nuntil InputControl.touchAllowed timeout 5\n"
    "hold 0\nuntil main.state == 2 timeout 5\n";

bool shown(GameFixture& g, const std::string& path) { return g.object(path).activeInHierarchy(); }

// A continued run keeps the game-over state, so a throw is followed to its judgement here.
int miss(GameFixture& g) {
    return g.play("hold 0\nuntil InputControl.touchAllowed timeout 5\nframes 1");
}

TEST(RunCues, AContinuedRunBringsBackTheIconsAndTheHoldMarkerWithKeepGoing) {
    GameFixture g;
    ASSERT_EQ(g.play(kRunOfFour), 0);
    const RunFeedback& feedback = *g.object("Canvas").getComponent<RunFeedback>();
    EXPECT_FALSE(shown(g, "Canvas/RunCues/KeepGoing"));
    EXPECT_FALSE(feedback.attemptIcons->activeSelf());

    ASSERT_EQ(g.play("tap Canvas/GameOverScreen/ExtraAttempts\n"
                     "until LocalAds.lastEvent == \"incentivized_result_complete\" timeout 7\n"
                     "expect main.state == 2\nexpect main.attemptsLeft == 4"),
              0);
    EXPECT_TRUE(shown(g, "Canvas/RunCues/KeepGoing"));
    EXPECT_TRUE(feedback.attemptIcons->activeSelf());
    EXPECT_TRUE(shown(g, "Canvas/HoldMarker"));
    EXPECT_FALSE(shown(g, "Canvas/RunCues/LastChance"));

    // The cue goes by itself; the icons and the marker stay for the run, and grey at a miss.
    g.frames(int(RunCues::kKeepGoingSeconds * 60) + 2);
    EXPECT_FALSE(shown(g, "Canvas/RunCues/KeepGoing"));
    ASSERT_EQ(miss(g), 0);
    EXPECT_EQ(g.game().attemptsLeft, 3);
    EXPECT_TRUE(feedback.attemptIcons->activeSelf());
    EXPECT_TRUE(shown(g, "Canvas/HoldMarker"));

    // The continued run ends as any run does: the icons and the marker go with it.
    while (g.game().attemptsLeft > 0) ASSERT_EQ(miss(g), 0);
    EXPECT_TRUE(shown(g, "Canvas/RunCues/LastChance"));
    ASSERT_EQ(g.play("hold 0\nuntil Canvas/GameOverScreen.active timeout 5\nframes 1"), 0);
    EXPECT_TRUE(g.game().gameOverScreen->activeSelf());
    EXPECT_FALSE(feedback.attemptIcons->activeSelf());
    EXPECT_FALSE(shown(g, "Canvas/HoldMarker"));
    EXPECT_FALSE(shown(g, "Canvas/RunCues/LastChance"));
}

using LastChance = BottleFixture;

// A bad landing on the button at no attempt left plays on; only the water ends the run.
TEST_F(LastChance, TheBottlePlayedAtNoAttemptLeftSaysSoUntilTheRunEnds) {
    throwBottle();
    g.frames(1);
    EXPECT_FALSE(shown(g, "Canvas/RunCues/LastChance")) << "two attempts left";
    m.attemptsLeft = 1;
    bottleOnButton(0);  // lying: the last attempt goes
    g.frames(1);
    ASSERT_EQ(m.attemptsLeft, 0);
    ASSERT_EQ(m.state, kInRun);
    EXPECT_TRUE(shown(g, "Canvas/RunCues/LastChance"));

    throwBottle();
    bottleOnButton(240);  // leaning back: no attempt to take, the run goes on
    g.frames(1);
    ASSERT_EQ(m.state, kInRun);
    EXPECT_TRUE(shown(g, "Canvas/RunCues/LastChance"));

    throwBottle();
    bottleInWater();
    g.frames(1);
    ASSERT_EQ(m.state, kGameOver);
    EXPECT_FALSE(shown(g, "Canvas/RunCues/LastChance"));
    m.restartGame();
    g.frames(1);
    EXPECT_FALSE(shown(g, "Canvas/RunCues/LastChance"));
}

}  // namespace
}  // namespace tumbleseat::test
