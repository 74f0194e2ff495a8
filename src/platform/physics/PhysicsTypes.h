#pragma once
/// Value types of the physics server: handles, definitions, events and query results.
/// Units everywhere: metres, seconds, kilograms, m/s, rad/s, newtons; world y is up.
#include <compare>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// A generation-checked id. Zero generation is "none"; a handle goes stale when its object is
/// destroyed, and every server call with a stale handle prints a message and does nothing.
/// Handles are plain values: copy them freely, compare them, sort them.
template <class Tag>
struct PhysicsHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool isNone() const { return generation == 0; }
    explicit operator bool() const { return generation != 0; }
    friend auto operator<=>(const PhysicsHandle&, const PhysicsHandle&) = default;
};

/// An actor: a rigid body (dynamic or kinematic) or a static actor.
using BodyId = PhysicsHandle<struct BodyTag>;
/// A collider (shape) attached to an actor.
using ColliderId = PhysicsHandle<struct ColliderTag>;
/// A fixed joint between a body and another body or the world.
using JointId = PhysicsHandle<struct JointTag>;

/// A rigid placement: position in metres, rotation as a unit quaternion.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Per-world-axis freezing. A frozen position axis keeps the centre of mass from moving along
/// it; a frozen rotation axis keeps the body from turning about it.
struct AxisFreeze {
    glm::bvec3 position{false};
    glm::bvec3 rotation{false};
    friend bool operator==(const AxisFreeze&, const AxisFreeze&) = default;
};

enum class ActorKind { Static, Kinematic, Dynamic };

/// The default and longest sleep delay, in seconds.
inline constexpr float kLongestSleepDelay = 2.0f;

/// Everything a rigid body starts with. The centre of mass and the inertia follow from the
/// body's solid colliders (uniform density); a body with none has its centre at its origin and
/// inertia mass * (1, 1, 1).
struct BodyDef {
    Pose pose;
    float mass = 1.0f;                ///< kg, > 0 (kept while kinematic)
    bool kinematic = false;           ///< moved only by pose calls, never by forces or contacts
    float linearDrag = 0.0f;          ///< 1/s: each step v *= max(0, 1 - drag * dt)
    float angularDrag = 0.05f;        ///< 1/s, same law for the angular velocity
    float maxAngularVelocity = 7.0f;  ///< rad/s, clamped once per step
    bool useGravity = true;
    /// s a dynamic body must move slowly (under 0.8 m/s and 1 rad/s) before it falls asleep,
    /// 0..kLongestSleepDelay. A body at rest costs nothing until something wakes it.
    float sleepDelay = kLongestSleepDelay;
    AxisFreeze freeze;
    std::uint32_t layer = 0;   ///< 0..31, kept for the caller (colliders carry their own layer)
    std::uint64_t userId = 0;  ///< opaque to the server; lets the caller map back
};

/// A static actor: never moves by itself; its pose can still be set.
struct StaticDef {
    Pose pose;
    std::uint32_t layer = 0;
    std::uint64_t userId = 0;
};

enum class ShapeType { Box, Sphere, Capsule, Cylinder };

/// A collider. Dimensions are before `scale`; capsules and cylinders stand along their local y.
struct ShapeDef {
    ShapeType type = ShapeType::Box;
    glm::vec3 size{1.0f};  ///< box: full edge lengths, m
    float radius = 0.5f;   ///< sphere, capsule, cylinder: m
    float height = 2.0f;   ///< capsule: total length including the caps; cylinder: length; m
    Pose localPose;        ///< relative to the actor's pose, m
    /// World-space scale folded into the shape's own axes (the absolute value is used). A sphere
    /// takes the largest component; capsules and cylinders take the largest of x and z for the
    /// radius and y for the height.
    glm::vec3 scale{1.0f};
    bool isTrigger = false;    ///< reports overlaps, never pushes
    float bounciness = 0.0f;   ///< 0..1, averaged with the other collider's
    float friction = 0.6f;     ///< >= 0, averaged with the other collider's
    std::uint32_t layer = 0;   ///< 0..31, matched against ray cast layer masks
    std::uint64_t userId = 0;  ///< opaque to the server; lets the caller map back
};

/// One ray cast hit.
struct RayHit {
    ColliderId collider;
    float distance = 0.0f;   ///< m from the ray origin
    glm::vec3 point{0.0f};   ///< world, m
    glm::vec3 normal{0.0f};  ///< world, unit, facing the ray
};

/// A collider started (or stopped) overlapping a trigger collider.
struct TriggerEvent {
    ColliderId trigger;
    ColliderId other;  ///< any collider; a trigger too when one of the two rides on a body
    friend bool operator==(const TriggerEvent&, const TriggerEvent&) = default;
};

/// Two solid colliders, at least one on a dynamic body, started (or stopped) touching.
/// `a` sorts before `b`.
struct CollisionEvent {
    ColliderId a;
    ColliderId b;
    /// m/s: velocity of a's material point minus b's, at the contact point, taken at the start
    /// of the step (before the contact was resolved). Zero in exit events.
    glm::vec3 relativeVelocity{0.0f};
    glm::vec3 point{0.0f};   ///< world, m
    glm::vec3 normal{0.0f};  ///< world, unit, pointing from b toward a
};

}  // namespace engine
