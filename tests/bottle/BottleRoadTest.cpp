// One bottle attempt through the headless runner, as a player plays it: a hold from the
// middle of the window `tumbleseat --autoplay bottle` prints for the nearest platform lands
// the bottle upright on the button, the catapult throws the chair into the target, it dabs,
// and the next attempt starts at one of the four places.
#include <string>

#include "BottleFixture.h"
#include "platform/ui/Text.h"

namespace tumbleseat::test {
namespace {

using BottleRoad = test::BottleFixture;

// From the autoplay: at the nearest place, holds of 1250-1390 ms score (the bottle comes
// round to where it started); 1200 and 1430 ms are well outside.
constexpr const char* kScoringAttempt = R"(expect main.mode == 3
hold 1.32
until BottleButtonControl.triggered == true timeout 3
expect main.currentScore == 0
until main.currentScore == 1 timeout 4
expect main.attemptsLeft == 2
expect main.state == 1
until InputControl.touchAllowed == true timeout 3
expect BottleButtonControl.triggered == false
)";

TEST_F(BottleRoad, AHoldLandsTheBottleFiresTheCatapultAndScores) {
    ASSERT_EQ(g.play(kScoringAttempt), 0);
    EXPECT_EQ(m.currentScore, 1);
    EXPECT_EQ(m.scoreText->text, "1");
    EXPECT_TRUE(chair->isKinematic());
    EXPECT_NE(platformAtZ(platform->localPosition().z), nullptr);
    // The bottle is back on its pivot for the next attempt.
    EXPECT_EQ(in.bottlePivot->getComponent<engine::FixedJoint>()->connectedBody(), &bottleBody());
}

TEST_F(BottleRoad, AHoldWellOutsideTheWindowTakesAnAttemptAndScoresNothing) {
    for (const char* hold : {"1.2", "1.43"}) {
        ASSERT_EQ(g.play(std::string("hold ") + hold +
                         "\nwait 0.1\nuntil InputControl.touchAllowed == true timeout 6"),
                  0)
            << hold;
        EXPECT_EQ(m.currentScore, 0) << hold;
    }
    EXPECT_EQ(m.attemptsLeft, 0);
}

TEST_F(BottleRoad, AReleaseAtOnceFallsShortIntoTheWater) {
    ASSERT_EQ(g.play("hold 0\nuntil InputControl.touchAllowed == true timeout 3"), 0);
    EXPECT_EQ(m.attemptsLeft, 1);
    EXPECT_FALSE(button->triggered);
    EXPECT_EQ(m.currentScore, 0);
}

}  // namespace
}  // namespace tumbleseat::test
