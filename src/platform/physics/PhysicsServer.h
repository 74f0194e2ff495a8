#pragma once
/// The physics server: rigid bodies, static actors, colliders, fixed joints, triggers and ray
/// casts, addressed by generation-checked handles. It knows nothing of the scene's objects: the
/// caller pushes moved poses in and reads simulated poses out around each `step`.
///
/// Misuse (a stale handle, a negative mass, a layer above 31) prints a message on stderr and
/// returns a neutral value (a "none" handle, zero, an empty list). Non-finite numbers are the
/// caller's bug and fail an assertion.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/ContactListener.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class PhysicsServer {
public:
    virtual ~PhysicsServer() = default;

    // --- the simulation
    /// Advances the world by one fixed step of `dt` seconds (the game uses 0.02), then reports
    /// the step's contact events to the listener. Forces added since the last step act on this
    /// step only. Not re-entrant: calling it from the listener is refused.
    virtual void step(float dt) = 0;
    /// World gravity in m/s^2; (0, -9.81, 0) at start.
    virtual void setGravity(const glm::vec3& gravity) = 0;
    virtual glm::vec3 gravity() const = 0;
    /// The listener is not owned and must outlive its registration; nullptr removes it.
    virtual void setContactListener(ContactListener* listener) = 0;

    // --- actors
    virtual BodyId createBody(const BodyDef& def) = 0;
    virtual BodyId createStatic(const StaticDef& def) = 0;
    /// Destroys the actor, its colliders, and every joint it takes part in.
    virtual void destroyBody(BodyId body) = 0;
    /// Turns a rigid body into a static actor in place: same handle, colliders and pose. Joints
    /// the body owns are destroyed; joints connected to it from other bodies now hold those
    /// bodies to the world where they are. Returns false on a stale handle.
    virtual bool makeStatic(BodyId body) = 0;
    virtual bool isValid(BodyId body) const = 0;
    virtual ActorKind kind(BodyId body) const = 0;
    virtual std::uint64_t userId(BodyId body) const = 0;
    virtual std::uint32_t layer(BodyId body) const = 0;

    /// Pose of the actor's origin (not of its centre of mass), current as of the last step or
    /// the last pose call.
    virtual Pose pose(BodyId body) const = 0;
    /// Teleports the actor: no velocity results from the jump, and ray casts see it at once.
    virtual void setPose(BodyId body, const Pose& pose) = 0;
    /// Kinematic bodies only: moves to `pose` during the next step and pushes what is in the
    /// way, with the velocity the move implies.
    virtual void moveKinematic(BodyId body, const Pose& pose) = 0;
    /// Centre of mass in world space, m.
    virtual glm::vec3 centerOfMass(BodyId body) const = 0;

    /// m/s of the centre of mass. Setting it wakes the body; kinematic bodies ignore it.
    virtual glm::vec3 linearVelocity(BodyId body) const = 0;
    virtual void setLinearVelocity(BodyId body, const glm::vec3& velocity) = 0;
    /// rad/s about the centre of mass, world axes. Setting it wakes the body.
    virtual glm::vec3 angularVelocity(BodyId body) const = 0;
    virtual void setAngularVelocity(BodyId body, const glm::vec3& velocity) = 0;

    /// Switching re-adds the body to the world. Becoming kinematic stops it (velocities zero);
    /// becoming dynamic starts it at rest.
    virtual void setKinematic(BodyId body, bool kinematic) = 0;
    virtual bool isKinematic(BodyId body) const = 0;
    virtual void setLinearDrag(BodyId body, float drag) = 0;
    virtual float linearDrag(BodyId body) const = 0;
    virtual void setAngularDrag(BodyId body, float drag) = 0;
    virtual float angularDrag(BodyId body) const = 0;
    virtual void setMaxAngularVelocity(BodyId body, float radiansPerSecond) = 0;
    virtual float maxAngularVelocity(BodyId body) const = 0;
    /// kg, > 0; the inertia scales with it.
    virtual void setMass(BodyId body, float mass) = 0;
    virtual float mass(BodyId body) const = 0;
    virtual void setFreeze(BodyId body, const AxisFreeze& freeze) = 0;
    virtual AxisFreeze freeze(BodyId body) const = 0;
    virtual void setUseGravity(BodyId body, bool useGravity) = 0;
    virtual bool useGravity(BodyId body) const = 0;
    /// Seconds of slow motion before the body sleeps (see BodyDef::sleepDelay).
    virtual void setSleepDelay(BodyId body, float seconds) = 0;
    virtual float sleepDelay(BodyId body) const = 0;
    virtual bool isSleeping(BodyId body) const = 0;
    virtual void wakeUp(BodyId body) = 0;

    /// Impulses change the velocity at once (N*s: dv = impulse / mass); forces and torques act
    /// over the next step only (N, N*m). All wake the body; kinematic and static actors ignore
    /// them.
    virtual void addImpulse(BodyId body, const glm::vec3& impulse) = 0;
    virtual void addForce(BodyId body, const glm::vec3& force) = 0;
    /// A force applied at a world point (m): also turns the body about its centre of mass.
    virtual void addForceAtPosition(BodyId body, const glm::vec3& force,
                                    const glm::vec3& point) = 0;
    /// N*m*s about the centre of mass: dw = inverse inertia * impulse.
    virtual void addAngularImpulse(BodyId body, const glm::vec3& impulse) = 0;
    virtual void addTorque(BodyId body, const glm::vec3& torque) = 0;

    // --- colliders
    /// Adds a collider; a body's centre of mass and inertia are recomputed. Colliders of one
    /// actor never touch each other.
    virtual ColliderId addCollider(BodyId actor, const ShapeDef& def) = 0;
    virtual void removeCollider(ColliderId collider) = 0;
    /// Replaces every property of the collider (shape, local pose, trigger flag, material...).
    virtual void setColliderDef(ColliderId collider, const ShapeDef& def) = 0;
    /// The collider's definition; a default one for a stale handle.
    virtual ShapeDef colliderDef(ColliderId collider) const = 0;
    /// Material changes take effect for contacts that start after the call.
    virtual void setBounciness(ColliderId collider, float bounciness) = 0;
    virtual void setFriction(ColliderId collider, float friction) = 0;
    virtual bool isValid(ColliderId collider) const = 0;
    virtual BodyId colliderActor(ColliderId collider) const = 0;
    virtual std::uint64_t userId(ColliderId collider) const = 0;
    /// The actor's colliders in the order they were added.
    virtual std::vector<ColliderId> colliders(BodyId actor) const = 0;

    // --- fixed joints
    /// Locks the current pose of `body` relative to `connected` (or to the world when
    /// `connected` is none). The two bodies of a joint do not collide with each other. A joint
    /// only acts while one of its bodies is dynamic: a kinematic body held to the world is fine.
    virtual JointId createFixedJoint(BodyId body, BodyId connected = {}) = 0;
    /// Rebuilds the joint from the current relative pose, to `connected` or to the world.
    virtual void setConnectedBody(JointId joint, BodyId connected) = 0;
    virtual BodyId connectedBody(JointId joint) const = 0;
    virtual void destroyJoint(JointId joint) = 0;
    virtual bool isValid(JointId joint) const = 0;

    // --- queries
    /// Every collider a ray meets within `maxDistance` metres (triggers included) whose layer
    /// bit is in `layerMask`, nearest first. `direction` need not be unit length.
    virtual std::vector<RayHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance,
                                           std::uint32_t layerMask = 0xffffffffu) const = 0;
};

/// The Bullet-backed server with gravity (0, -9.81, 0). Each server owns its own world.
std::unique_ptr<PhysicsServer> makeBulletPhysicsServer();

}  // namespace engine
