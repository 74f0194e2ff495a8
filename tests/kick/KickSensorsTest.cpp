// The sensors that judge the kick's flights, the boss's seat and landing, and the bridge to
// the next stage.
#include <gtest/gtest.h>

#include <cmath>

#include "KickFixture.h"
#include "kick/KickPaths.h"
#include "kick/SeatBoss.h"
#include "kick/StairSensor.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/RigidBody.h"

namespace tumbleseat::test {
namespace {

using engine::GameObject;
using engine::Vec3;

// Checks how the kick's flights are judged, first through the pure function StairSensor::landed
// and then with moving bodies. The KickSensors fixture starts at aiming; a test then sets actionID
// by hand (2 for the chair's flight, 3 for the boss's), places the body and makes it non-kinematic
// so that it falls. The sensors answer by setting kickChairDetected or by making the body
// kinematic again, and the tests wait for that before they look at score, attempts or position.
// The last test calls bringBridge to go through three stages in a row.
struct LandingCase {
    float pitch, chairY;
    bool onNext, landed;
};

class Landing : public ::testing::TestWithParam<LandingCase> {};

// Upright within the window (both ends excluded) and above the platform to reach.
TEST_P(Landing, Judgement) {
    const LandingCase& c = GetParam();
    EXPECT_EQ(StairSensor::landed(c.pitch, c.chairY, 1.0f, c.onNext), c.landed);
}

// A pitch of 270 lands and 269 does not; 291.8 lands and 291.9 does not. With the platform at 1.0,
// a chair at exactly 1.0 fails, because it has to be above it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Landing,
    ::testing::Values(LandingCase{269.0f, 1.1f, true, false}, LandingCase{270.0f, 1.1f, true, true},
                      LandingCase{291.8f, 1.1f, true, true}, LandingCase{291.9f, 1.1f, true, false},
                      LandingCase{0.0f, 1.1f, true, false}, LandingCase{280.0f, 1.0f, true, false},
                      LandingCase{280.0f, 1.1f, false, false}));

class KickSensors : public ::testing::Test {
protected:
    test::KickFixture g;
    KickModeManager& k = g.kick();

    void SetUp() override {
        g.enterKickMode();
        g.tap();
    }

    engine::Collider& chairCollider() {
        // The collider sits two levels below the chair, while its rigid body is on the chair
        // itself.
        return *k.kickChair->find("0/0")->getComponent<engine::Collider>();
    }
    engine::Collider& bossCollider() {
        return *k.boss()->find("Solid")->getComponent<engine::Collider>();
    }
    engine::RigidBody& bossBody() { return *k.bossParent()->getComponent<engine::RigidBody>(); }
    engine::RigidBody& chairBody() { return *k.kickChair->getComponent<engine::RigidBody>(); }

    // The boss in the air above a point, falling (kinematic switched off).
    void dropBoss(Vec3 at) {
        // Placed while still kinematic, so the fall starts from this point.
        k.bossParent()->setPosition(at);
        k.bossParent()->setEulerAngles({350, 0, 0});
        bossBody().setKinematic(false);
    }
};

TEST_F(KickSensors, HazardsClaimAChairInFlightOnceAndOnlyInFlight) {
    // Stage 3 is the boss's jump, when a chair touching a hazard no longer counts.
    k.actionID = 3;
    EXPECT_FALSE(k.hazardEntered(chairCollider()).has_value());
    EXPECT_FALSE(k.kickChairDetected);
    k.actionID = 2;
    g.game().mode = kStack;
    EXPECT_FALSE(k.hazardEntered(chairCollider()).has_value());
    g.game().mode = kKick;
    // The answer has three forms: empty when the contact is ignored, true for a lost chair and
    // false for a lost boss.
    EXPECT_EQ(k.hazardEntered(chairCollider()), std::optional<bool>(true));
    EXPECT_TRUE(k.kickChairDetected);
    EXPECT_FALSE(k.hazardEntered(chairCollider()).has_value());
}

TEST_F(KickSensors, HazardsStopAFallingBossOnly) {
    // Standing: kinematic, not moving.
    EXPECT_FALSE(k.hazardEntered(bossCollider()).has_value());
    bossBody().setKinematic(false);
    // Moving upward, so the boss passes through the hazard untouched; the same contact at -0.5
    // stops him.
    bossBody().setVelocity({0, 3, -2});
    EXPECT_FALSE(k.hazardEntered(bossCollider()).has_value());
    EXPECT_FALSE(bossBody().isKinematic());
    bossBody().setVelocity({0, -0.5f, -2});
    EXPECT_EQ(k.hazardEntered(bossCollider()), std::optional<bool>(false));
    EXPECT_TRUE(bossBody().isKinematic());
}

// The water sensor of the kick course: a chair lost in it is retried 1.5 s later.
TEST_F(KickSensors, AChairInTheWaterIsRetried) {
    k.actionID = 2;
    // Set by hand because no kick was played; the retry puts the chair back here.
    k.lastChairPos = k.kickChair->position();
    k.kickChair->setPosition({0, 0.5f, -14});
    chairBody().setKinematic(false);
    ASSERT_TRUE(g.runUntil([&] { return k.kickChairDetected; }, 3));
    // One second after the loss the attempt is still there, since the count drops only with the
    // retry.
    g.frames(60);
    EXPECT_EQ(g.game().attemptsLeft, 4);
    ASSERT_TRUE(g.runUntil([&] { return k.actionID == 0; }, 1.5));
    EXPECT_EQ(g.game().attemptsLeft, 3);
    EXPECT_EQ(k.kickChair->position(), k.lastChairPos);
    // Kinematic again, or the chair would fall from the place it was just returned to.
    EXPECT_TRUE(chairBody().isKinematic());
}

TEST_F(KickSensors, AChairThatLandsUprightScoresAndTheBossSprints) {
    // Set before the landing, because the score comes from the model: index 3 gives 4 points.
    g.input().chairModel = 3;
    k.actionID = 2;
    const Vec3 top = k.nextPlatform->position();
    k.kickChair->setPositionAndRotation({0, top.y + 0.6f, top.z}, k.lastChairRot);
    chairBody().setKinematic(false);
    // Detection comes first and the points later, so the two are waited for separately.
    ASSERT_TRUE(g.runUntil([&] { return k.kickChairDetected; }, 2));
    ASSERT_TRUE(g.runUntil([&] { return g.game().currentScore > 0; }, 2.5));
    EXPECT_EQ(g.game().currentScore, 4);  // the chair's index plus one
    EXPECT_EQ(g.game().attemptsLeft, 4);
    EXPECT_TRUE(k.bossAnimator()->getBool("sprint"));
    // 0.6 s into the sprint, the boss's meter opens and the coin shows over the chair.
    ASSERT_TRUE(g.runUntil([&] { return k.waitForce && k.allowTouch; }, 2));
    EXPECT_TRUE(k.coinParent->activeSelf());
    // The chair was dropped from 0.6 above the platform's position and is now fixed at 0.1 above
    // it.
    EXPECT_NEAR(k.kickChair->position().y, top.y + 0.1f, 1e-4f);
    EXPECT_TRUE(chairBody().isKinematic());
}

TEST_F(KickSensors, ALandedBossSettlesOnThePlatformAndTriesAgain) {
    k.actionID = 3;
    // The failed jump sends the boss back here, which the last check confirms by z.
    k.lastBossParentPos = k.bossParent()->position();
    const Vec3 top = k.nextPlatform->position();
    dropBoss({0, top.y + 3, top.z});
    ASSERT_TRUE(g.runUntil([&] { return bossBody().isKinematic(); }, 3));
    g.frames(10);
    EXPECT_NEAR(k.bossParent()->position().y, top.y + 1.53f, 0.011f);
    EXPECT_EQ(k.bossAnimator()->currentStateName(), "land");
    // Back to 2 and not 0: the chair's half is already done, so only the jump is repeated, at the
    // cost of one attempt.
    ASSERT_TRUE(g.runUntil([&] { return k.actionID == 2; }, 1.5));
    EXPECT_EQ(g.game().attemptsLeft, 3);
    EXPECT_NEAR(k.bossParent()->position().z, k.lastBossParentPos.z, 1e-4f);
}

struct SeatCase {
    // The bar the boss's meter stopped at, before the one-bar allowance is applied.
    int bossMagnitude;
    bool seated;
};

class Seat : public KickSensors, public ::testing::WithParamInterface<SeatCase> {};

// One bar off still matches (the jump takes the chair's magnitude); two bars off passes the
// chair by and ends on the platform.
TEST_P(Seat, AtTheChairWithTheChairsMagnitude) {
    const SeatCase& c = GetParam();
    const Vec3 top = k.nextPlatform->position();
    k.kickChair->setPosition({0, top.y + 0.1f, top.z});
    k.coinParent->setPosition({0, top.y + 1.5f, top.z - 0.3f});
    k.coinParent->setActive(true);
    k.chairMagnitude = 10;
    k.magnitude = c.bossMagnitude;
    // No jump sequence runs in this test, so its allowance is applied here: 9 and 11 become the
    // chair's 10, while 8 and 12 stay and miss.
    if (k.magnitude == 9 || k.magnitude == 11) k.magnitude = 10;  // as the jump forgives
    // Only the difference is compared, so the test does not depend on how many coins the game
    // starts with.
    const int coins = g.game().getCoinsQuantity();
    k.actionID = 3;
    dropBoss({0, top.y + 5, top.z});
    ASSERT_TRUE(g.runUntil([&] { return bossBody().isKinematic(); }, 3));
    EXPECT_EQ(g.game().getCoinsQuantity(), coins + (c.seated ? 2 : 0));
    // Sitting down collects the coin and hides it; passing the chair by leaves it showing.
    EXPECT_EQ(k.coinParent->activeSelf(), !c.seated);
    g.frames(10);
    EXPECT_EQ(k.bossAnimator()->currentStateName(), c.seated ? "seated" : "land");
}

INSTANTIATE_TEST_SUITE_P(Magnitudes, Seat,
                         ::testing::Values(SeatCase{10, true}, SeatCase{11, true},
                                           SeatCase{9, true}, SeatCase{12, false},
                                           SeatCase{8, false}));

TEST_F(KickSensors, TheJumpForgivesOneBarAndOnlyAMatchingJumpTurnsTheCamera) {
    for (int boss : {11, 12}) {
        // A game of its own for each magnitude, so the camera turned by the first jump does not
        // spoil the second reading.
        test::KickFixture f;
        f.enterKickMode();
        f.tap();
        KickModeManager& kk = f.kick();
        kk.angle = 0.7f;
        kk.chairMagnitude = 10;
        kk.magnitude = boss;
        kk.actionID = 3;
        GameObject* rig = kk.cameraTransform->parent();
        const float yaw = rig->eulerAngles().y;
        kk.startSequence("bossJump");
        f.frames(30);
        // Bar 11 is one off the chair's 10 and is changed to it; 12 is two off and stays as it is.
        EXPECT_EQ(kk.magnitude, boss == 11 ? 10 : 12);
        if (boss == 11)
            EXPECT_GT(rig->eulerAngles().y, yaw + 20) << "the camera orbits the landing platform";
        else
            EXPECT_FLOAT_EQ(rig->eulerAngles().y, yaw);
    }
}

struct SeatHeightCase {
    int model;
    // Measured from the platform's position, not from the chair.
    float height;
};

class SeatHeight : public KickSensors, public ::testing::WithParamInterface<SeatHeightCase> {};

TEST_P(SeatHeight, ByChairModel) {
    g.input().chairModel = GetParam().model;
    const Vec3 top = k.nextPlatform->position();
    k.kickChair->setPosition({0, top.y + 0.1f, top.z});
    auto* seat = k.bossParent()->getComponent<SeatBoss>();
    // Handed over directly because the sequence is started without any contact with the chair.
    seat->chair = k.kickChair;
    k.bossParent()->setPosition({0, top.y + 3, top.z + 1});
    k.bossParent()->setEulerAngles({350, 0, 0});
    seat->startSequence("seatTheBoss");
    g.frames(50);
    EXPECT_NEAR(k.bossParent()->position().y, top.y + GetParam().height, 0.01f);
    EXPECT_NEAR(k.bossParent()->position().z, top.z - 0.5f, 0.05f);
    const float pitch = k.bossParent()->eulerAngles().x;
    // Euler pitch wraps at 360, so the distance to upright is taken both ways: 359.8 counts as
    // 0.2, not as nearly a full turn.
    EXPECT_LT(std::min(pitch, 360 - pitch), 0.5f) << "upright, the short way round";
}

// Model 28 seats the boss at 1.1, models 3 and 0 at 1.2.
INSTANTIATE_TEST_SUITE_P(Models, SeatHeight,
                         ::testing::Values(SeatHeightCase{28, 1.1f}, SeatHeightCase{3, 1.2f},
                                           SeatHeightCase{0, 1.2f}));

// After a seated boss the course moves on by one platform; the arrow is mirrored each time.
TEST_F(KickSensors, TheBridgeOpensTheNextStage) {
    GameObject* a = k.kickGroup->find(paths::kFirstNextPlatform);
    GameObject* b = k.kickGroup->find(paths::kSecondPlatform);
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE(stage);
        k.actionID = 3;
        // Kept before bringBridge is called, since that call makes this platform the current one
        // and picks another as next.
        GameObject* reached = k.nextPlatform;
        k.boss()->setPosition(reached->position() + Vec3(0, 0.1f, 0));
        k.bossParent()->setPosition(reached->position() + Vec3(0, 1.2f, 0));
        const float scale = k.arrow->localScale().x;
        k.bringBridge();
        EXPECT_EQ(k.currentPlatform, reached);
        // Two platforms take turns: the one just left behind is moved ahead to be the next target.
        EXPECT_EQ(k.nextPlatform, reached == a ? b : a);
        const Vec3 next = k.nextPlatform->position();
        EXPECT_FLOAT_EQ(next.z, reached->position().z - 9);
        // The new height is a whole number from 0 to 8, and each target lies 9 further along
        // negative z.
        EXPECT_EQ(next.y, std::floor(next.y));
        EXPECT_GE(next.y, 0);
        EXPECT_LE(next.y, 8);
        ASSERT_TRUE(g.runUntil([&] { return k.actionID == 0 && k.allowTouch; }, 6));
        EXPECT_FLOAT_EQ(k.arrow->localScale().x, -scale);
        // Moving on to a new stage costs no attempt.
        EXPECT_EQ(g.game().attemptsLeft, 4);
        EXPECT_GE(k.bridgePlatform->position().z, k.boss()->position().z - 1.38f);
        // The chair is set down again 2.6 ahead of the boss, ready for the next kick.
        EXPECT_NEAR(k.kickChair->position().z, k.bossParent()->position().z - 2.6f, 1e-4f);
        EXPECT_TRUE(k.kickChair->activeSelf());
        EXPECT_TRUE(k.arrow->activeSelf());
    }
}

}  // namespace
}  // namespace tumbleseat::test
