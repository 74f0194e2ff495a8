#pragma once
/// The Bullet implementation of PhysicsServer. Internal: game code sees only PhysicsServer.h.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/PhysicsServer.h"
#include "platform/physics/bullet/ContactTracker.h"
#include "platform/physics/bullet/Records.h"
#include "platform/physics/bullet/SlotMap.h"

namespace engine::physics_detail {

/// Decides which pairs of Bullet objects may touch at all: never two objects of one actor;
/// two solids only when one is dynamic; a trigger with anything unless both actors are static,
/// and two triggers only when one rides on a body.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

/// A sleep delay the server can keep: 0..kLongestSleepDelay (a longer one is told and cut).
float clampedSleepDelay(float seconds, const char* op);

class BulletServer final : public PhysicsServer {
public:
    BulletServer();
    ~BulletServer() override;
    BulletServer(const BulletServer&) = delete;
    BulletServer& operator=(const BulletServer&) = delete;

    void step(float dt) override;
    void setGravity(const glm::vec3& gravity) override;
    glm::vec3 gravity() const override;
    void setContactListener(ContactListener* listener) override { listener_ = listener; }

    BodyId createBody(const BodyDef& def) override;
    BodyId createStatic(const StaticDef& def) override;
    void destroyBody(BodyId body) override;
    bool makeStatic(BodyId body) override;
    bool isValid(BodyId body) const override { return actors_.get(body) != nullptr; }
    ActorKind kind(BodyId body) const override;
    std::uint64_t userId(BodyId body) const override;
    std::uint32_t layer(BodyId body) const override;

    Pose pose(BodyId body) const override;
    void setPose(BodyId body, const Pose& pose) override;
    void moveKinematic(BodyId body, const Pose& pose) override;
    glm::vec3 centerOfMass(BodyId body) const override;
    glm::vec3 linearVelocity(BodyId body) const override;
    void setLinearVelocity(BodyId body, const glm::vec3& velocity) override;
    glm::vec3 angularVelocity(BodyId body) const override;
    void setAngularVelocity(BodyId body, const glm::vec3& velocity) override;

    void setKinematic(BodyId body, bool kinematic) override;
    bool isKinematic(BodyId body) const override;
    void setLinearDrag(BodyId body, float drag) override;
    float linearDrag(BodyId body) const override;
    void setAngularDrag(BodyId body, float drag) override;
    float angularDrag(BodyId body) const override;
    void setMaxAngularVelocity(BodyId body, float radiansPerSecond) override;
    float maxAngularVelocity(BodyId body) const override;
    void setMass(BodyId body, float mass) override;
    float mass(BodyId body) const override;
    void setFreeze(BodyId body, const AxisFreeze& freeze) override;
    AxisFreeze freeze(BodyId body) const override;
    void setUseGravity(BodyId body, bool useGravity) override;
    bool useGravity(BodyId body) const override;
    void setSleepDelay(BodyId body, float seconds) override;
    float sleepDelay(BodyId body) const override;
    bool isSleeping(BodyId body) const override;
    void wakeUp(BodyId body) override;

    void addImpulse(BodyId body, const glm::vec3& impulse) override;
    void addForce(BodyId body, const glm::vec3& force) override;
    void addForceAtPosition(BodyId body, const glm::vec3& force, const glm::vec3& point) override;
    void addAngularImpulse(BodyId body, const glm::vec3& impulse) override;
    void addTorque(BodyId body, const glm::vec3& torque) override;

    ColliderId addCollider(BodyId actor, const ShapeDef& def) override;
    void removeCollider(ColliderId collider) override;
    void setColliderDef(ColliderId collider, const ShapeDef& def) override;
    ShapeDef colliderDef(ColliderId collider) const override;
    void setBounciness(ColliderId collider, float bounciness) override;
    void setFriction(ColliderId collider, float friction) override;
    bool isValid(ColliderId collider) const override { return colliders_.get(collider) != nullptr; }
    BodyId colliderActor(ColliderId collider) const override;
    std::uint64_t userId(ColliderId collider) const override;
    std::vector<ColliderId> colliders(BodyId actor) const override;

    JointId createFixedJoint(BodyId body, BodyId connected) override;
    void setConnectedBody(JointId joint, BodyId connected) override;
    BodyId connectedBody(JointId joint) const override;
    void destroyJoint(JointId joint) override;
    bool isValid(JointId joint) const override { return joints_.get(joint) != nullptr; }

    std::vector<RayHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance, std::uint32_t layerMask) const override;

private:
    // Handle lookups that print the misuse message on failure.
    Actor* findActor(BodyId id, const char* op) const;
    Actor* findRigid(BodyId id, const char* op) const;
    Actor* findDynamic(BodyId id, const char* op) const;
    Collider* findCollider(ColliderId id, const char* op) const;
    Joint* findJoint(JointId id, const char* op) const;

    // Bullet representation of an actor (BulletColliders.cpp).
    /// Builds the actor's Bullet objects afresh from its kind, settings and colliders, keeping
    /// its pose and (for dynamic bodies) its motion.
    void rebuildActor(Actor& actor, const btTransform& pose);
    void removeFromWorld(Actor& actor);
    void addToWorld(Actor& actor);
    void addStaticObject(btCollisionObject& object, int group, int mask);
    void applyBodySettings(Actor& actor);
    void computeMassDistribution(Actor& actor);
    void addTriggerObject(Actor& actor, Collider& collider);
    void removeTriggerObject(Collider& collider);
    /// Places the actor's trigger objects where the actor is now.
    void syncTriggers(const Actor& actor);
    void wakeTrigger(Collider& collider);
    /// After a step: riding triggers that did not move go to sleep (or, with `wakeAll`, every
    /// riding trigger wakes up for the coming step).
    void settleTriggers(bool wakeAll);
    void refreshMaterials(Actor& actor);
    bool validShapeDef(const ShapeDef& def, const char* op) const;

    // Joints (BulletJoints.cpp).
    void buildConstraint(Joint& joint);
    void dropConstraint(Joint& joint);
    void refreshJoints(Actor& actor);
    void eraseJoint(Joint& joint);

    // Stepping (BulletServer.cpp).
    static void preTick(btDynamicsWorld* world, btScalar dt);
    /// The dynamic and kinematic actors: the per-step work skips the many static ones.
    const std::vector<Actor*>& rigidActors();
    void beforeSubstep(float dt);
    void dispatch(const ContactTracker::Events& events);

    void teleport(Actor& actor, const btTransform& pose);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    PairFilter filter_;

    SlotMap<Actor, BodyTag> actors_;
    SlotMap<Collider, ColliderTag> colliders_;
    SlotMap<Joint, JointTag> joints_;
    ContactTracker tracker_;
    ContactListener* listener_ = nullptr;
    bool stepping_ = false;
    std::vector<Actor*> rigid_;
    bool staticsChanged_ = true;
    bool rigidStale_ = true;
};

}  // namespace engine::physics_detail
