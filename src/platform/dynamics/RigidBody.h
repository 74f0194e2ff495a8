#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class PhysicsServer;

class PhysicsSystem;
class Collider;

enum class ForceMode {
    Force,           ///< N, over the next physics step
    Impulse,         ///< N*s, at once
    VelocityChange,  ///< m/s, at once, whatever the mass
};

/// A rigid body on an object: the physics moves the object (dynamic) or the object moves it
/// (kinematic). Its colliders are those on its object and on descendants without a body of
/// their own. Settings live on the component, so template copies keep them.
class RigidBody : public ComponentOf<RigidBody> {
public:
    RigidBody() = default;
    explicit RigidBody(float mass) { def_.mass = mass; }
    RigidBody(const RigidBody& other) : ComponentOf(other), def_(other.def_) {}
    const char* typeName() const override { return "RigidBody"; }
    void describe(Fields& f) override;

    bool isKinematic() const { return def_.kinematic; }
    /// Becoming kinematic stops the body; becoming dynamic starts it at rest.
    void setKinematic(bool kinematic);
    /// m/s.
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    /// rad/s, world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    /// rad/s; 7 unless raised.
    float maxAngularVelocity() const { return def_.maxAngularVelocity; }
    void setMaxAngularVelocity(float w);
    /// 1/s: each physics step v *= max(0, 1 - drag * dt).
    float drag() const { return def_.linearDrag; }
    void setDrag(float d);
    float angularDrag() const { return def_.angularDrag; }
    void setAngularDrag(float d);
    float mass() const { return def_.mass; }
    void setMass(float kg);
    /// s of slow motion before the body falls asleep; 2 unless shortened.
    float sleepDelay() const { return def_.sleepDelay; }
    void setSleepDelay(float seconds);
    bool useGravity() const { return def_.useGravity; }
    void setUseGravity(bool on);
    const AxisFreeze& constraints() const { return def_.freeze; }
    void setConstraints(const AxisFreeze& f);

    void addForce(const Vec3& v, ForceMode mode = ForceMode::Force);
    /// Force (N) at a world point; it also turns the body.
    void addForceAtPosition(const Vec3& force, const Vec3& point);
    /// Torque in N*m over the next step (Force), or an angular impulse in N*m*s (Impulse).
    void addTorque(const Vec3& v, ForceMode mode = ForceMode::Force);

    /// The server's handle while the body is live; none otherwise.
    BodyId handle() const { return handle_; }

    /// Where a frame drawn `fraction` (0..1) of a step after the last physics step shows the
    /// body: between its poses at the start and the end of that step, so that motion stays
    /// smooth when frames and steps do not line up. Nothing when the body is drawn where it
    /// stands: kinematic, not stepped yet, or moved since the step (a teleport is not blended
    /// across). Only drawing asks; rules, ray casts and contacts see the real pose.
    std::optional<Pose> drawnPose(float fraction) const;

protected:
    void onActiveChanged(bool active) override;
    void onDestroyed() override;

    /// The last impulse applied at once (Impulse, or VelocityChange times the mass), in N*s;
    /// zero before the first. For scripts that check a kick or a throw from the outside.
    const Vec3& lastImpulse() const { return lastImpulse_; }

private:
    Vec3 lastImpulse_{0.0f};
    friend class PhysicsSystem;
    friend class Collider;
    PhysicsSystem* system() const;
    /// The server that holds this body while it is live; null before it is made or after.
    PhysicsServer* liveServer() const;
    void create(PhysicsSystem& sys);
    void release(PhysicsSystem& sys, bool keepCollidersStatic);

    BodyDef def_;
    BodyId handle_;
    Pose synced_;                               // the pose last written to or read from the server
    std::uint64_t syncedWorldVersion_ = ~0ull;  // the object's world pose version at that time
    // The last physics step of a dynamic body: where it began and ended, and the object's
    // world pose version right after it (a later move is a teleport).
    Pose stepFrom_, stepTo_;
    std::uint64_t stepToVersion_ = ~0ull;
};

/// Where the frame being made draws an object: its body's blended pose (`drawnPose` at the
/// world's step fraction) when it has one, else where it stands. For pictures that must meet
/// a moving body's drawing, such as an arm that holds it.
Pose drawnPoseOf(const GameObject& object);

}  // namespace engine
