/*
 * Supplies a look-at rotation and a coloured box with a matching collider.
 */
#include "scene/Shapes.h"

#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/graphics/MeshRenderer.h"
#include "scene/look/Look.h"

namespace tumbleseat {

// `from` and `to` must differ, or there is no direction to normalise; a direction straight along
// world up leaves the roll undefined.
engine::Quat lookRotation(const engine::Vec3& from, const engine::Vec3& to) {
    return glm::quatLookAtLH(glm::normalize(to - from), engine::Vec3(0, 1, 0));
}

engine::GameObject& solidBlock(engine::World& w, const char* name, const engine::Vec3& centre,
                               const engine::Vec3& size, engine::Color colour,
                               engine::GameObject* parent) {
    engine::GameObject& o = w.createObject(name, parent);
    o.setPosition(centre);
    o.setLocalScale(size);
    o.addComponent<engine::MeshRenderer>(engine::MeshKind::RoundedBox, look::terrain(name, colour));
    // A unit box, because the local scale already carries the size.
    o.addComponent<engine::Collider>(engine::Collider::box(engine::Vec3(1.0f)));
    return o;
}

}  // namespace tumbleseat
