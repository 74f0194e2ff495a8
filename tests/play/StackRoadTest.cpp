// The road of a stack throw through the headless runner, as a player plays it: holds that
// land (picked from the windows `tumbleseat --autoplay stack` prints), holds that miss, and
// the retry control of the game-over screen.
#include <gtest/gtest.h>

#include "effects/ChairTrail.h"
#include "game/ScreenPaths.h"
#include "platform/core/World.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"
#include "play/ChairContact.h"
#include "play/ChairPaths.h"
#include "scene/Tuning.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

using engine::GameObject;
using engine::Vec3;

// Landing holds for the first throws of a run, from the middle of the autoplay's windows.
constexpr double kLandingHolds[] = {0.64, 0.72, 0.66};
// From a scan of holds (20 ms steps) for the first throw after a landing, three misses and
// a retry: 540-800 ms land, except around 640 ms.
constexpr double kLandingAfterRestart = 0.70;
// A release at once: the chair drops from its launch pose, far from the stack.
constexpr double kMissHold = 0.0;

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool sameRotation(const engine::Quat& a, const engine::Quat& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

engine::RigidBody* body(GameObject* o) { return o->getComponent<engine::RigidBody>(); }

GameObject* stackContainer(GameFixture& g) {
    return g.input().chairsGroup->find(paths::kStackContainer);
}

class StackRoad : public ::testing::Test {
protected:
    GameFixture g;
};

TEST_F(StackRoad, ALandingScoresFreezesTheChairOnTheStackAndHangsANewOne) {
    InputControl& in = g.input();
    GameObject* thrown = in.chair;
    GameObject* bottom = in.firstChair;
    const Vec3 cameraBefore = g.game().object().position();
    // As after a miss: the landing must give the attempts back.
    g.game().attemptsLeft = 1;

    ASSERT_TRUE(g.throwChair(kLandingHolds[0]));

    EXPECT_EQ(g.game().currentScore, 1);
    EXPECT_EQ(g.game().scoreText->text, "1");
    EXPECT_EQ(g.game().state, kInRun);
    EXPECT_EQ(g.game().attemptsLeft, 2);
    EXPECT_TRUE(in.touchAllowed);

    // The thrown chair stands exactly on the bottom chair, frozen, inside the stack container.
    EXPECT_EQ(thrown->parent(), stackContainer(g));
    expectNear(thrown->position(), {0, bottom->position().y + 0.2f, bottom->position().z});
    EXPECT_TRUE(sameRotation(thrown->rotation(), in.firstChairRotation));
    ASSERT_NE(body(thrown), nullptr);
    EXPECT_TRUE(body(thrown)->isKinematic());
    EXPECT_EQ(thrown->find(paths::kChairContactTrigger)->getComponent<ChairContact>(), nullptr);
    EXPECT_EQ(thrown->getComponent<ChairTrail>(), nullptr);
    EXPECT_EQ(thrown->getComponent<engine::ParticleSystem>(), nullptr);
    EXPECT_EQ(in.lowerChair, thrown);

    // The bottom chair keeps its sensor, hidden, for the next run; the plinth shows and grows.
    ASSERT_NE(bottom->find(paths::kChairSensor), nullptr);
    EXPECT_FALSE(bottom->find(paths::kChairSensor)->activeSelf());
    EXPECT_TRUE(body(bottom)->isKinematic());
    EXPECT_TRUE(in.boxBase->activeSelf());
    expectNear(in.boxBase->localScale(), {37, 28, 42});

    // A fresh chair hangs at the launch pose, on the pivot, reporting to this input.
    GameObject* next = in.chair;
    ASSERT_NE(next, thrown);
    EXPECT_EQ(in.chairTransform, next);
    expectNear(next->position(), tuning::kLaunchPosition);
    EXPECT_TRUE(sameRotation(next->rotation(), in.projectileChairRotation));
    EXPECT_EQ(in.pivot->getComponent<engine::FixedJoint>()->connectedBody(), body(next));
    EXPECT_EQ(
        next->find(paths::kChairContactTrigger)->getComponent<ChairContact>()->inputControlRef,
        &in);

    // The next throw is a little harder and a little more patient; the camera steps back.
    EXPECT_NEAR(in.angularDrag, 0.0004f, 1e-7f);
    EXPECT_NEAR(body(next)->angularDrag(), 0.0004f, 1e-7f);
    EXPECT_NEAR(in.timeOut, 2.025f, 1e-5f);
    expectNear(g.game().object().position(), cameraBefore + Vec3(-0.113f, 0.0756f, -0.0433f),
               1e-4f);
}

TEST_F(StackRoad, TheSecondLandingTakesBodyAndSensorFromTheChairBelow) {
    InputControl& in = g.input();
    ASSERT_TRUE(g.throwChair(kLandingHolds[0]));
    GameObject* first = in.lowerChair;
    const float firstY = first->position().y;
    ASSERT_TRUE(g.throwChair(kLandingHolds[1]));
    g.frames(1);  // the destroyed parts go at the end of a frame

    ASSERT_EQ(g.game().currentScore, 2);
    EXPECT_EQ(body(first), nullptr);
    EXPECT_EQ(first->find(paths::kChairSensor), nullptr);
    GameObject* second = in.lowerChair;
    ASSERT_NE(second, first);
    EXPECT_EQ(stackContainer(g)->childCount(), 2u);
    EXPECT_NEAR(second->position().y, firstY + 0.2f, 1e-4f);
    EXPECT_NE(second->find(paths::kChairSensor), nullptr);
    expectNear(in.boxBase->localScale(), {37, 28, 52});
    EXPECT_NEAR(in.angularDrag, 0.0004f * 1 + 0.0004f * 2, 1e-6f);
    EXPECT_NEAR(in.timeOut, 2.05f, 1e-5f);
}

TEST_F(StackRoad, NewChairsCountDownThroughTheSwatchesFromThePlayersColour) {
    InputControl& in = g.input();
    g.game().lastUnlockedChairColor = 1;
    in.stackChairColorCounter = 1;
    auto swatch = [&](int n) {
        return in.chairColorsGroup->child(std::size_t(n))
            ->getComponent<engine::ImageWidget>()
            ->color;
    };
    // Colours 1, 0, then the player's colour 1 again.
    for (int landing = 0; landing < 3; ++landing) {
        ASSERT_TRUE(g.throwChair(kLandingHolds[landing]));
        ASSERT_EQ(g.game().currentScore, landing + 1) << "throw " << landing + 1 << " did not land";
        const engine::Color expected = swatch(landing == 1 ? 0 : 1);
        const engine::Color made = in.chair->getComponent<engine::MeshRenderer>()->material().color;
        EXPECT_EQ(made, expected) << "chair made after landing " << landing + 1;
        EXPECT_EQ(in.chair->getComponent<engine::ParticleSystem>()->startColor, expected);
    }
    EXPECT_NE(swatch(0), swatch(1));
}

TEST_F(StackRoad, ALongHoldKeepsTheChairSwingingAndIsNeverJudged) {
    InputControl& in = g.input();
    const auto at = g.host().playAreaPoint();
    ASSERT_TRUE(at);
    g.host().pointerDown(*at);
    g.frames(int((in.timeOut + 1.0f) * 60));  // longer than the judgement's wait

    EXPECT_EQ(g.game().state, kInRun);
    EXPECT_TRUE(in.playing);
    EXPECT_TRUE(in.touchAllowed);
    EXPECT_EQ(g.game().attemptsLeft, 2);
    EXPECT_FALSE(body(in.pivot)->isKinematic());
    EXPECT_NEAR(body(in.pivot)->angularVelocity().x, in.pivotAngVelocity, 1e-3f);
    EXPECT_EQ(in.pivot->getComponent<engine::FixedJoint>()->connectedBody(), body(in.chair));
    EXPECT_FALSE(g.game().mainMenu->activeSelf());
    EXPECT_FALSE(in.tutorial->activeSelf());
    EXPECT_TRUE(g.game().scoreText->object().activeSelf());
    EXPECT_TRUE(g.game().restartSceneButton->activeSelf());

    // The release frees the chair from the pivot, which stops where it is.
    g.host().pointerUp(*at);
    g.frames(1);
    EXPECT_FALSE(in.touchAllowed);
    EXPECT_FALSE(in.playing);
    EXPECT_EQ(in.pivot->getComponent<engine::FixedJoint>()->connectedBody(), nullptr);
    EXPECT_TRUE(body(in.pivot)->isKinematic());
    EXPECT_FALSE(body(in.chair)->isKinematic());
}

TEST_F(StackRoad, ThreeMissesInARowEndTheRun) {
    InputControl& in = g.input();
    const std::pair<int, int> attemptsAfter[] = {{1, kInRun}, {0, kInRun}, {0, kGameOver}};
    for (const auto& [attempts, state] : attemptsAfter) {
        ASSERT_TRUE(g.throwChair(kMissHold));
        EXPECT_EQ(g.game().attemptsLeft, attempts);
        EXPECT_EQ(g.game().state, state);
        if (state == kInRun) {
            // The chair is back on the pivot at the launch pose for the retry.
            expectNear(in.chair->position(), in.projectileChairPosition);
            EXPECT_EQ(in.pivot->getComponent<engine::FixedJoint>()->connectedBody(),
                      body(in.chair));
        }
    }
    main& m = g.game();
    EXPECT_EQ(m.currentScore, 0);
    EXPECT_EQ(in.bestScoreText->text, "Best: 0");
    EXPECT_TRUE(m.gameOverScreen->activeInHierarchy());
    EXPECT_FALSE(m.gameOverScreen->find(paths::kRatePrompt)->activeSelf());
    EXPECT_FALSE(m.gameOverScreen->find(paths::kExtraAttemptsButton)->activeSelf());
    EXPECT_FALSE(m.restartSceneButton->activeSelf());
    EXPECT_FALSE(in.touchAllowed);
}

TEST_F(StackRoad, RetryFromTheGameOverScreenEmptiesTheStackAndPlaysAgain) {
    InputControl& in = g.input();
    ASSERT_TRUE(g.throwChair(kLandingHolds[0]));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(g.throwChair(kMissHold));
    ASSERT_EQ(g.game().state, kGameOver);
    ASSERT_EQ(stackContainer(g)->childCount(), 1u);
    EXPECT_EQ(g.game().bestScore, 1);

    // The tap's frame runs the restart; the old container is gone at the end of that frame.
    ASSERT_EQ(g.play(std::string("tap Canvas/GameOverScreen/") + paths::kRetryButton), 0);

    main& m = g.game();
    EXPECT_EQ(m.state, kIdle);
    EXPECT_EQ(m.currentScore, 0);
    EXPECT_EQ(m.attemptsLeft, 2);
    EXPECT_EQ(m.scoreText->text, "0");
    EXPECT_FALSE(m.scoreText->object().activeSelf());
    EXPECT_TRUE(m.mainMenu->activeInHierarchy());
    EXPECT_FALSE(m.gameOverScreen->activeInHierarchy());
    ASSERT_EQ(in.chairsGroup->childCount(), 1u);
    EXPECT_EQ(stackContainer(g)->childCount(), 0u);
    EXPECT_FALSE(in.boxBase->activeSelf());
    expectNear(in.boxBase->localScale(), {37, 28, 32});
    EXPECT_EQ(in.lowerChair, in.firstChair);
    EXPECT_TRUE(in.firstChair->find(paths::kChairSensor)->activeSelf());
    expectNear(in.chair->position(), in.projectileChairPosition);
    EXPECT_FALSE(body(in.chair)->isKinematic());
    EXPECT_TRUE(in.touchAllowed);
    EXPECT_FLOAT_EQ(in.timeOut, 2.0f);
    EXPECT_FLOAT_EQ(in.angularDrag, 0.0f);
    expectNear(m.object().position(), m.cameraInitPosition);

    // The run starts again from the bottom chair (the pivot keeps the turn of the last throw,
    // so the landing window differs from a fresh start's).
    ASSERT_TRUE(g.throwChair(kLandingAfterRestart));
    EXPECT_EQ(m.state, kInRun);
    EXPECT_EQ(m.currentScore, 1);
    EXPECT_EQ(stackContainer(g)->childCount(), 1u);
}

}  // namespace
}  // namespace tumbleseat::test
