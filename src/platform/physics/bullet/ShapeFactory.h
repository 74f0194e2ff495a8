#pragma once
#include <memory>

#include "platform/physics/PhysicsTypes.h"

class btCollisionShape;

namespace engine::physics_detail {

/// The collider's dimensions with its scale folded in, in metres.
struct ScaledShape {
    ShapeType type = ShapeType::Box;
    glm::vec3 halfExtents{0.5f};  ///< box
    float radius = 0.5f;          ///< sphere, capsule, cylinder
    float height = 1.0f;          ///< capsule total length, cylinder length
};

ScaledShape scaleShape(const ShapeDef& def);
/// The Bullet shape of a collider, centred on the collider's local origin.
std::unique_ptr<btCollisionShape> makeShape(const ScaledShape& shape);
/// m^3; decides how a body's mass spreads over its colliders.
float shapeVolume(const ScaledShape& shape);

}  // namespace engine::physics_detail
