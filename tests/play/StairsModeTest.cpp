// Stairs mode in the game scene: the height rule with real bodies resting where a throw
// ends, the strict judgement, and the staircase a landing builds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/dynamics/RigidBody.h"
#include "play/ChairPaths.h"
#include "play/stairs/StairsMode.h"
#include "scene/Tuning.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

using engine::GameObject;
using engine::Vec3;
using test::GameFixture;

class Stairs : public ::testing::Test {
protected:
    void SetUp() override {
        m.stairsButton();
        for (int i = 0; i < 600 && !m.allowModeChange; ++i) g.frames(1);
        g.frames(60);
        stair = in.stair;
    }
    // Drops the flicked chair, free of the pivot, from just above a point, and lets it settle.
    void settleChairAt(const Vec3& above, const Vec3& euler) {
        in.releaseChair();
        in.chair->setPositionAndRotation(above, engine::eulerToQuat(euler));
        auto* rb = in.chair->getComponent<engine::RigidBody>();
        rb->setKinematic(false);
        rb->setVelocity(Vec3(0.0f));
        rb->setAngularVelocity(Vec3(0.0f));
        g.frames(120);
    }
    // Just above the middle of the stair's slab.
    Vec3 overSlab() const { return stair->position() + Vec3(0, 1.0f, tuning::kStairSlabShift); }
    float heightAboveStair() const { return in.chair->position().y - stair->position().y; }

    GameFixture g;
    main& m = g.game();
    InputControl& in = g.input();
    GameObject* stair = nullptr;
};

TEST_F(Stairs, AChairRestingOnTheStairClearsTheLandingHeightAndOneThatFellShortDoesNot) {
    const Vec3 top = overSlab();
    const struct {
        const char* pose;
        Vec3 at;
        Vec3 euler;
        bool landed;
    } cases[] = {
        {"upright on the stair", top, {0, 180, 0}, true},
        {"on its side on the stair", top + Vec3(0, 0.2f, 0), {0, 180, 90}, true},
        {"upright on the ground in front of it", {0, 0.3f, 0.2f}, {0, 180, 0}, false},
    };
    for (const auto& c : cases) {
        settleChairAt(c.at, c.euler);
        EXPECT_EQ(heightAboveStair() > StairsMode::kLandedHeight, c.landed)
            << c.pose << ": " << heightAboveStair();
    }
}

TEST_F(Stairs, AChairAtExactlyTheLandingHeightIsAMissAndOneJustAboveALanding) {
    for (const float above : {StairsMode::kLandedHeight, StairsMode::kLandedHeight + 0.001f}) {
        const int attempts = m.attemptsLeft;
        const int score = m.getCurrentScore();
        g.play("hold 0.1");
        // Held in the air where the judgement will find it.
        auto* rb = in.chair->getComponent<engine::RigidBody>();
        rb->setKinematic(true);
        in.chair->setPosition({0, stair->position().y + above, stair->position().z});
        g.play("wait 3.2");
        if (above == StairsMode::kLandedHeight) {
            EXPECT_EQ(m.attemptsLeft, attempts - 1);
            EXPECT_EQ(m.getCurrentScore(), score);
        } else {
            EXPECT_EQ(m.getCurrentScore(), score + 1);
        }
        g.play("wait 2");
    }
}

// From `tumbleseat --autoplay stairs`: the first throw of a run lands with holds of 50-220 ms
// (the flat throws the deep first stair catches) and 250-350 ms; 600 ms lobs it back short.
TEST_F(Stairs, TheFirstThrowLandsFromTheMiddleOfItsWindowAndNotFarOutsideIt) {
    const char* throwAndJudge = "wait 0.1\nuntil InputControl.touchAllowed == true timeout 6";
    ASSERT_EQ(g.play(std::string("hold 0.6\n") + throwAndJudge), 0);
    EXPECT_EQ(m.getCurrentScore(), 0);
    EXPECT_EQ(m.attemptsLeft, 1);
    // The retry starts from the same launch point and the same first stair.
    ASSERT_EQ(g.play(std::string("hold 0.13\n") + throwAndJudge), 0);
    EXPECT_EQ(m.getCurrentScore(), 1);
    EXPECT_EQ(m.attemptsLeft, 2);
}

TEST_F(Stairs, ALandingBuildsTheNextStairOneStepOnAndGlidesEverythingAlong) {
    settleChairAt(overSlab(), {0, 180, 0});
    in.touchAllowed = false;
    const Vec3 camera = m.object().position();
    const Vec3 reached = stair->position();
    in.startSequence(in.manageStairsMode());
    g.play("wait 3.0");
    // Judged at three seconds: a point and a new stair far out, sliding in.
    GameObject* container = in.stairsGroup->find(paths::kStairContainer);
    for (int i = 0; i < 10 && m.getCurrentScore() == 0; ++i) g.frames(1);
    ASSERT_EQ(m.getCurrentScore(), 1);
    ASSERT_EQ(container->childCount(), 1u);
    GameObject* next = container->child(0);
    EXPECT_EQ(in.stair, next);
    const Vec3 made = next->position();
    EXPECT_NEAR(made.x, 0, 1e-4);
    EXPECT_NEAR(made.y, 0.29f, 1e-4);
    EXPECT_LT(made.z, -2.68f);
    EXPECT_GT(made.z, -10.31f);
    // Presses do nothing while it glides.
    EXPECT_FALSE(in.touchAllowed);
    g.play("hold 0.1");
    EXPECT_EQ(m.state, kIdle);
    for (int i = 0; i < 300 && !in.touchAllowed; ++i) g.frames(1);
    ASSERT_TRUE(in.touchAllowed);
    EXPECT_NEAR(next->position().y, reached.y + 0.2f, 0.01);
    EXPECT_NEAR(next->position().z, reached.z - 1.3f, 0.05);
    EXPECT_NEAR(m.object().position().z, camera.z - 1.3f, 0.05);
    EXPECT_NEAR(in.chair->position().y, in.projectileChairPosition.y + 0.2f, 0.002);
    EXPECT_NEAR(in.pivot->position().y, 2.7f, 1e-4);
    EXPECT_NEAR(in.pivot->position().z, -1.3f, 1e-4);
}

TEST_F(Stairs, AChairLandedAboveTheLaunchHeightStillGlidesBackAndTheStairComesIn) {
    // Upside down on the slab, its origin (the legs' tips) stands higher than the next launch
    // point: the glide must not end at once, or the chair and the new stair stay stranded.
    settleChairAt(overSlab() + Vec3(0, 0.9f, 0), {180, 180, 0});
    const float launchY = in.projectileChairPosition.y + 0.2f;
    ASSERT_GT(in.chair->position().y, launchY + 0.1f);
    in.touchAllowed = false;
    const Vec3 reached = stair->position();
    in.startSequence(in.manageStairsMode());
    for (int i = 0; i < 600 && !in.touchAllowed; ++i) g.frames(1);
    ASSERT_EQ(m.getCurrentScore(), 1);
    ASSERT_TRUE(in.touchAllowed);
    EXPECT_NEAR(in.chair->position().y, launchY, 0.002);
    EXPECT_NEAR(in.chair->position().z, in.projectileChairPosition.z - 1.3f, 0.05);
    EXPECT_NEAR(in.stair->position().z, reached.z - 1.3f, 0.05);
}

// A chair that came to rest at the height of the next launch point, or a hair above or below
// it: the glide still brings the new stair, the camera and the chair to their places.
TEST_F(Stairs, AChairRestingAtTheNextLaunchHeightStillGlidesEverythingIntoPlace) {
    for (const float off : {0.0f, 0.0009f, -0.0009f}) {
        const int score = m.getCurrentScore();
        const Vec3 camera = m.object().position();
        const Vec3 reached = in.stair->position();
        const Vec3 launch =
            in.projectileChairPosition +
            float(score + 1) * Vec3(0, StairsMode::kStepUp, -StairsMode::kStepAlong);
        g.play("hold 0.1");
        // Held where the judgement will find it: on the stair, at the next launch height.
        in.chair->getComponent<engine::RigidBody>()->setKinematic(true);
        in.chair->setPosition({0, launch.y + off, reached.z});
        for (int i = 0; i < 600 && m.getCurrentScore() == score; ++i) g.frames(1);
        ASSERT_EQ(m.getCurrentScore(), score + 1) << off;
        for (int i = 0; i < 600 && !in.touchAllowed; ++i) g.frames(1);
        ASSERT_TRUE(in.touchAllowed);
        const Vec3 stairTarget = reached + Vec3(0, StairsMode::kStepUp, -StairsMode::kStepAlong);
        EXPECT_LT(glm::distance(in.stair->position(), stairTarget), 0.002f) << off;
        EXPECT_LT(glm::distance(m.object().position(),
                                camera + Vec3(0, StairsMode::kStepUp, -StairsMode::kStepAlong)),
                  0.002f)
            << off;
        EXPECT_LT(glm::distance(in.chair->position(), launch), 0.002f) << off;
    }
}

TEST_F(Stairs, TheFirstNewStairStartsFarOutAndGlidesOneStepPerPhysicsStep) {
    settleChairAt(overSlab(), {0, 180, 0});
    in.startSequence(in.manageStairsMode());
    for (int i = 0; i < 400 && in.stair == stair; ++i) g.frames(1);
    GameObject* container = in.stairsGroup->find(paths::kStairContainer);
    ASSERT_EQ(container->childCount(), 1u);
    const Vec3 p = container->child(0)->position();
    const Vec3 made{0, 0.29f, -10.3f};
    const Vec3 target{0, 0.29f, -2.68f};
    // Made at (0, 0.29, -10.3); after n steps of 0.2 it lies at made + (target - made)(1 - 0.8^n).
    EXPECT_NEAR(p.y, 0.29f, 1e-4);
    const float n = std::log((target.z - p.z) / (target.z - made.z)) / std::log(0.8f);
    EXPECT_NEAR(n, std::round(n), 1e-2) << "whole physics steps of the glide";
}

TEST_F(Stairs, ThreeMissesEndTheRunAndTheRestartTakesTheStaircaseDown) {
    for (int i = 0; i < 3; ++i) g.play("hold 0\nwait 3.3");
    EXPECT_EQ(m.state, kGameOver);
    m.restartGame();
    g.frames(2);
    EXPECT_EQ(in.stair, in.stairsGroup->find(paths::kFirstStair));
    EXPECT_EQ(in.stairsGroup->find(paths::kStairContainer)->childCount(), 0u);
    EXPECT_EQ(m.object().position(), Vec3(-8.7f, 4.44f, 4.0f));
    EXPECT_TRUE(in.touchAllowed);
}

}  // namespace
}  // namespace tumbleseat::test
