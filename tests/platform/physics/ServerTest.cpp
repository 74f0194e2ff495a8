// Handles, misuse and determinism.
#include <cstring>

#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

using Server = PhysicsTest;

// Runs f and returns what it wrote to stderr. Google Test allows one stderr capture at a time, so
// f must not start another.
std::string stderrOf(const std::function<void()>& f) {
    ::testing::internal::CaptureStderr();
    f();
    return ::testing::internal::GetCapturedStderr();
}

TEST_F(Server, StaleHandlesFailCleanlyWithAMessage) {
    BodyId b = boxBody({0, 2, 0});
    ColliderId c = physics->colliders(b).at(0);
    BodyId partner = boxBody({3, 2, 0});
    // The joint ties b to a partner that stays alive, so destroying b has to invalidate three
    // kinds of handle at once: the body, its collider and the joint.
    JointId j = physics->createFixedJoint(b, partner);
    physics->destroyBody(b);
    EXPECT_FALSE(physics->isValid(b));
    EXPECT_FALSE(physics->isValid(c));
    EXPECT_FALSE(physics->isValid(j));

    // The freed slot is reused, but the old handle stays stale.
    BodyId reused = boxBody({0, 9, 0});
    // The index alone does not identify a body: the new one sits in the same slot, yet its handle
    // must compare unequal to the old one.
    EXPECT_EQ(reused.index, b.index);
    EXPECT_NE(reused, b);

    // Each call must be refused without touching the body now in that slot. Getters fall back to
    // zero vectors, creators return a none handle and makeStatic returns false. In
    // setConnectedBody the partner is alive, so the joint handle is what gets refused.
    const std::string err = stderrOf([&] {
        physics->setPose(b, Pose{{1, 1, 1}, {}});
        physics->addImpulse(b, {0, 1, 0});
        physics->setKinematic(b, true);
        EXPECT_EQ(physics->pose(b).position, glm::vec3(0));
        EXPECT_EQ(physics->linearVelocity(b), glm::vec3(0));
        EXPECT_TRUE(physics->addCollider(b, box({1, 1, 1})).isNone());
        EXPECT_TRUE(physics->createFixedJoint(b).isNone());
        EXPECT_TRUE(physics->colliderActor(c).isNone());
        EXPECT_FALSE(physics->makeStatic(b));
        physics->removeCollider(c);
        physics->setConnectedBody(j, partner);
        physics->destroyBody(b);
    });
    EXPECT_NE(err.find("stale or unknown body handle"), std::string::npos);
    EXPECT_NE(err.find("stale or unknown collider handle"), std::string::npos);
    EXPECT_NE(err.find("stale or unknown joint handle"), std::string::npos);
    // The living bodies are untouched.
    EXPECT_NEAR(physics->pose(reused).position.y, 9.0f, 1e-6f);
    // Five steps of falling show that the stale setKinematic did not reach the body that took over
    // the slot.
    simulate(0.1f);
    EXPECT_LT(physics->pose(reused).position.y, 9.0f);
}

TEST_F(Server, MisuseIsRefusedWithAMessage) {
    BodyId b = boxBody({0, 2, 0});
    const std::string err = stderrOf([&] {
        physics->setMass(b, -1.0f);
        ShapeDef s = box({1, 1, 1});
        // Layers are bits of a 32-bit mask, so 31 is the highest that fits and 32 is the first to
        // be refused.
        s.layer = 32;
        EXPECT_TRUE(physics->addCollider(b, s).isNone());
        EXPECT_TRUE(physics->createFixedJoint(b, b).isNone());
        physics->step(0.0f);
    });
    // The refused mass leaves the earlier value of 1 in place.
    EXPECT_FLOAT_EQ(physics->mass(b), 1.0f);
    EXPECT_NE(err.find("mass must be positive"), std::string::npos);
    EXPECT_NE(err.find("layer 32"), std::string::npos);
    EXPECT_NE(err.find("itself"), std::string::npos);
    EXPECT_NE(err.find("must be positive"), std::string::npos);
}

TEST_F(Server, NonFiniteInputIsAnAssertion) {
    BodyId b = boxBody({0, 2, 0});
    const float nan = std::nanf("");
    // In debug builds the statement must die with a message matching "non-finite"; with NDEBUG
    // defined the macro just runs it and expects no death.
    EXPECT_DEBUG_DEATH(physics->setPose(b, Pose{{nan, 0, 0}, {}}), "non-finite");
    EXPECT_DEBUG_DEATH(physics->addForce(b, {0, nan, 0}), "non-finite");
}

TEST_F(Server, UserIdsMapBack) {
    BodyDef def;
    def.userId = 7;
    def.layer = 3;
    BodyId b = physics->createBody(def);
    ShapeDef s = box({1, 1, 1});
    s.userId = 99;
    ColliderId c = physics->addCollider(b, s);
    EXPECT_EQ(physics->userId(b), 7u);
    EXPECT_EQ(physics->layer(b), 3u);
    EXPECT_EQ(physics->userId(c), 99u);
    EXPECT_EQ(physics->colliderActor(c), b);
}

/// A busy little scene: a tumbling pile, a spinning jointed pair, a trigger riding a body.
std::vector<Pose> runScene(int steps, std::vector<TriggerEvent>* triggers = nullptr) {
    // Each call makes its own server instead of using the fixture's, so two runs in one test share
    // no world state.
    auto physics = makeBulletPhysicsServer();
    RecordingListener listener;
    physics->setContactListener(&listener);
    BodyId floor = physics->createStatic(StaticDef{});
    ShapeDef slab;
    slab.size = {20, 1, 20};
    slab.localPose.position = {0, -0.5f, 0};
    slab.bounciness = 0.3f;
    physics->addCollider(floor, slab);
    std::vector<BodyId> bodies;
    for (int i = 0; i < 12; ++i) {
        BodyDef d;
        // The bodies start 1.1 apart in height, from 1.0 up to 13.1 for i = 11, with small
        // sideways offsets that keep them from stacking in a straight column.
        d.pose.position = {0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)};
        // angleAxis needs a unit axis, hence the normalize.
        d.pose.rotation = glm::angleAxis(0.3f * i, glm::normalize(glm::vec3(1, 1, 0)));
        BodyId b = physics->createBody(d);
        ShapeDef s;
        s.type = i % 2 ? ShapeType::Box : ShapeType::Sphere;
        s.radius = 0.4f;
        s.size = {0.8f, 0.5f, 0.6f};
        s.bounciness = 0.5f;
        physics->addCollider(b, s);
        // Only this body carries a trigger, so it is the source of the trigger events that the
        // determinism test compares.
        if (i == 5) {
            ShapeDef t;
            t.isTrigger = true;
            t.localPose.position = {0, -0.4f, 0};
            physics->addCollider(b, t);
        }
        bodies.push_back(b);
    }
    // Only body 10 is given a spin; body 11 is drawn along through the joint.
    physics->createFixedJoint(bodies[10], bodies[11]);
    physics->setAngularVelocity(bodies[10], {3, 1, 0});
    for (int i = 0; i < steps; ++i) physics->step(kStep);
    std::vector<Pose> poses;
    for (BodyId b : bodies) poses.push_back(physics->pose(b));
    if (triggers) *triggers = listener.triggerEnters;
    return poses;
}

TEST(Determinism, IdenticalRunsGiveBitIdenticalPoses) {
    std::vector<TriggerEvent> t1, t2;
    const std::vector<Pose> a = runScene(150, &t1);
    const std::vector<Pose> b = runScene(150, &t2);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // memcmp compares bits, so even 0.0 against -0.0 counts as a difference, which == would
        // let pass. Position and rotation are compared separately, so any padding in Pose plays no
        // part.
        EXPECT_EQ(std::memcmp(&a[i].position, &b[i].position, sizeof(glm::vec3)), 0) << i;
        EXPECT_EQ(std::memcmp(&a[i].rotation, &b[i].rotation, sizeof(glm::quat)), 0) << i;
    }
    // Vector equality also covers the order of the events. Two empty lists would be equal too, so
    // the next check makes sure there was something to compare.
    EXPECT_EQ(t1, t2);
    EXPECT_FALSE(t1.empty());
    // And the scene really did move.
    EXPECT_LT(a[11].position.y, 1.0f + 1.1f * 11 - 1.0f);
}

}  // namespace
}  // namespace engine::testing
