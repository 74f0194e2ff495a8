// The expressions a script follows slow motion and camera moves with: the clocks and the
// current state of an object's animation.
#include <gtest/gtest.h>

#include "app/script/Expression.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

TEST(ClockExpressions, ReadTheTimeScaleGameTimeAndAnAnimationState) {
    test::GameFixture g;
    g.world().clock().setTimeScale(0.2f);
    g.frames(30);
    const Reading scale = readOperand(g.world(), "Time.timeScale");
    ASSERT_TRUE(scale.value) << scale.error;
    EXPECT_NEAR(std::get<double>(*scale.value), 0.2, 1e-6);
    // Game time runs at the scale, real time does not.
    EXPECT_TRUE(evaluate(g.world(), "Time.time < Time.unscaledTime").holds);
    EXPECT_TRUE(evaluate(g.world(), "Canvas/Tutorial.animatorState == \"Stack\"").holds);
    EXPECT_TRUE(evaluate(g.world(), "CameraRig.animatorState == \"Rest\"").ok);

    EXPECT_FALSE(readOperand(g.world(), "Time.speed").value);
    // An object without an animation has no state to read.
    EXPECT_FALSE(readOperand(g.world(), "BoxBase.animatorState").value);
}

}  // namespace
}  // namespace tumbleseat::test
