// Fixed joints: carrying a body from a spinning pivot, re-targeting, releasing, world holds.
#include <glm/gtx/rotate_vector.hpp>

#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

class FixedJoint : public PhysicsTest {
protected:
    const glm::vec3 pivotAt{0, 5, 0};
    const glm::vec3 hang{0, -1.5f, 0};  // the chair below the pivot
    BodyId pivot, chair;
    JointId joint;

    void SetUp() override {
        PhysicsTest::SetUp();
        BodyDef p = freeBody();
        p.freeze.position = glm::bvec3(true);
        p.mass = 200.0f;  // heavy enough to drive the chair round
        pivot = boxBody(pivotAt, glm::vec3(0.2f), p);
        chair = boxBody(pivotAt + hang, glm::vec3(0.6f));
        joint = physics->createFixedJoint(pivot, chair);
    }

    void spin(float omega, int steps) {
        for (int i = 0; i < steps; ++i) {
            physics->setAngularVelocity(pivot, {0, 0, omega});
            physics->step(kStep);
        }
    }
};

TEST_F(FixedJoint, HoldsTheHangingBodyAgainstGravity) {
    simulate(2.0f);
    EXPECT_NEAR(glm::distance(physics->pose(chair).position, pivotAt + hang), 0.0f, 0.02f);
    EXPECT_EQ(physics->pose(pivot).position, pivotAt);
}

TEST_F(FixedJoint, CarriesTheBodyRoundTheSpinningPivotAndReleasesItWithTheSwingVelocity) {
    const float omega = 4.0f;
    const int steps = 25;  // half a second: two radians
    spin(omega, steps);
    // The pivot turned (the chair's inertia slows its start a little) and the chair kept its
    // place relative to it.
    const glm::quat turned = physics->pose(pivot).rotation;
    EXPECT_GT(glm::angle(turned), 1.5f);
    const glm::vec3 expected = pivotAt + turned * hang;
    EXPECT_NEAR(glm::distance(physics->pose(chair).position, expected), 0.0f, 0.02f);
    const glm::quat relative = glm::inverse(turned) * physics->pose(chair).rotation;
    EXPECT_LT(glm::angle(relative), 0.02f);

    const glm::vec3 r = physics->centerOfMass(chair) - pivotAt;
    const glm::vec3 swing = glm::cross(glm::vec3(0, 0, omega), r);
    physics->setConnectedBody(joint, {});
    physics->setKinematic(pivot, true);
    EXPECT_TRUE(physics->connectedBody(joint).isNone());
    EXPECT_NEAR(glm::distance(physics->linearVelocity(chair), swing), 0.0f, 0.1f * omega * 1.5f);

    // Free flight from here: no pull back toward the pivot.
    const glm::vec3 releasedAt = physics->pose(chair).position;
    const glm::vec3 v0 = physics->linearVelocity(chair);
    simulate(0.4f);
    const glm::vec3 ballistic =
        releasedAt + v0 * 0.4f + glm::vec3(0, -9.81f, 0) * (0.4f * 0.4f / 2);
    EXPECT_NEAR(glm::distance(physics->pose(chair).position, ballistic), 0.0f, 0.1f);
    // The kinematic pivot held to the world by the now unconnected joint stays put and sane.
    EXPECT_EQ(physics->pose(pivot).position, pivotAt);
    EXPECT_TRUE(std::isfinite(physics->pose(pivot).rotation.w));
}

TEST_F(FixedJoint, ReconnectingLocksTheNewRelativePose) {
    physics->setConnectedBody(joint, {});
    physics->setKinematic(pivot, true);
    simulate(0.3f);  // the chair drops away
    BodyId next = boxBody(pivotAt + glm::vec3(1, 0, 0), glm::vec3(0.5f));
    physics->setConnectedBody(joint, next);
    EXPECT_EQ(physics->connectedBody(joint), next);
    simulate(1.0f);
    EXPECT_NEAR(glm::distance(physics->pose(next).position, pivotAt + glm::vec3(1, 0, 0)), 0.0f,
                0.02f);
}

TEST_F(FixedJoint, UnconnectedJointHoldsADynamicBodyToTheWorld) {
    BodyId hanging = boxBody({5, 5, 0});
    JointId j = physics->createFixedJoint(hanging);
    simulate(1.0f);
    EXPECT_NEAR(glm::distance(physics->pose(hanging).position, glm::vec3(5, 5, 0)), 0.0f, 0.02f);
    physics->destroyJoint(j);
    EXPECT_FALSE(physics->isValid(j));
    simulate(0.5f);
    EXPECT_LT(physics->pose(hanging).position.y, 4.0f);
}

TEST_F(FixedJoint, DestroyingEitherBodyDestroysTheJoint) {
    physics->destroyBody(chair);
    EXPECT_FALSE(physics->isValid(joint));
    BodyId other = boxBody({3, 5, 0});
    JointId j = physics->createFixedJoint(other, pivot);
    physics->destroyBody(pivot);
    EXPECT_FALSE(physics->isValid(j));
    simulate(0.5f);
    EXPECT_LT(physics->pose(other).position.y, 4.0f);  // free again
}

TEST_F(FixedJoint, MakingTheConnectedBodyStaticLeavesTheOwnerHeldWhereItIs) {
    physics->makeStatic(chair);
    EXPECT_TRUE(physics->isValid(joint));
    EXPECT_TRUE(physics->connectedBody(joint).isNone());
    physics->setFreeze(pivot, AxisFreeze{});
    simulate(1.0f);
    EXPECT_NEAR(glm::distance(physics->pose(pivot).position, pivotAt), 0.0f, 0.02f);
    // The owner itself going static takes its joints with it.
    physics->makeStatic(pivot);
    EXPECT_FALSE(physics->isValid(joint));
}

TEST_F(FixedJoint, JoinedBodiesDoNotCollideWithEachOther) {
    // Overlapping on purpose: without the exclusion they would fly apart.
    BodyDef def = freeBody();
    def.useGravity = false;
    BodyId a = boxBody({10, 0, 0}, glm::vec3(1), def);
    BodyId b = boxBody({10.5f, 0, 0}, glm::vec3(1), def);
    physics->createFixedJoint(a, b);
    simulate(1.0f);
    EXPECT_LT(glm::length(physics->linearVelocity(a)), 1e-3f);
    EXPECT_LT(glm::length(physics->linearVelocity(b)), 1e-3f);
    for (const CollisionEvent& e : events.collisionEnters)
        EXPECT_FALSE(physics->colliderActor(e.a) == a || physics->colliderActor(e.b) == a);
}

}  // namespace
}  // namespace engine::testing
