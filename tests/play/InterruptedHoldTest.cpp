// A hold the system takes away (the window loses focus mid-swing) throws nothing and costs
// nothing: the chair is back on the pivot and the next hold plays as usual.
#include <gtest/gtest.h>

#include "support/GameFixture.h"
#include "platform/core/World.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/Display.h"
#include "platform/ui/InputSystem.h"

namespace tumbleseat::test {
namespace {

using test::GameFixture;

TEST(InterruptedHold, TheChairGoesBackOnThePivotWithNoThrowAndNoAttemptLost) {
    GameFixture g;
    InputControl& in = g.input();
    auto* input = g.world().service<engine::InputSystem>();
    const engine::Display& d = g.runtime().display();
    input->pointerDown({d.width * 0.5f, d.height * 0.6f});
    g.frames(20);  // a third of a second of swing
    ASSERT_TRUE(in.playing);
    ASSERT_GT(glm::distance(in.chair->position(), in.projectileChairPosition), 0.1f);

    input->cancelAllPointers();
    g.frames(1);
    EXPECT_FALSE(in.playing);
    EXPECT_TRUE(in.touchAllowed);
    EXPECT_LT(glm::distance(in.chair->position(), in.projectileChairPosition), 1e-3f);
    EXPECT_EQ(in.pivot->getComponent<engine::FixedJoint>()->connectedBody(),
              in.chair->getComponent<engine::RigidBody>());

    // Well past the judgement a throw would have had: nothing was judged.
    g.frames(180);
    EXPECT_EQ(g.game().attemptsLeft, 2);
    EXPECT_EQ(g.game().currentScore, 0);
    EXPECT_LT(glm::distance(in.chair->position(), in.projectileChairPosition), 0.05f);

    // The lift that comes back with the focus finds no finger down and throws nothing either.
    input->pointerUp({d.width * 0.5f, d.height * 0.6f});
    g.frames(1);
    EXPECT_TRUE(in.touchAllowed);

    ASSERT_TRUE(g.throwChair(0.0));  // and the next hold throws
    EXPECT_EQ(g.game().attemptsLeft, 1);
}

}  // namespace
}  // namespace tumbleseat::test
