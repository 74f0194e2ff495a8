// The game as it stands after its first frame on a first start (no save file).
#include <gtest/gtest.h>

#include "game/ScreenPaths.h"
#include "support/GameFixture.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "play/ChairPaths.h"
#include "scene/Tuning.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

// Builds a fresh game for each test and reads the state that start-up left, without sending any
// input. The tests compare the controller, its screens and the chair input with literal values or
// with the scene's tuning constants, so a change to a starting value has to be made here too.
// Since each test owns its fixture, their order does not matter.
TEST(Startup, AFirstStartIsIdleInStackModeWithTwoAttemptsAndTheMenuShown) {
    GameFixture g;
    main& m = g.game();
    EXPECT_EQ(m.state, kIdle);
    EXPECT_EQ(m.mode, kStack);
    EXPECT_EQ(m.attemptsLeft, 2);
    EXPECT_EQ(m.currentScore, 0);
    EXPECT_EQ(m.bestScore, 0);
    EXPECT_TRUE(m.soundOn);
    EXPECT_EQ(g.world().clock().targetFrameRate(), 60);
    EXPECT_TRUE(m.mainMenu->activeInHierarchy());
    EXPECT_FALSE(m.gameOverScreen->activeInHierarchy());
    EXPECT_FALSE(m.goBackScreen->activeInHierarchy());
    EXPECT_FALSE(m.scoreText->object().activeInHierarchy());
    EXPECT_FALSE(m.restartSceneButton->activeInHierarchy());
    // The hint plays its stack animation.
    EXPECT_EQ(m.inputControlRef->tutorial->getComponent<engine::Animator>()->currentStateName(),
              "Stack");
}

TEST(Startup, ChairPricesRiseByTwoFromTwenty) {
    GameFixture g;
    const auto& prices = g.game().chairPrices;
    for (std::size_t i = 0; i < prices.size(); ++i)
        EXPECT_EQ(prices[i], 20 + 2 * int(i)) << "chair " << i + 1;
    // Fixes the length of the list as well: 78 = 20 + 2 * 29, so there are thirty prices. The loop
    // alone would accept a shorter list.
    EXPECT_EQ(prices.back(), 78);
}

TEST(Startup, TheCameraStartPoseIsItsScenePose) {
    GameFixture g;
    main& m = g.game();
    const engine::Vec3 p = m.object().position();
    EXPECT_NEAR(p.x, tuning::kCameraPosition.x, 1e-5f);
    EXPECT_NEAR(p.y, tuning::kCameraPosition.y, 1e-5f);
    EXPECT_NEAR(p.z, tuning::kCameraPosition.z, 1e-5f);
    // Compared exactly, unlike the checks above: the remembered start must equal the position the
    // object reports, whatever rounding the scene pose went through.
    EXPECT_EQ(m.cameraInitPosition, p);
    // A quaternion and its negation are the same rotation, so the dot product may be near 1 or
    // near -1; the absolute value accepts both.
    EXPECT_GT(std::abs(glm::dot(m.cameraInitRotation, m.object().rotation())), 1.0f - 1e-6f);
}

TEST(Startup, TheSharePanelIsAsWideAsTheScreensShapeTimes378) {
    GameFixture g;
    const engine::Display& d = g.runtime().display();
    auto* w = g.game().gameOverScreen->find(paths::kSharePanel)->getComponent<engine::Widget>();
    ASSERT_NE(w, nullptr);
    // The casts keep the division from dropping its fraction: a 1080 by 1920 screen gives 0.5625 *
    // 378 = 212.625, where whole numbers would give 0.
    EXPECT_NEAR(w->sizeDelta.x, float(d.width) / float(d.height) * 378.0f, 1e-3f);
}

TEST(Startup, TheChairInputTakesItsPosesAndDifficultyFromTheScene) {
    GameFixture g;
    InputControl& in = g.input();
    // The input must point back at this fixture's own controller.
    EXPECT_EQ(in.mainRef, &g.game());
    EXPECT_NE(in.kickModeRef, nullptr);
    EXPECT_EQ(in.projectileChairPosition, tuning::kLaunchPosition);
    EXPECT_EQ(in.firstChairPosition, tuning::kBottomChairPosition);
    EXPECT_TRUE(in.touchAllowed);
    EXPECT_FALSE(in.playing);
    EXPECT_FLOAT_EQ(in.upForce, 0.195f);
    EXPECT_FLOAT_EQ(in.timeOut, 2.0f);
    EXPECT_FLOAT_EQ(in.angularDrag, 0.0f);
    EXPECT_FLOAT_EQ(in.pivotAngVelocity, 4.5f);
    EXPECT_EQ(in.chairModel, 0);
    EXPECT_EQ(in.stackChairColorCounter, 0);
    // The hint's renderer is given channels of 255, which clamp to white, at half alpha.
    EXPECT_EQ(in.tutorial->find(paths::kTutorialHint)->getComponent<engine::ImageWidget>()->color,
              engine::Color(255, 255, 255, 0.5f));
}

}  // namespace
}  // namespace tumbleseat::test
