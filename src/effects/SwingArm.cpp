#include "effects/SwingArm.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include "platform/core/World.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/RigidBody.h"

namespace tumbleseat {

void SwingArm::update() {
    if (!rod || !pivot) return;
    const auto* joint = pivot->getComponent<engine::FixedJoint>();
    const engine::RigidBody* body = joint ? joint->connectedBody() : nullptr;
    // Nothing to hold: the chair flies, or its mode hides it.
    const bool holding = body && body->object().activeInHierarchy();
    rod->setActive(holding);
    if (!holding) return;
    // Between physics steps the pivot and the chair are drawn between their step poses: the
    // arm meets them there.
    const engine::Pose chair = engine::drawnPoseOf(body->object());
    const engine::Vec3 from = engine::drawnPoseOf(*pivot).position;
    const engine::Vec3 to = chair.position + chair.rotation * grip;
    const engine::Vec3 span = to - from;
    const float length = glm::length(span);
    if (length < 1e-4f) return;
    rod->setPositionAndRotation((from + to) * 0.5f,
                                glm::rotation(engine::Vec3(0, 1, 0), span / length));
    // A unit cylinder is 2 long.
    rod->setLocalScale({0.05f, length * 0.5f, 0.05f});
}

}  // namespace tumbleseat
