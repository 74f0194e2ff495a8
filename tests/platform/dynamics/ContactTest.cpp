// Trigger and collision callbacks: who receives them, what they carry, and how often.
#include <algorithm>

#include "DynamicsFixture.h"

namespace engine::test {
namespace {

/// A static trigger zone, a ball inside a parent group, and a floor, each logging contacts.
class Contacts : public DynamicsTest {
protected:
    ContactLog* zoneLog = nullptr;
    ContactLog* ballLog = nullptr;
    ContactLog* floorLog = nullptr;
    Collider* zone = nullptr;
    Collider* floorCollider = nullptr;
    RigidBody* ball = nullptr;

    void build(float ballHeight = 4.0f) {
        load([&](World& w) {
            GameObject& f = ground(w, 0.0f, "Floor");
            floorCollider = f.getComponent<Collider>();
            floorLog = &f.addComponent<ContactLog>();
            GameObject& z = w.createObject("Zone");
            z.setPosition({0, 2, 0});
            zone = &z.addComponent<Collider>(Collider::box({2, 0.5f, 2}));
            zone->setTrigger(true);
            zoneLog = &z.addComponent<ContactLog>();
            GameObject& group = w.createObject("Group");
            ball = &ballBody(w, {0, ballHeight, 0}, 0.25f, "Ball");
            ball->object().setParent(&group);
            ball->object().setTag("Player");
            ballLog = &ball->object().addComponent<ContactLog>();
        });
    }
};

TEST_F(Contacts, TriggerEnterTellsBothSidesAboutTheOtherCollider) {
    build();
    seconds(2.0);
    ASSERT_EQ(zoneLog->triggers.size(), 1u);
    const ContactRecord& seen = zoneLog->triggers[0];
    EXPECT_EQ(seen.other, ball->object().getComponent<Collider>());
    EXPECT_EQ(seen.otherName, "Ball");
    EXPECT_EQ(seen.otherTag, "Player");
    EXPECT_EQ(seen.otherParentName, "Group");
    EXPECT_EQ(seen.otherBody, ball);
    ASSERT_EQ(ballLog->triggers.size(), 1u);
    EXPECT_EQ(ballLog->triggers[0].other, zone);
    EXPECT_EQ(ballLog->triggers[0].otherBody, nullptr);
    // The floor is solid: it collided with the ball and never counts as a trigger.
    EXPECT_TRUE(floorLog->triggers.empty());
}

TEST_F(Contacts, EachEntryIsReportedOnce) {
    build();
    seconds(1.5);  // through the zone and at rest on the floor
    ASSERT_EQ(zoneLog->triggers.size(), 1u);
    ball->object().setPosition({0.5f, 4, 0.5f});
    ball->setVelocity(Vec3(0));
    seconds(1.5);
    EXPECT_EQ(zoneLog->triggers.size(), 2u);
    EXPECT_EQ(ballLog->triggers.size(), 2u);
    ball->object().setPosition({0, 2, 0});  // teleported into the zone, and left there
    ball->setKinematic(true);
    seconds(1.0);
    EXPECT_EQ(zoneLog->triggers.size(), 3u);
}

TEST_F(Contacts, CollisionEnterReachesBothObjectsWithTheOtherSide) {
    build();
    seconds(2.0);  // lands, then rests: one contact start only
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    ASSERT_EQ(floorLog->collisions.size(), 1u);
    EXPECT_EQ(ballLog->collisions[0].other, floorCollider);
    EXPECT_EQ(ballLog->collisions[0].otherName, "Floor");
    EXPECT_EQ(floorLog->collisions[0].other, ball->object().getComponent<Collider>());
    EXPECT_EQ(floorLog->collisions[0].otherBody, ball);
    // Falling about 3.75 m: each side sees the other's motion relative to itself.
    const float impact = std::sqrt(2.0f * kGravity * 3.75f);
    EXPECT_NEAR(ballLog->collisions[0].relativeVelocity.y, -impact, 0.3f);
    EXPECT_NEAR(floorLog->collisions[0].relativeVelocity.y, impact, 0.3f);
    EXPECT_TRUE(zoneLog->collisions.empty());
}

TEST_F(Contacts, DeactivatingTheOtherObjectInACallbackStopsItsDelivery) {
    build();
    zoneLog->onTrigger = [](Collider& other) { other.object().setActive(false); };
    seconds(1.0);
    EXPECT_EQ(zoneLog->triggers.size(), 1u);
    EXPECT_TRUE(ballLog->triggers.empty());
    EXPECT_FALSE(ball->object().activeInHierarchy());
    seconds(1.0);
    EXPECT_TRUE(floorLog->collisions.empty());  // gone before it could reach the floor
}

/// A chair-like body: the root carries the body and a log, the seat child a solid collider and
/// a log, the sensor child a trigger collider below the seat and a log.
class RidingColliders : public DynamicsTest {
protected:
    RigidBody* chair = nullptr;
    ContactLog* chairLog = nullptr;
    ContactLog* seatLog = nullptr;
    ContactLog* sensorLog = nullptr;
    Collider* seat = nullptr;
    Collider* sensor = nullptr;

    void makeChair(World& w, const Vec3& at) {
        GameObject& root = w.createObject("Chair");
        root.setPosition(at);
        chair = &root.addComponent<RigidBody>(1.0f);
        chairLog = &root.addComponent<ContactLog>();
        GameObject& s = w.createObject("Seat", &root);
        seat = &s.addComponent<Collider>(Collider::box({1, 0.2f, 1}));
        seatLog = &s.addComponent<ContactLog>();
        GameObject& sn = w.createObject("Sensor", &root);
        sn.setLocalPosition({0, -0.1f, 0});
        sensor = &sn.addComponent<Collider>(Collider::sphere(0.3f));
        sensor->setTrigger(true);
        sensorLog = &sn.addComponent<ContactLog>();
    }
};

/// Names in sorted order: the order of enters within one step is not part of the contract.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

struct RidingCase {
    const char* name;
    bool targetIsTrigger;
    // What each log should have heard as trigger enters, sorted.
    std::vector<std::string> sensor, seat, chair, target;
};

class TriggerOnABody : public RidingColliders, public ::testing::WithParamInterface<RidingCase> {};

TEST_P(TriggerOnABody, MeetsAStaticColliderOncePerEntry) {
    const RidingCase& c = GetParam();
    ContactLog* targetLog = nullptr;
    Collider* target = nullptr;
    load([&](World& w) {
        if (c.targetIsTrigger) ground(w, -1.0f);  // the chair falls through onto it
        GameObject& t = w.createObject("Target");
        t.setPosition({0, -0.5f, 0});  // top face at y = 0
        target = &t.addComponent<Collider>(Collider::box({4, 1, 4}));
        target->setTrigger(c.targetIsTrigger);
        targetLog = &t.addComponent<ContactLog>();
        makeChair(w, {0, 2, 0});
    });
    seconds(2.0);
    EXPECT_EQ(sensor->attachedRigidbody(), chair);
    EXPECT_EQ(sorted(sensorLog->triggerNames()), c.sensor);
    EXPECT_EQ(sorted(seatLog->triggerNames()), c.seat);
    // The body's object hears what every one of its colliders meets.
    EXPECT_EQ(sorted(chairLog->triggerNames()), c.chair);
    EXPECT_EQ(sorted(targetLog->triggerNames()), c.target);
    ASSERT_FALSE(sensorLog->triggers.empty());
    EXPECT_EQ(sensorLog->triggers[0].other, target);  // the target is met first
    for (const ContactRecord& r : targetLog->triggers) {
        EXPECT_EQ(r.otherBody, chair) << r.otherName;
        EXPECT_EQ(r.otherParentName, "Chair") << r.otherName;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerOnABody,
    ::testing::Values(
        // Sensor and seat both pass into the trigger; the sensor then also overlaps the ground.
        RidingCase{"StaticTrigger",
                   true,
                   {"Ground", "Target"},
                   {"Target"},
                   {"Ground", "Target", "Target"},
                   {"Seat", "Sensor"}},
        // A solid target stops the seat; only the sensor reaches into it.
        RidingCase{"StaticSolid", false, {"Target"}, {}, {"Target"}, {"Sensor"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RidingColliders, SolidChildColliderReportsToItsObjectAndTheBodysObject) {
    load([&](World& w) {
        ground(w, 0.0f, "Floor");
        makeChair(w, {0, 2, 0});
    });
    seconds(2.0);
    EXPECT_EQ(seatLog->collisionNames(), std::vector<std::string>{"Floor"});
    EXPECT_EQ(chairLog->collisionNames(), std::vector<std::string>{"Floor"});
    // The sensor overlaps the floor as well, as a trigger.
    EXPECT_EQ(sensorLog->triggerNames(), std::vector<std::string>{"Floor"});
    EXPECT_TRUE(sensorLog->collisions.empty());
}

TEST_F(RidingColliders, CollidersOfOneBodyNeverMeetEachOther) {
    Collider* extra = nullptr;
    load([&](World& w) {
        makeChair(w, {0, 5, 0});
        chair->setUseGravity(false);
        // A second solid collider overlapping the seat, and the sensor already overlaps both.
        extra = &chair->object().addComponent<Collider>(Collider::box({0.5f, 0.5f, 0.5f}));
    });
    steps(50);
    EXPECT_EQ(extra->attachedRigidbody(), chair);
    EXPECT_TRUE(chairLog->triggers.empty());
    EXPECT_TRUE(chairLog->collisions.empty());
    EXPECT_TRUE(seatLog->triggers.empty());
    EXPECT_TRUE(sensorLog->triggers.empty());
    EXPECT_EQ(chair->velocity(), Vec3(0));  // nothing pushed the parts apart
    EXPECT_EQ(chair->object().position(), Vec3(0, 5, 0));
}

TEST_F(RidingColliders, TwoRidingTriggersMeetOnce) {
    RigidBody* other = nullptr;
    ContactLog* otherSensorLog = nullptr;
    load([&](World& w) {
        makeChair(w, {0, 5, 0});
        chair->setUseGravity(false);
        GameObject& o = w.createObject("Other");
        o.setPosition({3, 5, 0});
        other = &o.addComponent<RigidBody>(1.0f);
        other->setUseGravity(false);
        GameObject& s = w.createObject("OtherSensor", &o);
        s.addComponent<Collider>(Collider::sphere(0.3f)).setTrigger(true);
        otherSensorLog = &s.addComponent<ContactLog>();
    });
    other->setVelocity({-4, 0, 0});  // passes through the seat, then meets the sensor
    seconds(1.0);
    EXPECT_EQ(otherSensorLog->triggerNames(), (std::vector<std::string>{"Seat", "Sensor"}));
    EXPECT_EQ(sensorLog->triggerNames(), std::vector<std::string>{"OtherSensor"});
    EXPECT_EQ(seatLog->triggerNames(), std::vector<std::string>{"OtherSensor"});
}

}  // namespace
}  // namespace engine::test
