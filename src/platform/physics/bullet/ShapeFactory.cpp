/*
 * Turns a collider definition into Bullet geometry and a volume. scaleShape folds the scale into
 * plain dimensions first, and both makeShape and shapeVolume read that result, so they work from
 * the same sizes. Each size passes through a lower bound on the way, so zero or negative input
 * still gives a small positive dimension.
 */
#include "platform/physics/bullet/ShapeFactory.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace engine::physics_detail {

namespace {
// Bullet misbehaves with degenerate shapes; a collider scaled to nothing stays a speck.
constexpr float kMinDimension = 1e-4f;
float positive(float v) { return std::max(std::abs(v), kMinDimension); }
}  // namespace

ScaledShape scaleShape(const ShapeDef& def) {
    const glm::vec3 s = glm::abs(def.scale);
    ScaledShape out;
    out.type = def.type;
    switch (def.type) {
        case ShapeType::Box:
            out.halfExtents =
                0.5f * glm::vec3(positive(def.size.x * s.x), positive(def.size.y * s.y),
                                 positive(def.size.z * s.z));
            break;
        case ShapeType::Sphere:
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 with scale (1, 3, 2)
            // becomes 1.5.
            out.radius = positive(def.radius * std::max({s.x, s.y, s.z}));
            break;
        case ShapeType::Capsule:
        case ShapeType::Cylinder:
            // The axis runs along y, so only x and z widen the shape and only y lengthens it.
            out.radius = positive(def.radius * std::max(s.x, s.z));
            out.height = positive(def.height * s.y);
            break;
    }
    return out;
}

std::unique_ptr<btCollisionShape> makeShape(const ScaledShape& shape) {
    switch (shape.type) {
        case ShapeType::Box:
            return std::make_unique<btBoxShape>(
                btVector3(shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z));
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(shape.radius);
        case ShapeType::Capsule:
            // The height counts the caps; a capsule shorter than its diameter is a sphere.
            return std::make_unique<btCapsuleShape>(
                shape.radius, std::max(0.0f, shape.height - 2.0f * shape.radius));
        case ShapeType::Cylinder:
            // Bullet takes half extents here, hence half the height, while the capsule takes the
            // length between its cap centres.
            return std::make_unique<btCylinderShape>(
                btVector3(shape.radius, 0.5f * shape.height, shape.radius));
    }
    return nullptr;
}

float shapeVolume(const ScaledShape& shape) {
    const float pi = glm::pi<float>();
    const float r = shape.radius;
    switch (shape.type) {
        case ShapeType::Box:
            return 8.0f * shape.halfExtents.x * shape.halfExtents.y * shape.halfExtents.z;
        case ShapeType::Sphere:
            return 4.0f / 3.0f * pi * r * r * r;
        case ShapeType::Capsule:
            // The clamp matches makeShape: radius 0.5 and height 0.8 count as a full sphere, about
            // 0.52, where an unclamped middle part would subtract volume.
            return pi * r * r * std::max(0.0f, shape.height - 2.0f * r) +
                   4.0f / 3.0f * pi * r * r * r;
        case ShapeType::Cylinder:
            return pi * r * r * shape.height;
    }
    return 0.0f;
}

}  // namespace engine::physics_detail
