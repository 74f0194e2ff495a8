// A body thrown through a static trigger zone at the speeds of play must be heard entering it,
// whatever the zone's height, whether the zone was made in place or moved there, and whichever
// of the body's colliders (solid, or a small trigger riding on it) passes through.
#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

struct SweepCase {
    float zoneHeight;
    float speed;          // m/s along the throw
    bool riderTrigger;    // the body's small riding trigger goes through, not its solid box
    bool zoneTeleported;  // made somewhere else and then moved into place, as sets slide in
};

void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << "height " << c.zoneHeight << " speed " << c.speed
        << (c.riderTrigger ? " rider" : " solid") << (c.zoneTeleported ? " moved" : " made");
}

class StaticTriggerSweep : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(StaticTriggerSweep, ThrownBodyEntersTheZoneOnce) {
    const SweepCase& p = GetParam();
    const glm::vec3 zoneAt{0, 1, -1};
    StaticDef zoneDef;
    zoneDef.pose.position = p.zoneTeleported ? glm::vec3(0, -8, -1) : zoneAt;
    BodyId zoneActor = physics->createStatic(zoneDef);
    ColliderId zone = physics->addCollider(zoneActor, trigger(box({1.6f, p.zoneHeight, 1.6f})));
    // A few idle steps, as a scene runs before the first throw.
    simulate(0.5f);
    if (p.zoneTeleported) {
        physics->setPose(zoneActor, Pose{zoneAt, {}});
        simulate(0.5f);
    }

    // Thrown downward and forward through the zone's middle, without gravity so the path is a
    // straight line that starts and ends well clear of the zone.
    BodyDef def = freeBody();
    def.useGravity = false;
    const glm::vec3 direction = glm::normalize(glm::vec3(0, -1, -1));
    const float reach = 3.0f;
    BodyId thrown = body(zoneAt - direction * reach, def);
    ColliderId chairSolid = physics->addCollider(thrown, box({0.46f, 0.9f, 0.46f}));
    ColliderId rider{};
    if (p.riderTrigger) {
        // The solid stays out of the zone's way: only the rider passes through it.
        physics->setColliderDef(chairSolid, box({0.46f, 0.9f, 0.46f}, {3, 0, 0}));
        rider = physics->addCollider(thrown, trigger(box({0.3f, 0.1f, 0.3f})));
    }
    physics->setLinearVelocity(thrown, direction * p.speed);
    simulate(2 * reach / p.speed + 0.1f);

    const ColliderId expected = p.riderTrigger ? rider : chairSolid;
    int enters = 0;
    for (const TriggerEvent& e : events.triggerEnters)
        if ((e.trigger == zone && e.other == expected) ||
            (e.trigger == expected && e.other == zone))
            ++enters;
    EXPECT_EQ(enters, 1);
}

std::vector<SweepCase> sweepCases() {
    std::vector<SweepCase> cases;
    for (float height : {0.3f, 0.5f, 0.75f, 1.0f, 1.5f})
        for (float speed : {3.0f, 6.0f, 10.0f})
            for (bool rider : {false, true})
                for (bool moved : {false, true}) cases.push_back({height, speed, rider, moved});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(HeightsAndSpeeds, StaticTriggerSweep, ::testing::ValuesIn(sweepCases()));

}  // namespace
}  // namespace engine::testing
