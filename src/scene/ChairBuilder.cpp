/*
 * Assembles a stack chair from six boxes that serve both as the visible mesh and as solid
 * colliders, so model and physics keep the same shape. buildChair adds the body, a trail and the
 * nested trigger zones, either in the world or as a template; chairParts hands out the mesh alone.
 * The body starts kinematic, so gravity does not move a new chair until other code releases it.
 */
#include "scene/ChairBuilder.h"

#include "effects/ChairTrail.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "play/ChairContact.h"
#include "scene/Tuning.h"
#include "scene/look/Look.h"

namespace tumbleseat {

namespace {

using engine::Vec3;

struct Block {
    Vec3 size;
    Vec3 centre;
};

// Chair shape, origin at the floor under the seat's centre, the back toward local -z. Stacked
// chairs nest 0.2 above each other, so the legs splay a little wider than the seat.
constexpr float kSeatHeight = 0.45f;
const Block kSeat{{0.46f, 0.05f, 0.46f}, {0, kSeatHeight, 0}};
const Block kBack{{0.46f, 0.40f, 0.045f}, {0, kSeatHeight + 0.24f, -0.215f}};
// Half the height as centre puts the feet at y = 0 and the tops at 0.45, inside the seat slab,
// which spans 0.425 to 0.475.
const Block kLegs[4] = {
    {{0.045f, kSeatHeight, 0.045f}, {0.2f, kSeatHeight / 2, 0.2f}},
    {{0.045f, kSeatHeight, 0.045f}, {-0.2f, kSeatHeight / 2, 0.2f}},
    {{0.045f, kSeatHeight, 0.045f}, {0.2f, kSeatHeight / 2, -0.2f}},
    {{0.045f, kSeatHeight, 0.045f}, {-0.2f, kSeatHeight / 2, -0.2f}},
};

// Scales the box first and moves it afterwards, so the centre is not scaled along with it.
engine::MeshPart part(const Block& b) {
    return {engine::MeshKind::RoundedBox,
            glm::translate(engine::Mat4(1.0f), b.centre) * glm::scale(engine::Mat4(1.0f), b.size)};
}

}  // namespace

std::vector<engine::MeshPart> chairParts() {
    std::vector<engine::MeshPart> parts{part(kSeat), part(kBack)};
    for (const Block& leg : kLegs) parts.push_back(part(leg));
    return parts;
}

engine::GameObject& buildChair(engine::World& world, const char* name, const ChairSpec& spec) {
    engine::GameObject& chair =
        spec.asTemplate ? world.createTemplate(name) : world.createObject(name);
    chair.setTag("chair");

    chair.addComponent<engine::MeshRenderer>(chairParts(), look::wood("Chair", spec.colour));

    auto& body = chair.addComponent<engine::RigidBody>(tuning::kChairMass);
    body.setDrag(tuning::kChairDrag);
    body.setAngularDrag(0.0f);
    body.setKinematic(true);
    auto solid = [&](const Block& b) {
        chair.addComponent<engine::Collider>(engine::Collider::box(b.size, b.centre))
            .setMaterial(spec.material);
    };
    solid(kSeat);
    solid(kBack);
    for (const Block& leg : kLegs) solid(leg);

    auto& trail = chair.addComponent<engine::ParticleSystem>();
    trail.startColor = spec.colour;
    trail.startSize = 0.09f;
    trail.startLifetime = 0.45f;
    trail.startSpeed = 0.15f;
    // With no emission over time, these rates depend on distance alone: half a unit of travel
    // gives 12 particles, a chair at rest none.
    trail.rateOverTime = 0.0f;
    trail.rateOverDistance = 24.0f;
    chair.addComponent<ChairTrail>();

    // The zone above the seat where the next chair's contact trigger arrives when it lands.
    engine::GameObject& sensor = spec.asTemplate ? world.createTemplate("Sensor", &chair)
                                                 : world.createObject("Sensor", &chair);
    auto& zone = sensor.addComponent<engine::Collider>(
        engine::Collider::box({0.56f, 0.42f, 0.56f}, {0, 0.68f, 0.02f}));
    zone.setTrigger(true);

    if (spec.withContactTrigger) {
        engine::GameObject& contact = spec.asTemplate
                                          ? world.createTemplate("ContactTrigger", &sensor)
                                          : world.createObject("ContactTrigger", &sensor);
        // The pad spans y 0.31 to 0.41, below this chair's own zone at 0.47 to 0.89. On a chair
        // nested 0.2 higher it lies at 0.51 to 0.61, inside the zone of the chair beneath.
        auto& pad = contact.addComponent<engine::Collider>(
            engine::Collider::box({0.3f, 0.1f, 0.3f}, {0, 0.36f, 0}));
        pad.setTrigger(true);
        contact.addComponent<ChairContact>();
    }
    return chair;
}

}  // namespace tumbleseat
