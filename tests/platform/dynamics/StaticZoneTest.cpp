// A trigger zone in a set that is parked out of sight, switched off, switched on and slid into
// place, as the play sets are, must hear a thrown chair's small riding trigger come through.
#include "DynamicsFixture.h"

namespace engine::test {
namespace {

struct ZoneCase {
    const char* name;
    float height;
};

class SlidInZone : public DynamicsTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(SlidInZone, HearsTheRidingTriggerOfAThrownBody) {
    const float height = GetParam().height;
    GameObject* set = nullptr;
    ContactLog* zoneLog = nullptr;
    RigidBody* chair = nullptr;
    const Vec3 place{0, 1, -1};
    load([&](World& w) {
        set = &w.createObject("Set");
        GameObject& zone = w.createObject("Zone", set);
        zone.addComponent<Collider>(Collider::box({1.6f, height, 1.6f})).setTrigger(true);
        zoneLog = &zone.addComponent<ContactLog>();
        // The chair: body and solid on the root, the contact trigger two levels down.
        GameObject& root = w.createObject("Chair");
        root.setPosition({0, 30, 0});
        root.addComponent<Collider>(Collider::box({0.46f, 0.9f, 0.46f}, {2, 0, 0}));
        chair = &root.addComponent<RigidBody>(1.0f);
        GameObject& sensor = w.createObject("Sensor", &root);
        GameObject& contact = w.createObject("Contact", &sensor);
        contact.addComponent<Collider>(Collider::box({0.3f, 0.1f, 0.3f})).setTrigger(true);
    });
    set->setPosition(place - Vec3(0, 8, 0));
    steps(5);
    set->setActive(false);
    steps(5);
    set->setActive(true);
    // Eased in over many frames, the way the mode switch slides a set up.
    while (set->position().y < place.y - 0.005f) {
        const Vec3 p = set->position();
        set->setPosition({p.x, p.y + (place.y - p.y) * 0.2f, p.z});
        seconds(1.0 / 60.0);
    }
    seconds(0.5);
    ASSERT_TRUE(zoneLog->triggers.empty());

    // Thrown down and forward through the zone's middle at a swing's speed.
    const Vec3 dir = glm::normalize(Vec3(0, -1, -1));
    chair->setUseGravity(false);
    chair->object().setPosition(set->position() - dir * 3.0f);
    chair->setVelocity(dir * 6.0f);
    seconds(1.0);
    int contactEnters = 0;
    for (const ContactRecord& r : zoneLog->triggers) contactEnters += r.otherName == "Contact";
    EXPECT_EQ(contactEnters, 1);
}

INSTANTIATE_TEST_SUITE_P(Heights, SlidInZone,
                         ::testing::Values(ZoneCase{"half", 0.5f}, ZoneCase{"threeQuarters", 0.75f},
                                           ZoneCase{"one", 1.0f}, ZoneCase{"oneAndAHalf", 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
