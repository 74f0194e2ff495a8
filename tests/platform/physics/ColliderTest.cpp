// Colliders: compound bodies, centre of mass, materials, changes at run time, static conversion.
#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

using Colliders = PhysicsTest;

TEST_F(Colliders, CentreOfMassFollowsTheSolidCollidersByVolume) {
    BodyDef def = freeBody();
    def.useGravity = false;
    BodyId b = body({1, 0, 0}, def);
    physics->addCollider(b, box({1, 1, 1}));
    EXPECT_NEAR(glm::distance(physics->centerOfMass(b), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    // Three times the volume at x + 2: the centre moves three quarters of the way there.
    physics->addCollider(b, box({3, 1, 1}, {2, 0, 0}));
    EXPECT_NEAR(glm::distance(physics->centerOfMass(b), glm::vec3(2.5f, 0, 0)), 0.0f, 1e-4f);
    // Triggers weigh nothing.
    physics->addCollider(b, trigger(box({10, 10, 10}, {-5, 0, 0})));
    EXPECT_NEAR(glm::distance(physics->centerOfMass(b), glm::vec3(2.5f, 0, 0)), 0.0f, 1e-4f);
    // The origin is still where it was put.
    EXPECT_NEAR(glm::distance(physics->pose(b).position, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);

    // A push through the centre of mass does not turn the body.
    physics->addImpulse(b, {0, 2, 0});
    physics->step(kStep);
    EXPECT_LT(glm::length(physics->angularVelocity(b)), 1e-6f);
}

TEST_F(Colliders, CollidersOfOneBodyNeverTouchEachOther) {
    ground();
    BodyId b = body({0, 2, 0});
    // Overlapping solid parts and a trigger buried inside them.
    ColliderId seat = physics->addCollider(b, box({1, 0.2f, 1}));
    ColliderId back = physics->addCollider(b, box({1, 1, 0.2f}, {0, 0.4f, -0.4f}));
    ColliderId inner = physics->addCollider(b, trigger(sphere(0.3f)));
    simulate(3.0f);
    EXPECT_LT(glm::length(physics->linearVelocity(b)), 0.05f);
    for (const CollisionEvent& e : events.collisionEnters)
        EXPECT_FALSE((e.a == seat || e.a == back) && (e.b == seat || e.b == back));
    // The buried trigger reaches below the seat: it meets the ground, never its own body.
    ASSERT_EQ(events.triggerEnters.size(), 1u);
    EXPECT_EQ(events.triggerEnters[0].trigger, inner);
    EXPECT_EQ(physics->colliderActor(events.triggerEnters[0].other), groundBody);
    EXPECT_FALSE(events.collisionEnters.empty());
}

struct BounceCase {
    const char* name;
    float ballBounciness;
    float groundBounciness;
    float approachSpeed;
    float expectedRebound;
};

class Bounce : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(Bounce, ReboundUsesTheAverageBouncinessAboveTwoMetresPerSecond) {
    ground(GetParam().groundBounciness);
    BodyDef def = freeBody();
    def.useGravity = false;  // the approach speed stays exactly what the case says
    BodyId ball = body({0, 1.0f, 0}, def);
    ShapeDef s = sphere(0.5f);
    s.bounciness = GetParam().ballBounciness;
    physics->addCollider(ball, s);
    physics->setLinearVelocity(ball, {0, -GetParam().approachSpeed, 0});
    float rebound = 0;
    for (int i = 0; i < 50; ++i) {
        physics->step(kStep);
        rebound = std::max(rebound, physics->linearVelocity(ball).y);
    }
    // A little pop from resolving the overlap is not a bounce: Bullet's own threshold would
    // have sent the 1.5 m/s ball back at 1.5 m/s.
    EXPECT_NEAR(rebound, GetParam().expectedRebound, 0.05f * GetParam().approachSpeed + 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Materials, Bounce,
                         ::testing::Values(BounceCase{"averageOfOneAndZero", 1.0f, 0.0f, 5.0f,
                                                      2.5f},
                                           BounceCase{"bothPointSix", 0.6f, 0.6f, 5.0f, 3.0f},
                                           BounceCase{"deadMaterials", 0.0f, 0.0f, 5.0f, 0.0f},
                                           BounceCase{"justAboveThreshold", 1.0f, 1.0f, 2.5f, 2.5f},
                                           BounceCase{"belowThreshold", 1.0f, 1.0f, 1.5f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Colliders, BouncinessCanChangeAtRunTime) {
    ColliderId floor = ground(0.0f);
    BodyDef def = freeBody();
    def.useGravity = false;
    BodyId ball = body({0, 1.0f, 0}, def);
    ShapeDef s = sphere(0.5f);
    s.bounciness = 0.0f;
    ColliderId c = physics->addCollider(ball, s);
    physics->setBounciness(c, 1.0f);
    physics->setBounciness(floor, 1.0f);
    EXPECT_FLOAT_EQ(physics->colliderDef(c).bounciness, 1.0f);
    physics->setLinearVelocity(ball, {0, -4, 0});
    simulate(0.5f);
    EXPECT_GT(physics->linearVelocity(ball).y, 3.5f);
}

TEST_F(Colliders, RemovingTheOnlySolidColliderLetsTheBodyFallThrough) {
    ground();
    BodyId b = body({0, 0.5f, 0});
    ColliderId c = physics->addCollider(b, box({1, 1, 1}));
    simulate(1.0f);
    ASSERT_NEAR(physics->pose(b).position.y, 0.5f, 0.03f);
    physics->removeCollider(c);
    EXPECT_FALSE(physics->isValid(c));
    EXPECT_TRUE(physics->colliders(b).empty());
    simulate(1.0f);
    EXPECT_LT(physics->pose(b).position.y, -3.0f);
}

TEST_F(Colliders, ChangingAColliderRebuildsTheBodyInPlace) {
    ground();
    BodyId b = body({0, 0.5f, 0});
    ColliderId c = physics->addCollider(b, box({1, 1, 1}));
    simulate(1.0f);
    ShapeDef taller = box({1, 3, 1});
    taller.userId = 42;
    physics->setColliderDef(c, taller);
    EXPECT_EQ(physics->userId(c), 42u);
    simulate(2.0f);
    EXPECT_NEAR(physics->pose(b).position.y, 1.5f, 0.05f);

    // Turned into a trigger it no longer holds the body up.
    physics->setColliderDef(c, trigger(taller));
    simulate(1.0f);
    EXPECT_LT(physics->pose(b).position.y, 0.0f);
}

TEST_F(Colliders, MakeStaticKeepsHandleCollidersAndPose) {
    ground();
    BodyId lower = boxBody({0, 0.5f, 0});
    ColliderId c = physics->colliders(lower).at(0);
    simulate(1.5f);
    const Pose before = physics->pose(lower);
    ASSERT_TRUE(physics->makeStatic(lower));
    EXPECT_EQ(physics->kind(lower), ActorKind::Static);
    EXPECT_TRUE(physics->isValid(c));
    EXPECT_EQ(physics->colliderActor(c), lower);
    EXPECT_NEAR(glm::distance(physics->pose(lower).position, before.position), 0.0f, 1e-5f);

    // Still solid: the next body lands on top of it.
    BodyId upper = boxBody({0, 3, 0});
    simulate(2.0f);
    EXPECT_NEAR(physics->pose(upper).position.y, 1.5f, 0.05f);
    // Body-only calls now refuse it.
    ::testing::internal::CaptureStderr();
    physics->setKinematic(lower, true);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("static"), std::string::npos);
    EXPECT_FALSE(physics->makeStatic(lower));
}

}  // namespace
}  // namespace engine::testing
