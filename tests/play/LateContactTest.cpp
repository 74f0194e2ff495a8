// A chair that reaches the sensor below after its throw was judged: the run that ended with it
// gains nothing, and the next run plays with a chair of its own.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/dynamics/RigidBody.h"
#include "play/ChairPaths.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

// From a fresh start with the default seed (the fixture has run the first frame), the third
// throw misses, rolls on after the game over and comes to rest with its trigger on the bottom
// chair's sensor about 2.8 s later.
const char* const kThreeMissesAndALateLanding = R"(frames 2
press 0.5 0.45
frames 30
release
wait 2.5
press 0.5 0.45
frames 20
release
wait 2.5
press 0.5 0.45
frames 50
release
wait 6
)";

TEST(LateContact, AChairLandingAfterTheGameOverScoresNothing) {
    GameFixture g;
    ASSERT_EQ(g.play(kThreeMissesAndALateLanding), 0);
    main& m = g.game();
    ASSERT_EQ(m.state, kGameOver);
    EXPECT_EQ(m.currentScore, 0);
    EXPECT_EQ(m.coins, 0.0f);
    // Not taken into the stack either: the restart destroys whatever the stack holds.
    InputControl& in = g.input();
    ASSERT_NE(in.chair, nullptr);
    EXPECT_NE(in.chair->parent(), in.chairsGroup->child(0));
    EXPECT_EQ(in.lowerChair, in.firstChair);
}

TEST(LateContact, TheNextRunThrowsItsOwnChair) {
    GameFixture g;
    ASSERT_EQ(g.play(kThreeMissesAndALateLanding), 0);
    ASSERT_EQ(g.play("tap Canvas/GameOverScreen/Retry\nframes 60\npress 0.5 0.45\nframes 30"), 0);
    InputControl& in = g.input();
    ASSERT_NE(in.chair, nullptr);
    auto* body = in.chair->getComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic()) << "the press swings the chair";
    ASSERT_EQ(g.play("release\nwait 3"), 0);
    EXPECT_EQ(g.game().state, kInRun);
    EXPECT_GE(g.game().attemptsLeft, 1) << "the throw was judged as a throw of this run";
}

}  // namespace
}  // namespace tumbleseat::test
