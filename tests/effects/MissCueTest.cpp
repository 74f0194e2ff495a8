// The cues a throw gets before its judgement: "Miss" as soon as it is plainly lost, never for
// a throw that then scores and never twice for one throw; "Landed!" while one at rest waits;
// a ring where a press went down that the mode did not take.
#include <gtest/gtest.h>

#include "effects/RunFeedback.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

using test::GameFixture;

RunFeedback& feedbackOf(GameFixture& g) { return *g.object("Canvas").getComponent<RunFeedback>(); }

std::string textOf(const engine::GameObject* o) { return o->getComponent<engine::Text>()->text; }

struct ThrowSeen {
    bool scored = false;
    int missCues = 0;
    bool missAhead = false;  // a cue came while the attempt was still to be taken
    bool landedCue = false;
};

// One throw held `hold` seconds, watched frame by frame until the mode takes presses again or
// the run is over.
ThrowSeen watchOneThrow(GameFixture& g, double hold) {
    RunFeedback& f = feedbackOf(g);
    ThrowSeen seen;
    const int score = g.game().currentScore;
    const int left = g.game().attemptsLeft;
    EXPECT_EQ(g.play("hold " + std::to_string(hold)), 0);
    bool missShown = f.missLabel->activeSelf();
    for (int i = 0; i < 60 * 12; ++i) {
        g.frames(1);
        const bool shown = f.missLabel->activeSelf();
        if (shown && !missShown) {
            ++seen.missCues;
            if (g.game().attemptsLeft == left && g.game().state == kInRun) seen.missAhead = true;
        }
        missShown = shown;
        if (f.waitLabel->object().activeSelf()) seen.landedCue = true;
        if (g.input().touchAllowed || g.game().state == kGameOver) break;
    }
    seen.scored = g.game().currentScore > score;
    return seen;
}

struct SweepCase {
    const char* name;
    int mode;
    double firstHold, lastHold, step;
    bool expectScores;
};

class MissCue : public ::testing::TestWithParam<SweepCase> {};

// Holds across the whole swing: every miss gets one cue, most of them ahead of the judgement,
// and no throw that scores gets one.
TEST_P(MissCue, ComesOnceForEveryMissAndNeverForAThrowThatScores) {
    const SweepCase c = GetParam();
    GameFixture g;
    // A sweep outlasts the adverts' pacing: no interstitial over the play area at a restart.
    ASSERT_EQ(g.play("ads none"), 0);
    if (c.mode != kStack) {
        g.game().switchMode(c.mode);
        for (int i = 0; i < 600 && !g.game().allowModeChange; ++i) g.frames(1);
        g.frames(30);
    }
    int scored = 0, ahead = 0, landedMisses = 0;
    for (double hold = c.firstHold; hold <= c.lastHold + 1e-9; hold += c.step) {
        const ThrowSeen seen = watchOneThrow(g, hold);
        if (seen.scored) {
            ++scored;
            EXPECT_EQ(seen.missCues, 0) << "hold " << hold;
        } else if (g.game().state == kGameOver) {
            // The card says the last miss: a label may not outlive the frame it came in.
            EXPECT_LE(seen.missCues, 1) << "hold " << hold;
        } else {
            EXPECT_EQ(seen.missCues, 1) << "hold " << hold;
            if (seen.landedCue) ++landedMisses;
        }
        if (seen.missAhead) ++ahead;
        if (g.game().state == kGameOver) {
            g.game().restartGame();
            g.frames(1);
        }
    }
    EXPECT_EQ(landedMisses, 0);  // "Landed!" is never said of a miss
    EXPECT_GT(ahead, 0);
    if (c.expectScores) {
        EXPECT_GT(scored, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, MissCue,
                         ::testing::Values(SweepCase{"stack", kStack, 0.0, 1.3, 0.05, true},
                                           SweepCase{"stairs", kStairs, 0.0, 1.3, 0.05, false},
                                           // Through the first stair's window, and on.
                                           SweepCase{"stairsWindow", kStairs, 0.28, 0.4, 0.01,
                                                     true},
                                           SweepCase{"bounce", kBounce, 0.0, 1.3, 0.1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A point in stack mode leaves the touch locked until the next chair is made: the chair at
// rest says "Landed!", a press then does nothing but shows that it was felt, and the ring
// says "Go!" once presses are taken again.
TEST(MissCue, APressDuringTheStacksLockIsAcknowledgedNotTaken) {
    GameFixture g;
    RunFeedback& f = feedbackOf(g);
    ASSERT_EQ(g.play("hold 0.64"), 0);
    for (int i = 0; i < 180 && g.game().currentScore == 0; ++i) g.frames(1);
    ASSERT_EQ(g.game().currentScore, 1);
    g.frames(int(RunFeedback::kSteadyFor * 60) + 2);
    ASSERT_TRUE(f.waitLabel->object().activeSelf());
    EXPECT_EQ(f.waitLabel->text, "Landed!");
    ASSERT_FALSE(g.input().touchAllowed);

    ASSERT_EQ(g.play("press 0.5 0.6\nframes 2\nrelease\nframes 1"), 0);
    EXPECT_FALSE(g.input().playing);  // the rules took nothing
    ASSERT_TRUE(f.pressMark->activeSelf());
    EXPECT_EQ(textOf(f.pressMark->child(1)), "Wait\u2026");

    for (int i = 0; i < 180 && !g.input().touchAllowed; ++i) g.frames(1);
    ASSERT_TRUE(g.input().touchAllowed);
    g.frames(1);
    EXPECT_EQ(textOf(f.pressMark->child(1)), "Go!");
    g.frames(int(RunFeedback::kSteadyFor * 60) + 2);
    EXPECT_FALSE(f.waitLabel->object().activeSelf());
}

}  // namespace
}  // namespace tumbleseat::test
