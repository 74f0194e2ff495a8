// Trigger and collision events reported after each step.
#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

using ContactEvents = PhysicsTest;

TEST_F(ContactEvents, TriggerRidingADynamicBodyEntersAStaticColliderOnce) {
    // The sensor sits on a static block; the falling body carries a trigger below it.
    BodyId block = physics->createStatic(StaticDef{});
    ColliderId sensor = physics->addCollider(block, box({2, 1, 2}, {0, 0.5f, 0}));
    BodyId chair = body({0, 3, 0});
    physics->addCollider(chair, box({1, 0.2f, 1}));
    ColliderId contact =
        physics->addCollider(chair, trigger(box({0.5f, 0.3f, 0.5f}, {0, -0.2f, 0})));

    simulate(3.0f);
    ASSERT_EQ(events.triggerEnters.size(), 1u);
    EXPECT_EQ(events.triggerEnters[0], (TriggerEvent{contact, sensor}));
    EXPECT_TRUE(events.triggerExits.empty());
    // The trigger pushes nothing: the solid seat rests on the block.
    EXPECT_NEAR(physics->pose(chair).position.y, 1.1f, 0.03f);
}

TEST_F(ContactEvents, TriggerFollowsItsBodyWithinTheStep) {
    // A fast body whose trigger would lag behind by a step if it followed only afterwards.
    BodyId sensorActor = physics->createStatic(StaticDef{});
    ColliderId sensor = physics->addCollider(sensorActor, box({1, 1, 1}, {5, 0, 0}));
    BodyDef def = freeBody();
    def.useGravity = false;
    BodyId runner = body({0, 0, 0}, def);
    ColliderId probe = physics->addCollider(runner, trigger(sphere(0.3f)));
    physics->setLinearVelocity(runner, {20, 0, 0});
    int enteredAtStep = -1;
    for (int i = 0; i < 20 && enteredAtStep < 0; ++i) {
        physics->step(kStep);
        if (!events.triggerEnters.empty()) enteredAtStep = i;
    }
    ASSERT_EQ(events.triggerEnters.size(), 1u);
    EXPECT_EQ(events.triggerEnters[0], (TriggerEvent{probe, sensor}));
    // Overlap begins once the probe is past x = 4.2, i.e. on the step that starts there.
    const float x = physics->pose(runner).position.x;
    EXPECT_GT(x, 4.2f);
    EXPECT_LT(x, 4.2f + 2 * 20 * kStep);

    // Leaving is reported too.
    physics->setPose(runner, Pose{{20, 0, 0}, {}});
    physics->step(kStep);
    ASSERT_EQ(events.triggerExits.size(), 1u);
    EXPECT_EQ(events.triggerExits[0], (TriggerEvent{probe, sensor}));
}

struct PairCase {
    const char* name;
    ActorKind moverKind;  // the actor swept through the other
    bool moverIsTrigger;
    bool otherIsTrigger;
    bool expectEvent;
};

class TriggerPairs : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairs, WhichPairsMeet) {
    const PairCase& p = GetParam();
    BodyId other = physics->createStatic(StaticDef{});
    ShapeDef otherShape = box({1, 1, 1}, {0, 0, 0});
    otherShape.isTrigger = p.otherIsTrigger;
    ColliderId otherCollider = physics->addCollider(other, otherShape);

    BodyId mover;
    if (p.moverKind == ActorKind::Static) {
        mover = physics->createStatic(StaticDef{Pose{{0.5f, 0, 0}, {}}});
    } else {
        BodyDef def = freeBody();
        def.kinematic = p.moverKind == ActorKind::Kinematic;
        def.useGravity = false;
        mover = body({0.5f, 0, 0}, def);
    }
    ShapeDef moverShape = sphere(0.4f);
    moverShape.isTrigger = p.moverIsTrigger;
    ColliderId moverCollider = physics->addCollider(mover, moverShape);
    simulate(0.1f);

    const bool anyEvent = !events.triggerEnters.empty();
    EXPECT_EQ(anyEvent, p.expectEvent);
    if (anyEvent) {
        ASSERT_EQ(events.triggerEnters.size(), 1u);
        const TriggerEvent& e = events.triggerEnters[0];
        EXPECT_TRUE((e.trigger == moverCollider && e.other == otherCollider) ||
                    (e.trigger == otherCollider && e.other == moverCollider));
        if (p.moverIsTrigger != p.otherIsTrigger) {
            EXPECT_EQ(e.trigger, p.moverIsTrigger ? moverCollider : otherCollider);
        }
    }
    EXPECT_TRUE(events.collisionEnters.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TriggerPairs,
    ::testing::Values(
        PairCase{"dynamicTriggerVsStaticSolid", ActorKind::Dynamic, true, false, true},
        PairCase{"kinematicTriggerVsStaticSolid", ActorKind::Kinematic, true, false, true},
        PairCase{"staticTriggerVsStaticSolid", ActorKind::Static, true, false, false},
        PairCase{"dynamicSolidVsStaticTrigger", ActorKind::Dynamic, false, true, true},
        PairCase{"kinematicSolidVsStaticTrigger", ActorKind::Kinematic, false, true, true},
        PairCase{"dynamicTriggerVsStaticTrigger", ActorKind::Dynamic, true, true, true},
        PairCase{"staticTriggerVsStaticTrigger", ActorKind::Static, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactEvents, CollisionEnterReportsTheApproachOnceWhileResting) {
    ColliderId floor = ground();
    BodyId b = body({0, 2.0f, 0});
    ColliderId crate = physics->addCollider(b, box({1, 1, 1}));
    simulate(3.0f);
    ASSERT_EQ(events.collisionEnters.size(), 1u);
    const CollisionEvent& e = events.collisionEnters[0];
    // The floor was made first, so it sorts first.
    EXPECT_EQ(e.a, floor);
    EXPECT_EQ(e.b, crate);
    // Falling 1.5 m: about 5.4 m/s of approach; floor minus crate is upward.
    EXPECT_NEAR(e.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.25f);
    EXPECT_NEAR(e.relativeVelocity.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.point.y, 0.0f, 0.05f);
    EXPECT_LE(std::abs(e.point.x), 0.5f + 1e-3f);
    EXPECT_NEAR(e.normal.y, -1.0f, 1e-3f);  // from the crate toward the floor
    EXPECT_TRUE(events.collisionExits.empty());

    physics->setPose(b, Pose{{0, 5, 0}, {}});
    physics->step(kStep);
    ASSERT_EQ(events.collisionExits.size(), 1u);
    EXPECT_EQ(events.collisionExits[0].a, floor);
}

TEST_F(ContactEvents, KinematicAndStaticSolidsDoNotCollide) {
    ground();
    BodyDef def = freeBody();
    def.kinematic = true;
    BodyId k = boxBody({0, 0.2f, 0}, glm::vec3(1), def);  // sunk into the floor
    simulate(0.5f);
    EXPECT_TRUE(events.collisionEnters.empty());
    EXPECT_NEAR(physics->pose(k).position.y, 0.2f, 1e-6f);
}

TEST_F(ContactEvents, EventsAreSortedByHandle) {
    ground();
    std::vector<BodyId> bodies;
    for (int i = 0; i < 6; ++i) bodies.push_back(boxBody({i * 2.0f, 0.6f, 0}, glm::vec3(1)));
    simulate(0.5f);
    ASSERT_EQ(events.collisionEnters.size(), 6u);
    for (std::size_t i = 1; i < events.collisionEnters.size(); ++i) {
        const CollisionEvent& prev = events.collisionEnters[i - 1];
        const CollisionEvent& e = events.collisionEnters[i];
        EXPECT_TRUE(prev.a < e.a || (prev.a == e.a && prev.b < e.b));
    }
}

/// Freezes whatever enters its trigger and destroys the colliders it is told to.
class ReactingListener : public RecordingListener {
public:
    PhysicsServer* physics = nullptr;
    std::vector<ColliderId> destroyOnEnter;
    void onTriggerEnter(const TriggerEvent& e) override {
        RecordingListener::onTriggerEnter(e);
        physics->setKinematic(physics->colliderActor(e.other), true);
        for (ColliderId c : destroyOnEnter) physics->removeCollider(c);
        destroyOnEnter.clear();
        physics->step(kStep);  // refused, not recursive
    }
};

TEST_F(ContactEvents, ListenerMayChangeTheWorldWhileEventsAreDispatched) {
    ReactingListener listener;
    listener.physics = physics.get();
    physics->setContactListener(&listener);
    BodyId zone = physics->createStatic(StaticDef{});
    physics->addCollider(zone, trigger(box({10, 1, 10}, {0, 0, 0})));
    physics->addCollider(zone, trigger(box({10, 1, 10}, {0, 0, 0})));
    BodyId b = boxBody({0, 1.5f, 0});
    listener.destroyOnEnter = {physics->colliders(zone).at(1)};

    ::testing::internal::CaptureStderr();
    simulate(1.0f);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Both triggers were entered in the same step; the second event was dropped with its
    // collider, and the body froze where it entered.
    EXPECT_EQ(listener.triggerEnters.size(), 1u);
    EXPECT_TRUE(physics->isKinematic(b));
    EXPECT_GT(physics->pose(b).position.y, 0.5f);
    EXPECT_NE(err.find("during a step"), std::string::npos);
}

}  // namespace
// A trigger on a body that stands still sleeps (its pairs with still objects are not worked out
// again), yet it must still hear static colliders that come, go or move.
TEST_F(ContactEvents, RestingTriggerOnAStillBodySeesStaticCollidersComeMoveAndGo) {
    BodyDef held = freeBody();
    held.kinematic = true;
    BodyId carrier = body({0, 0, 0}, held);
    ColliderId sensor = physics->addCollider(carrier, trigger(box({1, 1, 1})));
    BodyId block = physics->createStatic(StaticDef{});
    ColliderId inside = physics->addCollider(block, box({0.5f, 0.5f, 0.5f}));
    simulate(1.0f);
    ASSERT_EQ(events.triggerEnters.size(), 1u);
    EXPECT_EQ(events.triggerEnters[0], (TriggerEvent{sensor, inside}));
    EXPECT_TRUE(events.triggerExits.empty()) << "a resting overlap flickered";

    // A second static collider made inside the resting trigger.
    BodyId late = physics->createStatic(StaticDef{Pose{{0.2f, 0, 0}, {1, 0, 0, 0}}});
    ColliderId lateBox = physics->addCollider(late, box({0.3f, 0.3f, 0.3f}));
    simulate(0.1f);
    ASSERT_EQ(events.triggerEnters.size(), 2u);
    EXPECT_EQ(events.triggerEnters[1], (TriggerEvent{sensor, lateBox}));

    // The first block moves out; the other stays.
    physics->setPose(block, {{3, 0, 0}, {1, 0, 0, 0}});
    simulate(0.1f);
    ASSERT_EQ(events.triggerExits.size(), 1u);
    EXPECT_EQ(events.triggerExits[0], (TriggerEvent{sensor, inside}));

    // The carrier moves away from the late box, then comes back.
    physics->setPose(carrier, {{0, 5, 0}, {1, 0, 0, 0}});
    simulate(0.1f);
    ASSERT_EQ(events.triggerExits.size(), 2u);
    EXPECT_EQ(events.triggerExits[1], (TriggerEvent{sensor, lateBox}));
    physics->setPose(carrier, {{0, 0, 0}, {1, 0, 0, 0}});
    simulate(0.1f);
    ASSERT_EQ(events.triggerEnters.size(), 3u);
    EXPECT_EQ(events.triggerEnters[2], (TriggerEvent{sensor, lateBox}));
}

}  // namespace engine::testing
