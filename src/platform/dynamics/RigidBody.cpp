/*
 * Ties a component's settings to a body on the physics server. Activation makes the body from
 * `def_` and gathers its colliders; deactivation destroys it, while destroying the component
 * leaves it behind as a static anchor. `handle_` is what marks the body as live: setters for
 * settings store the value in `def_` and then forward it through `liveServer`, so a value set
 * while there is no body is used by the next `create`. Velocities and forces have no such store
 * and are dropped in that case. For drawing, `drawnPose` blends the two poses of the last step.
 */
#include "platform/dynamics/RigidBody.h"

#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/PhysicsSystem.h"

namespace engine {

std::optional<Pose> RigidBody::drawnPose(float fraction) const {
    // The version differs as soon as the object has moved since the step; blending then would drag
    // the picture back towards the old place.
    if (def_.kinematic || !handle_ || object().worldPoseVersion() != stepToVersion_)
        return std::nullopt;
    // From x = 2 to x = 4, a fraction of 0.25 draws the body at x = 2.5.
    return Pose{glm::mix(stepFrom_.position, stepTo_.position, fraction),
                glm::slerp(stepFrom_.rotation, stepTo_.rotation, fraction)};
}

Pose drawnPoseOf(const GameObject& object) {
    if (const auto* rb = object.getComponent<RigidBody>())
        if (auto drawn = rb->drawnPose(object.world().physicsStepFraction())) return *drawn;
    return {object.position(), object.rotation()};
}

PhysicsSystem* RigidBody::system() const { return world().service<PhysicsSystem>(); }

void RigidBody::describe(Fields& f) {
    f.add("isKinematic", def_.kinematic);
    // Both velocities are getters because no member holds them: they are read from the server when
    // asked for.
    f.addGetter("velocity", [this] { return FieldValue(velocity()); });
    f.addGetter("angularVelocity", [this] { return FieldValue(angularVelocity()); });
    f.add("angularDrag", def_.angularDrag);
    f.add("maxAngularVelocity", def_.maxAngularVelocity);
    f.add("mass", def_.mass);
    f.add("drag", def_.linearDrag);
    f.add("lastImpulse", lastImpulse_);
}

void RigidBody::create(PhysicsSystem& sys) {
    // A second call while live must not make a second body, as the first handle would be lost.
    if (handle_) return;
    // Pose and layer are taken from the object here, because it may have changed while there was
    // no body.
    def_.pose = {object().position(), object().rotation()};
    def_.layer = std::uint32_t(object().layer());
    handle_ = sys.server().createBody(def_);
    synced_ = def_.pose;
    // The largest value, as before the first sync, so that no earlier world version counts as
    // already matched to this new body.
    syncedWorldVersion_ = ~0ull;
    sys.add(*this);
    // Take the colliders of this object and of descendants that have no body of their own.
    object().visit([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (Collider* c : o.getComponents<Collider>()) {
            // The nearest body up the hierarchy owns the collider. A child with its own RigidBody
            // therefore keeps its colliders when the parent's body is made.
            if (c->object().getComponentInParent<RigidBody>() != this) continue;
            // A collider that is already live, on its own or on another body, must leave its old
            // place before it joins this one.
            if (c->handle_) c->detach(sys);
            c->attach(sys);
        }
    });
}

// Ends the body's life on the server in one of two ways, and does nothing if it is not live.
// Either way `handle_` is cleared last, since the server calls before it still need it.
void RigidBody::release(PhysicsSystem& sys, bool keepCollidersStatic) {
    if (!handle_) return;
    if (keepCollidersStatic) {
        // What was the body stays as a world anchor for joints that other bodies hold to it.
        sys.server().makeStatic(handle_);
        // Its colliders stay where they are, each re-made as a static one that follows its own
        // object (or joins a body further up): left on the anchor, they would stop following.
        object().visit([&](GameObject& o) {
            for (Collider* c : o.getComponents<Collider>())
                if (c->body_ == this) {
                    c->detach(sys);
                    c->attach(sys);
                }
        });
    } else {
        object().visit([&](GameObject& o) {
            for (Collider* c : o.getComponents<Collider>())
                if (c->body_ == this) {
                    // Here the collider is only taken off the system's books and its fields reset;
                    // the single server call of this branch is `destroyBody`, after the walk.
                    sys.remove(*c);
                    c->userId_ = 0;
                    c->handle_ = {};
                    c->body_ = nullptr;
                }
        });
        sys.server().destroyBody(handle_);
    }
    sys.remove(*this);
    handle_ = {};
}

void RigidBody::onActiveChanged(bool active) {
    PhysicsSystem* sys = system();
    if (!sys) return;
    if (active)
        create(*sys);
    else
        release(*sys, false);
}

void RigidBody::onDestroyed() {
    if (PhysicsSystem* sys = system()) {
        // If the object was deactivated first, the handle is already empty and this returns at
        // once; the connections are still forgotten below.
        release(*sys, true);
        sys->forgetConnectionsTo(*this);
    }
}

PhysicsServer* RigidBody::liveServer() const {
    // The handle is tested first, so a body that is not live never looks up the service.
    PhysicsSystem* sys = handle_ ? system() : nullptr;
    return sys ? &sys->server() : nullptr;
}

void RigidBody::setKinematic(bool kinematic) {
    def_.kinematic = kinematic;
    if (PhysicsServer* s = liveServer()) s->setKinematic(handle_, kinematic);
}

// Zero when there is no live body, so callers need no check of their own.
Vec3 RigidBody::velocity() const {
    PhysicsSystem* sys = handle_ ? system() : nullptr;
    return sys ? sys->server().linearVelocity(handle_) : Vec3(0.0f);
}

// Nothing is kept in `def_`, so a velocity set before the body is live is lost.
void RigidBody::setVelocity(const Vec3& v) {
    if (PhysicsServer* s = liveServer()) s->setLinearVelocity(handle_, v);
}

Vec3 RigidBody::angularVelocity() const {
    PhysicsSystem* sys = handle_ ? system() : nullptr;
    return sys ? sys->server().angularVelocity(handle_) : Vec3(0.0f);
}

void RigidBody::setAngularVelocity(const Vec3& w) {
    if (PhysicsServer* s = liveServer()) s->setAngularVelocity(handle_, w);
}

void RigidBody::setMaxAngularVelocity(float w) {
    def_.maxAngularVelocity = w;
    if (PhysicsServer* s = liveServer()) s->setMaxAngularVelocity(handle_, w);
}

void RigidBody::setSleepDelay(float seconds) {
    def_.sleepDelay = seconds;
    if (PhysicsServer* s = liveServer()) s->setSleepDelay(handle_, seconds);
}

void RigidBody::setDrag(float d) {
    def_.linearDrag = d;
    if (PhysicsServer* s = liveServer()) s->setLinearDrag(handle_, d);
}

void RigidBody::setAngularDrag(float d) {
    def_.angularDrag = d;
    if (PhysicsServer* s = liveServer()) s->setAngularDrag(handle_, d);
}

void RigidBody::setMass(float kg) {
    // `addForce` multiplies by this stored mass, so it must stay equal to the server's.
    def_.mass = kg;
    if (PhysicsServer* s = liveServer()) s->setMass(handle_, kg);
}

void RigidBody::setUseGravity(bool on) {
    def_.useGravity = on;
    if (PhysicsServer* s = liveServer()) s->setUseGravity(handle_, on);
}

void RigidBody::setConstraints(const AxisFreeze& f) {
    def_.freeze = f;
    if (PhysicsServer* s = liveServer()) s->setFreeze(handle_, f);
}

void RigidBody::addForce(const Vec3& v, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            if (PhysicsServer* s = liveServer()) s->addForce(handle_, v);
            break;
        case ForceMode::Impulse:
            // Recorded before the check for a live server, so the value changes even when no body
            // receives the impulse. Plain forces leave it alone.
            lastImpulse_ = v;
            if (PhysicsServer* s = liveServer()) s->addImpulse(handle_, v);
            break;
        case ForceMode::VelocityChange:
            // Impulse is mass times change of velocity: for a mass of 2 and a change of 3 m/s it
            // is 6 N*s, which the server's division by mass turns back into 3 m/s.
            lastImpulse_ = v * def_.mass;
            if (PhysicsServer* s = liveServer()) s->addImpulse(handle_, v * def_.mass);
            break;
    }
}

void RigidBody::addForceAtPosition(const Vec3& force, const Vec3& point) {
    if (PhysicsServer* s = liveServer()) s->addForceAtPosition(handle_, force, point);
}

void RigidBody::addTorque(const Vec3& v, ForceMode mode) {
    if (mode == ForceMode::Force) {
        if (PhysicsServer* s = liveServer()) s->addTorque(handle_, v);
    } else {
        if (PhysicsServer* s = liveServer()) s->addAngularImpulse(handle_, v);
    }
}

}  // namespace engine
