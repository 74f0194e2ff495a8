// Bounce mode: the looks at the chair, the slow-motion trigger's bounds, the push, and slow
// motion ended by the judgement, and the first throw's window, in the game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/RigidBody.h"
#include "play/ChairPaths.h"
#include "play/bounce/BounceMode.h"
#include "play/bounce/BounceSlowMotion.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

using engine::Vec3;
using Look = BounceMode::Look;
using test::GameFixture;

TEST(BounceLooks, HeightsAnglesAndTheFifthLook) {
    const struct {
        float height, angle;
        int second;
        Look look;
    } cases[] = {
        {1.3f, 270, 3, Look::Landed},  // exactly 1.3 is not a fall
        {1.2999f, 270, 3, Look::Fallen},
        {1.3f, 0, 3, Look::Undecided},
        {1.35f, 270, 3, Look::Undecided},  // exactly 1.35 is not a clean landing...
        {1.35f, 270, 7, Look::Landed},     // ...and scores only at the fifth look
        {1.3499f, 269.5f, 3, Look::Landed},
        {1.32f, 269, 4, Look::Undecided},  // both bounds excluded
        {1.32f, 271, 4, Look::Undecided},
        {1.32f, 270.9f, 6, Look::Landed},
        {2.0f, 45, 6, Look::Undecided},
        {2.0f, 45, 7, Look::Landed},  // up on something at the last look
        {0.5f, 270, 7, Look::Fallen},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BounceMode::judge(c.height, c.angle, c.second), c.look)
            << c.height << " m, " << c.angle << " deg, second " << c.second;
}

TEST(BounceLooks, AnUprightChairReadsTwoHundredSeventy) {
    EXPECT_NEAR(BounceMode::uprightAngle(engine::eulerToQuat({0, 180, 0})), 270, 1e-3);
    EXPECT_NEAR(BounceMode::uprightAngle(engine::eulerToQuat({0, 0, 0})), 270, 1e-3);
    // A chair lying on its back does not.
    EXPECT_GT(std::abs(BounceMode::uprightAngle(engine::eulerToQuat({90, 180, 0})) - 270), 45);
}

TEST(BounceSlowMotionBounds, AngleAndSpinBothStrict) {
    const struct {
        float angle, spin;
        bool on;
    } cases[] = {
        {28, -5.6f, true},  {22, -5.6f, false}, {33.5f, -5.6f, false}, {22.1f, -5.41f, true},
        {28, -5.4f, false}, {28, -5.8f, false}, {28, -5.79f, true},    {28, 5.6f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BounceSlowMotion::onCourse(c.angle, c.spin), c.on) << c.angle << ", " << c.spin;
}

class Bounce : public ::testing::Test {
protected:
    void SetUp() override {
        m.bounceButton();
        for (int i = 0; i < 600 && !m.allowModeChange; ++i) g.frames(1);
        g.frames(60);
    }
    BounceSlowMotion& trigger() {
        return *in.bounceGroup->getComponentInChildren<BounceSlowMotion>();
    }
    engine::Collider& contactTrigger() {
        return *in.chair->find(paths::kChairContactTrigger)->getComponent<engine::Collider>();
    }
    // A chair facing as at the launch, turned about x so that the judgement reads `degrees`.
    static engine::Quat readingAbout(float degrees) {
        return engine::eulerToQuat({degrees + 90, 180, 0});
    }
    // The chair freed and spinning about x at `spin`, as it passes the trigger.
    void passTrigger(const engine::Quat& pose, float spin) {
        in.releaseChair();
        in.chair->setRotation(pose);
        auto* rb = in.chair->getComponent<engine::RigidBody>();
        rb->setKinematic(false);
        rb->setUseGravity(false);
        rb->setAngularVelocity({spin, 0, 0});
        trigger().onTriggerEnter(contactTrigger());
    }
    GameFixture g;
    main& m = g.game();
    InputControl& in = g.input();
};

TEST_F(Bounce, TheSlowMotionTriggerStartsOnceAndSlowsTheGameAfterATenthOfASecond) {
    passTrigger(readingAbout(28), -5.6f);
    engine::Clock& clock = g.world().clock();
    EXPECT_FLOAT_EQ(clock.timeScale(), 0.99f);
    g.frames(1);
    EXPECT_EQ(m.cameraAnimator()->currentStateName(), "PushIn");
    g.play("until Time.timeScale < 0.5 timeout 1");
    EXPECT_FLOAT_EQ(clock.timeScale(), 0.2f);
    // Passing again starts nothing: the scale is not 1.
    trigger().onTriggerEnter(contactTrigger());
    EXPECT_FLOAT_EQ(clock.timeScale(), 0.2f);
    // The camera's held state lifts slow motion to just under 1.
    g.play("until CameraRig.animatorState == \"Close\" timeout 5");
    g.frames(1);
    EXPECT_FLOAT_EQ(clock.timeScale(), 0.99f);
}

// The trigger reads the chair's angle as the judgement does. A chair whose own axes read 28
// about x stands 28 degrees short of upright in the judgement's frame (298), off course; one
// the judgement reads at 28 is on course.
TEST_F(Bounce, TheSlowMotionTriggerReadsTheAngleInTheJudgementsFrame) {
    const engine::Quat ownAxesAt28 = engine::eulerToQuat({28, 180, 0});
    ASSERT_NEAR(BounceMode::uprightAngle(ownAxesAt28), 298, 1e-3);
    passTrigger(ownAxesAt28, -5.6f);
    EXPECT_FLOAT_EQ(g.world().clock().timeScale(), 1.0f);
    ASSERT_NEAR(BounceMode::uprightAngle(readingAbout(28)), 28, 1e-3);
    passTrigger(readingAbout(28), -5.6f);
    EXPECT_FLOAT_EQ(g.world().clock().timeScale(), BounceSlowMotion::kBegun);
}

TEST_F(Bounce, AChairOffCourseStartsNothing) {
    passTrigger(readingAbout(28), -5.4f);
    EXPECT_FLOAT_EQ(g.world().clock().timeScale(), 1.0f);
}

TEST_F(Bounce, ThePushActsInExactlyTenPhysicsSteps) {
    in.releaseChair();
    in.chair->setPosition({0, 40, 0});  // far from every surface
    auto* rb = in.chair->getComponent<engine::RigidBody>();
    rb->setKinematic(false);
    rb->setUseGravity(false);
    rb->setDrag(0);
    rb->setVelocity(Vec3(0.0f));
    rb->setAngularVelocity(Vec3(0.0f));
    in.startSequence(in.pushDownChair());
    g.frames(60);
    // An impulse of 1 down, then (0, -11, 4) N on 1 kg for 10 steps of 0.02 s.
    const Vec3 v = rb->velocity();
    EXPECT_NEAR(v.z, 10 * 4 * 0.02f, 1e-3);
    EXPECT_NEAR(v.y, -1 - 10 * 11 * 0.02f, 1e-3);
    EXPECT_GT(std::abs(rb->angularVelocity().x), 1) << "pushed off its centre of mass, it turns";
}

TEST_F(Bounce, AGameOverDuringSlowMotionStillRestoresTheTimeScale) {
    m.attemptsLeft = 0;
    g.play("hold 0");
    // Slow motion as a throw on course would start it.
    g.world().clock().setTimeScale(0.2f);
    m.cameraAnimator()->setTrigger("Go");
    g.play("until main.state == 2 timeout 30");
    EXPECT_EQ(m.state, kGameOver);
    EXPECT_FLOAT_EQ(g.world().clock().timeScale(), 1.0f);
    g.frames(1);
    EXPECT_EQ(m.cameraAnimator()->currentStateName(), "PullBack");
    EXPECT_FALSE(in.touchAllowed) << "no retry after the run ended";
}

// What the first throw of a run did with one hold: whether it scored and when, whether it
// slowed the game, and how low the chair went between the release and the point.
struct FirstThrow {
    bool scored = false;
    double secondsToPoint = 0;
    bool slowMotion = false;
    float lowest = 1e9f;
};

FirstThrow throwFirst(double holdSeconds) {
    GameFixture g;
    main& m = g.game();
    m.bounceButton();
    for (int i = 0; i < 600 && !m.allowModeChange; ++i) g.frames(1);
    g.frames(120);  // where the perfect player starts: two seconds after the switch
    g.play("hold " + std::to_string(holdSeconds));
    const engine::Clock& clock = g.world().clock();
    const double released = clock.gameTime();
    FirstThrow t;
    while (!g.input().touchAllowed && clock.gameTime() - released < 10) {
        g.frames(1);
        if (clock.timeScale() < 1.0f) t.slowMotion = true;
        if (m.getCurrentScore() > 0) {
            t.scored = true;
            t.secondsToPoint = clock.gameTime() - released;
            break;
        }
        t.lowest = std::min(t.lowest, g.input().chair->position().y);
    }
    return t;
}

// The set is tuned so that the first throw forgives: every hold of its window (30 to 140 ms, as
// the perfect player finds it) goes down onto the pad, well under the target's top, and bounces
// up onto the target, where the chair stays. At its middle the chair stands, scoring at the first
// look; its shortest holds hop high, turning through the slow-motion zone as the trigger wants.
// A hold that lets go at once drops the chair short of the pad, and one well past the window
// swings it up and back over the island.
TEST(BounceFirstThrow, TheWindowBouncesOntoTheTargetAndHoldsOutsideItMiss) {
    const struct {
        double hold;
        bool scores;
        int secondsToPoint;
        bool slows;
    } cases[] = {{0.08, true, 3, false},
                 {0.03, true, 7, true},
                 {0.0, false, 0, false},
                 {0.5, false, 0, false}};
    for (const auto& c : cases) {
        const FirstThrow t = throwFirst(c.hold);
        EXPECT_EQ(t.scored, c.scores) << "hold " << c.hold;
        EXPECT_EQ(t.slowMotion, c.slows) << "hold " << c.hold;
        if (!t.scored || !c.scores) continue;
        EXPECT_NEAR(t.secondsToPoint, c.secondsToPoint, 0.05) << "hold " << c.hold;
        EXPECT_LT(t.lowest, BounceMode::kFallenBelow - 0.5f)
            << "it came off the pad, hold " << c.hold;
    }
}

TEST_F(Bounce, AMissPutsTheChairBackStillOnThePivot) {
    g.play("hold 0\nuntil InputControl.touchAllowed timeout 10");
    EXPECT_EQ(m.attemptsLeft, 1);
    EXPECT_EQ(in.chair->position(), in.projectileChairPosition);
    EXPECT_EQ(in.chair->getComponent<engine::RigidBody>()->velocity(), Vec3(0.0f));
    EXPECT_EQ(in.pivot->position(), Vec3(0, 2.5f, 0));
}

}  // namespace
}  // namespace tumbleseat::test
