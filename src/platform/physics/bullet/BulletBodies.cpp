// Body state: poses, velocities, settings and forces.
#include <algorithm>
#include <cstdio>

#include "platform/physics/bullet/BulletServer.h"
#include "platform/physics/bullet/Convert.h"

namespace engine::physics_detail {

namespace {

// Reads and changes the state of existing actors: poses, velocities, mass and other settings,
// sleep, forces and impulses. Calls look the handle up first and give a neutral result when the
// lookup fails. Settings are stored in the actor's def, and applyBodySettings copies those Bullet
// must know to the btRigidBody; drag, the spin limit and the sleep delay stay in def alone. Bullet
// places an actor by its centre of mass while callers speak of its origin, so poses are multiplied
// by the actor's principal transform on the way in.
btVector3 factors(const glm::bvec3& frozen) {
    return btVector3(frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f);
}

}  // namespace

float clampedSleepDelay(float seconds, const char* op) {
    // Bullet counts one delay for every body; shorter ones are made up in beforeSubstep.
    if (seconds > kLongestSleepDelay)
        std::fprintf(stderr, "physics: %s: sleep delay %g s over the longest, %g s; using that\n",
                     op, double(seconds), double(kLongestSleepDelay));
    // 5 s becomes 2 s with a message; -1 s becomes 0 silently.
    return std::clamp(seconds, 0.0f, kLongestSleepDelay);
}

namespace {

// Callers may pass a rotation that is not quite unit length; it is normalized before it reaches
// Bullet.
btTransform checkedPose(const Pose& pose) {
    TS_PHYSICS_ASSERT_FINITE(pose);
    return toBt(Pose{pose.position, normalized(pose.rotation)});
}

}  // namespace

// Safe to repeat after any settings change: it derives everything from def, kind and unitInertia,
// and does not wake a sleeping dynamic body. rebuildActor also relies on it after creating a body
// or switching its kind.
void BulletServer::applyBodySettings(Actor& a) {
    btRigidBody& b = *a.body;
    const int material = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (a.kind == ActorKind::Kinematic) {
        // Zero mass makes the body immovable for Bullet. The real mass stays in def, so a later
        // switch to dynamic gets it back.
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                            material);
        // A sleeping kinematic body would stop waking what it touches.
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // unitInertia is the inertia of one kilogram, so it scales with the mass: a 3 kg body
        // without solid colliders gets (3, 3, 3).
        b.setMassProps(a.def.mass, a.unitInertia * a.def.mass);
        b.setCollisionFlags((b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT) |
                            material);
        // Only the state left over from being kinematic is undone, or the body could never sleep
        // again. It has to be forced, because Bullet's plain setter refuses to leave
        // DISABLE_DEACTIVATION.
        if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
    }
    // setMassProps changes only the local inertia; the world-space tensor that torques use must be
    // refreshed from it.
    b.updateInertiaTensor();
    // Drag follows the law given in BodyDef, which differs from Bullet's damping; leaving Bullet's
    // on would slow the body twice.
    b.setDamping(0, 0);
    // No implicit gyroscopic torque, like the common engines; gravity per body.
    b.setFlags(a.def.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // The flag only stops the world from assigning its gravity when the body is added. The zero
    // vector is still needed, or a gravity set earlier would keep pulling.
    b.setGravity(a.def.useGravity ? world_->getGravity() : btVector3(0, 0, 0));
    b.setLinearFactor(factors(a.def.freeze.position));
    b.setAngularFactor(factors(a.def.freeze.rotation));
    b.setUserPointer(&a.info);
}

// Takes the pose of the actor's origin. With the centre of mass 1 m above the origin and no
// rotation, a pose at (0, 5, 0) puts the Bullet object at (0, 6, 0).
void BulletServer::teleport(Actor& a, const btTransform& pose) {
    const btTransform t = pose * a.principal;
    if (a.kind == ActorKind::Static) {
        a.object->setWorldTransform(t);
        staticsChanged_ = true;
    } else if (a.kind == ActorKind::Kinematic) {
        // Both transforms, or Bullet reads the jump as a velocity.
        a.body->setWorldTransform(t);
        a.body->setInterpolationWorldTransform(t);
    } else {
        // For a dynamic body this call sets the interpolation transform too, so the jump adds no
        // velocity; the velocity it already had is kept.
        a.body->setCenterOfMassTransform(t);
        a.body->activate(true);
    }
    // A static actor without solid colliders is not in the world and has no broadphase box to
    // update.
    if (a.solid()->getBroadphaseHandle()) world_->updateSingleAabb(a.solid());
    syncTriggers(a);
}

Pose BulletServer::pose(BodyId id) const {
    const Actor* a = findActor(id, "pose");
    return a ? toPose(a->poseTransform()) : Pose{};
}

void BulletServer::setPose(BodyId id, const Pose& pose) {
    const btTransform t = checkedPose(pose);
    if (Actor* a = findActor(id, "setPose")) teleport(*a, t);
}

// The velocity comes from the distance moved: 0.1 m over a step of 0.02 s gives 5 m/s.
void BulletServer::moveKinematic(BodyId id, const Pose& pose) {
    const btTransform t = checkedPose(pose);
    Actor* a = findRigid(id, "moveKinematic");
    if (!a) return;
    if (a->kind != ActorKind::Kinematic) {
        std::fprintf(stderr, "physics: moveKinematic: the body is dynamic\n");
        return;
    }
    // The interpolation transform keeps the old pose: Bullet derives the velocity from the two.
    a->body->setWorldTransform(t * a->principal);
    world_->updateSingleAabb(a->body.get());
    syncTriggers(*a);
}

// The Bullet transform sits at the centre of mass already. For a static actor principal is the
// identity, so this is its origin.
glm::vec3 BulletServer::centerOfMass(BodyId id) const {
    const Actor* a = findActor(id, "centerOfMass");
    return a ? toGlm(a->solid()->getWorldTransform().getOrigin()) : glm::vec3(0);
}

glm::vec3 BulletServer::linearVelocity(BodyId id) const {
    const Actor* a = findActor(id, "linearVelocity");
    return a && a->body ? toGlm(a->body->getLinearVelocity()) : glm::vec3(0);
}

void BulletServer::setLinearVelocity(BodyId id, const glm::vec3& v) {
    TS_PHYSICS_ASSERT_FINITE(v);
    if (Actor* a = findDynamic(id, "setLinearVelocity")) {
        // Frozen axes are masked out: (1, 2, 3) with y frozen becomes (1, 0, 3).
        a->body->setLinearVelocity(toBt(v) * a->body->getLinearFactor());
        a->body->activate(true);
    }
}

glm::vec3 BulletServer::angularVelocity(BodyId id) const {
    const Actor* a = findActor(id, "angularVelocity");
    return a && a->body ? toGlm(a->body->getAngularVelocity()) : glm::vec3(0);
}

void BulletServer::setAngularVelocity(BodyId id, const glm::vec3& w) {
    TS_PHYSICS_ASSERT_FINITE(w);
    if (Actor* a = findDynamic(id, "setAngularVelocity")) {
        a->body->setAngularVelocity(toBt(w) * a->body->getAngularFactor());
        a->body->activate(true);
    }
}

void BulletServer::setKinematic(BodyId id, bool kinematic) {
    Actor* a = findRigid(id, "setKinematic");
    if (!a) return;
    const ActorKind kind = kinematic ? ActorKind::Kinematic : ActorKind::Dynamic;
    // Without this return, a redundant call would stop a moving body.
    if (a->kind == kind) return;
    const btTransform pose = a->poseTransform();
    removeFromWorld(*a);
    a->kind = kind;
    a->def.kinematic = kinematic;
    // Must precede rebuildActor, which carries the body's current velocity over to a dynamic body.
    a->body->setLinearVelocity(btVector3(0, 0, 0));
    a->body->setAngularVelocity(btVector3(0, 0, 0));
    rebuildActor(*a, pose);
}

bool BulletServer::isKinematic(BodyId id) const {
    const Actor* a = findActor(id, "isKinematic");
    return a && a->kind == ActorKind::Kinematic;
}

void BulletServer::setLinearDrag(BodyId id, float drag) {
    TS_PHYSICS_ASSERT_FINITE(drag);
    if (Actor* a = findRigid(id, "setLinearDrag")) a->def.linearDrag = std::max(0.0f, drag);
}

float BulletServer::linearDrag(BodyId id) const {
    const Actor* a = findRigid(id, "linearDrag");
    return a ? a->def.linearDrag : 0.0f;
}

void BulletServer::setAngularDrag(BodyId id, float drag) {
    TS_PHYSICS_ASSERT_FINITE(drag);
    if (Actor* a = findRigid(id, "setAngularDrag")) a->def.angularDrag = std::max(0.0f, drag);
}

float BulletServer::angularDrag(BodyId id) const {
    const Actor* a = findRigid(id, "angularDrag");
    return a ? a->def.angularDrag : 0.0f;
}

void BulletServer::setMaxAngularVelocity(BodyId id, float w) {
    TS_PHYSICS_ASSERT_FINITE(w);
    if (Actor* a = findRigid(id, "setMaxAngularVelocity"))
        a->def.maxAngularVelocity = std::max(0.0f, w);
}

float BulletServer::maxAngularVelocity(BodyId id) const {
    const Actor* a = findRigid(id, "maxAngularVelocity");
    return a ? a->def.maxAngularVelocity : 0.0f;
}

void BulletServer::setMass(BodyId id, float mass) {
    TS_PHYSICS_ASSERT_FINITE(mass);
    Actor* a = findRigid(id, "setMass");
    if (!a) return;
    // Written as a negation so that NaN is refused as well.
    if (!(mass > 0)) {
        std::fprintf(stderr, "physics: setMass: mass must be positive\n");
        return;
    }
    a->def.mass = mass;
    // A kinematic body keeps zero mass in Bullet; the new value waits in def until it becomes
    // dynamic.
    if (a->kind == ActorKind::Dynamic) applyBodySettings(*a);
}

float BulletServer::mass(BodyId id) const {
    const Actor* a = findRigid(id, "mass");
    return a ? a->def.mass : 0.0f;
}

void BulletServer::setFreeze(BodyId id, const AxisFreeze& freeze) {
    Actor* a = findRigid(id, "setFreeze");
    if (!a) return;
    a->def.freeze = freeze;
    applyBodySettings(*a);
    // The new factors only filter later impulses and forces, so motion already under way along a
    // newly frozen axis is removed here.
    a->body->setLinearVelocity(a->body->getLinearVelocity() * a->body->getLinearFactor());
    a->body->setAngularVelocity(a->body->getAngularVelocity() * a->body->getAngularFactor());
}

AxisFreeze BulletServer::freeze(BodyId id) const {
    const Actor* a = findRigid(id, "freeze");
    return a ? a->def.freeze : AxisFreeze{};
}

void BulletServer::setUseGravity(BodyId id, bool on) {
    Actor* a = findRigid(id, "setUseGravity");
    if (!a) return;
    a->def.useGravity = on;
    applyBodySettings(*a);
    // A sleeping body would otherwise stay where it is and not respond to the change.
    a->body->activate(true);
}

bool BulletServer::useGravity(BodyId id) const {
    const Actor* a = findRigid(id, "useGravity");
    return a && a->def.useGravity;
}

void BulletServer::setSleepDelay(BodyId id, float seconds) {
    TS_PHYSICS_ASSERT_FINITE(seconds);
    if (Actor* a = findRigid(id, "setSleepDelay"))
        a->def.sleepDelay = clampedSleepDelay(seconds, "setSleepDelay");
}

float BulletServer::sleepDelay(BodyId id) const {
    const Actor* a = findRigid(id, "sleepDelay");
    return a ? a->def.sleepDelay : kLongestSleepDelay;
}

bool BulletServer::isSleeping(BodyId id) const {
    const Actor* a = findRigid(id, "isSleeping");
    // False for kinematic bodies, which applyBodySettings keeps from deactivating.
    return a && a->body->getActivationState() == ISLAND_SLEEPING;
}

void BulletServer::wakeUp(BodyId id) {
    if (Actor* a = findDynamic(id, "wakeUp")) a->body->activate(true);
}

void BulletServer::addImpulse(BodyId id, const glm::vec3& impulse) {
    TS_PHYSICS_ASSERT_FINITE(impulse);
    if (Actor* a = findDynamic(id, "addImpulse")) {
        // Bullet divides by the mass and applies the linear factor: (0, 10, 0) N*s on 2 kg adds 5
        // m/s upward, or nothing if y is frozen.
        a->body->applyCentralImpulse(toBt(impulse));
        a->body->activate(true);
    }
}

void BulletServer::addForce(BodyId id, const glm::vec3& force) {
    TS_PHYSICS_ASSERT_FINITE(force);
    if (Actor* a = findDynamic(id, "addForce")) {
        // Accumulated until the step: 10 N on 2 kg over 0.02 s adds 0.1 m/s.
        a->body->applyCentralForce(toBt(force));
        a->body->activate(true);
    }
}

void BulletServer::addForceAtPosition(BodyId id, const glm::vec3& force, const glm::vec3& point) {
    TS_PHYSICS_ASSERT_FINITE(force);
    TS_PHYSICS_ASSERT_FINITE(point);
    if (Actor* a = findDynamic(id, "addForceAtPosition")) {
        // Bullet expects the arm from the centre of mass, not a world point. With the centre at
        // (0, 1, 0) and the point at (1, 1, 0), the arm is (1, 0, 0), and a force of (0, 0, 5)
        // gives the torque (0, -5, 0).
        a->body->applyForce(toBt(force), toBt(point) - a->body->getCenterOfMassPosition());
        a->body->activate(true);
    }
}

void BulletServer::addAngularImpulse(BodyId id, const glm::vec3& impulse) {
    TS_PHYSICS_ASSERT_FINITE(impulse);
    if (Actor* a = findDynamic(id, "addAngularImpulse")) {
        // Goes through the world inverse inertia and the angular factor, so frozen rotation axes
        // gain no spin.
        a->body->applyTorqueImpulse(toBt(impulse));
        a->body->activate(true);
    }
}

void BulletServer::addTorque(BodyId id, const glm::vec3& torque) {
    TS_PHYSICS_ASSERT_FINITE(torque);
    if (Actor* a = findDynamic(id, "addTorque")) {
        a->body->applyTorque(toBt(torque));
        a->body->activate(true);
    }
}

}  // namespace engine::physics_detail
