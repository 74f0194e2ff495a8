#include "platform/physics/bullet/BulletServer.h"

#include <algorithm>
#include <cstdio>

#include "platform/physics/bullet/Convert.h"

namespace engine {

std::unique_ptr<PhysicsServer> makeBulletPhysicsServer() {
    return std::make_unique<physics_detail::BulletServer>();
}

}  // namespace engine

namespace engine::physics_detail {

namespace {

/// Below this approach speed (m/s) contacts do not bounce, as in the common engines; Bullet's own
/// threshold is 0.2.
constexpr float kBounceThreshold = 2.0f;

/// Bullet multiplies materials; the game expects the average of the two colliders, per
/// compound child. Called by Bullet for every new or refreshed contact point.
bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                      int index0, const btCollisionObjectWrapper* wrap1, int, int index1) {
    const auto* info0 =
        static_cast<const ObjectInfo*>(wrap0->getCollisionObject()->getUserPointer());
    const auto* info1 =
        static_cast<const ObjectInfo*>(wrap1->getCollisionObject()->getUserPointer());
    if (!info0 || !info1) return false;
    const ObjectInfo::Child* c0 = info0->child(index0);
    const ObjectInfo::Child* c1 = info1->child(index1);
    if (!c0 || !c1) return false;
    point.m_combinedRestitution = 0.5f * (c0->bounciness + c1->bounciness);
    point.m_combinedFriction = 0.5f * (c0->friction + c1->friction);
    return true;
}

// Bullet's default pools hold 4096 contact manifolds and as many collision algorithms, written
// through at construction: about 4 MB resident for scenes that use a few hundred. Beyond the
// pool Bullet allocates each one on the heap, so a bigger scene still works.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const auto* objA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objB = static_cast<const btCollisionObject*>(b->m_clientObject);
    const auto* infoA = static_cast<const ObjectInfo*>(objA->getUserPointer());
    const auto* infoB = static_cast<const ObjectInfo*>(objB->getUserPointer());
    if (!infoA || !infoB) return false;
    if (infoA->actor == infoB->actor) return false;
    const ActorKind kindA = infoA->actor->kind;
    const ActorKind kindB = infoB->actor->kind;
    if (infoA->trigger || infoB->trigger)
        return kindA != ActorKind::Static || kindB != ActorKind::Static;
    return kindA == ActorKind::Dynamic || kindB == ActorKind::Dynamic;
}

BulletServer::BulletServer()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    world_->setInternalTickCallback(&BulletServer::preTick, this, true);
    world_->getSolverInfo().m_restitutionVelocityThreshold = kBounceThreshold;
    // Only moving objects get a new bounding box each step: static actors sleep (see
    // rebuildActor) and sleeping bodies stay put; a teleport updates the box itself.
    world_->setForceUpdateAllAabbs(false);
    // Bullet offers only a process-wide hook; every server installs the same stateless function.
    gContactAddedCallback = &combineMaterials;
    // Bullet's default, which the per-body delays count on; equally the same in every server.
    gDeactivationTime = kLongestSleepDelay;
}

BulletServer::~BulletServer() {
    // Bullet's world walks its objects when it goes, so empty it while they still exist.
    joints_.forEach([&](Joint& j) { dropConstraint(j); });
    actors_.forEach([&](Actor& a) { removeFromWorld(a); });
    world_.reset();
}

// --- lookups -------------------------------------------------------------------------------

Actor* BulletServer::findActor(BodyId id, const char* op) const {
    Actor* a = actors_.get(id);
    if (!a) std::fprintf(stderr, "physics: %s: stale or unknown body handle\n", op);
    return a;
}

Actor* BulletServer::findRigid(BodyId id, const char* op) const {
    Actor* a = findActor(id, op);
    if (a && !a->isRigid()) {
        std::fprintf(stderr, "physics: %s: the actor is static\n", op);
        return nullptr;
    }
    return a;
}

Actor* BulletServer::findDynamic(BodyId id, const char* op) const {
    Actor* a = findRigid(id, op);
    // Kinematic bodies ignore forces and velocities quietly, as the common engines do.
    return a && a->kind == ActorKind::Dynamic ? a : nullptr;
}

Collider* BulletServer::findCollider(ColliderId id, const char* op) const {
    Collider* c = colliders_.get(id);
    if (!c) std::fprintf(stderr, "physics: %s: stale or unknown collider handle\n", op);
    return c;
}

Joint* BulletServer::findJoint(JointId id, const char* op) const {
    Joint* j = joints_.get(id);
    if (!j) std::fprintf(stderr, "physics: %s: stale or unknown joint handle\n", op);
    return j;
}

// --- stepping ------------------------------------------------------------------------------

void BulletServer::step(float dt) {
    TS_PHYSICS_ASSERT_FINITE(dt);
    if (stepping_) {
        std::fprintf(stderr, "physics: step: called during a step (from the contact listener)\n");
        return;
    }
    if (!(dt > 0)) {
        std::fprintf(stderr, "physics: step: the time step must be positive\n");
        return;
    }
    stepping_ = true;
    // A static actor that came, went or moved may touch a resting trigger.
    if (staticsChanged_) settleTriggers(true);
    staticsChanged_ = false;
    // One substep of exactly dt; forces are cleared at the end of the call.
    world_->stepSimulation(dt, 0, dt);
    for (const Actor* a : rigidActors()) syncTriggers(*a);
    settleTriggers(false);
    dispatch(tracker_.update(*dispatcher_));
    stepping_ = false;
}

void BulletServer::preTick(btDynamicsWorld* world, btScalar dt) {
    static_cast<BulletServer*>(world->getWorldUserInfo())->beforeSubstep(dt);
}

const std::vector<Actor*>& BulletServer::rigidActors() {
    if (rigidStale_) {
        // In slot order, as a walk over every actor would meet them.
        rigid_.clear();
        actors_.forEach([&](const Actor& a) {
            if (a.isRigid()) rigid_.push_back(const_cast<Actor*>(&a));
        });
        rigidStale_ = false;
    }
    return rigid_;
}

void BulletServer::beforeSubstep(float dt) {
    for (Actor* actor : rigidActors()) {
        Actor& a = *actor;
        btRigidBody& body = *a.body;
        if (a.kind == ActorKind::Dynamic && body.isActive()) {
            // Drag the way the common engines apply it, then the per-body spin cap; Bullet's
            // own damping is off. Freezing also covers velocities set directly.
            btVector3 v = body.getLinearVelocity() * std::max(0.0f, 1.0f - a.def.linearDrag * dt);
            btVector3 w = body.getAngularVelocity() * std::max(0.0f, 1.0f - a.def.angularDrag * dt);
            v *= body.getLinearFactor();
            w *= body.getAngularFactor();
            const float speed = w.length();
            if (speed > a.def.maxAngularVelocity && speed > 0)
                w *= a.def.maxAngularVelocity / speed;
            body.setLinearVelocity(v);
            body.setAngularVelocity(w);
            // Bullet sleeps a body once it has been slow for longer than its one global
            // delay: a body with a shorter one that has been slow for that long is moved on to
            // the end of the global delay, so that this step puts it to sleep if it stays slow.
            if (a.def.sleepDelay < gDeactivationTime &&
                body.getDeactivationTime() >= a.def.sleepDelay)
                body.setDeactivationTime(std::max(body.getDeactivationTime(), gDeactivationTime));
        }
        a.stepLinear = body.getLinearVelocity();
        a.stepAngular = body.getAngularVelocity();
        a.stepCenter = body.getCenterOfMassPosition();
    }
}

void BulletServer::dispatch(const ContactTracker::Events& events) {
    if (!listener_ || events.empty()) return;
    // The listener may destroy colliders as it goes: check both handles before each event.
    auto live = [&](ColliderId a, ColliderId b) { return isValid(a) && isValid(b); };
    for (const TriggerEvent& e : events.triggerEnters)
        if (listener_ && live(e.trigger, e.other)) listener_->onTriggerEnter(e);
    for (const CollisionEvent& e : events.collisionEnters)
        if (listener_ && live(e.a, e.b)) listener_->onCollisionEnter(e);
    for (const TriggerEvent& e : events.triggerExits)
        if (listener_ && live(e.trigger, e.other)) listener_->onTriggerExit(e);
    for (const CollisionEvent& e : events.collisionExits)
        if (listener_ && live(e.a, e.b)) listener_->onCollisionExit(e);
}

void BulletServer::setGravity(const glm::vec3& gravity) {
    TS_PHYSICS_ASSERT_FINITE(gravity);
    world_->setGravity(toBt(gravity));
    // Bullet's own setter skips sleeping bodies.
    actors_.forEach([&](Actor& a) {
        if (a.kind == ActorKind::Dynamic) applyBodySettings(a);
    });
}

glm::vec3 BulletServer::gravity() const { return toGlm(world_->getGravity()); }

// --- actors --------------------------------------------------------------------------------

BodyId BulletServer::createBody(const BodyDef& def) {
    TS_PHYSICS_ASSERT_FINITE(def.pose);
    TS_PHYSICS_ASSERT_FINITE(def.mass);
    TS_PHYSICS_ASSERT_FINITE(def.linearDrag);
    TS_PHYSICS_ASSERT_FINITE(def.angularDrag);
    TS_PHYSICS_ASSERT_FINITE(def.maxAngularVelocity);
    TS_PHYSICS_ASSERT_FINITE(def.sleepDelay);
    BodyDef d = def;
    if (!(d.mass > 0)) {
        std::fprintf(stderr, "physics: createBody: mass must be positive; using 1\n");
        d.mass = 1.0f;
    }
    if (d.layer > 31) {
        std::fprintf(stderr, "physics: createBody: layer %u out of 0..31; using 0\n", d.layer);
        d.layer = 0;
    }
    d.linearDrag = std::max(0.0f, d.linearDrag);
    d.angularDrag = std::max(0.0f, d.angularDrag);
    d.maxAngularVelocity = std::max(0.0f, d.maxAngularVelocity);
    d.sleepDelay = clampedSleepDelay(d.sleepDelay, "createBody");

    auto owned = std::make_unique<Actor>();
    Actor& a = *owned;
    a.kind = d.kinematic ? ActorKind::Kinematic : ActorKind::Dynamic;
    a.def = d;
    a.info.actor = &a;
    a.id = actors_.insert(std::move(owned));
    rigidStale_ = true;
    rebuildActor(a, toBt(Pose{d.pose.position, normalized(d.pose.rotation)}));
    return a.id;
}

BodyId BulletServer::createStatic(const StaticDef& def) {
    TS_PHYSICS_ASSERT_FINITE(def.pose);
    auto owned = std::make_unique<Actor>();
    Actor& a = *owned;
    a.kind = ActorKind::Static;
    a.def.userId = def.userId;
    a.def.layer = def.layer;
    if (def.layer > 31) {
        std::fprintf(stderr, "physics: createStatic: layer %u out of 0..31; using 0\n", def.layer);
        a.def.layer = 0;
    }
    a.info.actor = &a;
    a.id = actors_.insert(std::move(owned));
    rebuildActor(a, toBt(Pose{def.pose.position, normalized(def.pose.rotation)}));
    return a.id;
}

void BulletServer::destroyBody(BodyId id) {
    Actor* a = findActor(id, "destroyBody");
    if (!a) return;
    const std::vector<JointId> joints = a->joints;
    for (JointId j : joints)
        if (Joint* joint = joints_.get(j)) eraseJoint(*joint);
    removeFromWorld(*a);
    for (ColliderId c : a->colliders) {
        tracker_.forget(c);
        colliders_.erase(c);
    }
    actors_.erase(id);
    rigidStale_ = true;
}

bool BulletServer::makeStatic(BodyId id) {
    Actor* a = findRigid(id, "makeStatic");
    if (!a) return false;
    const btTransform pose = a->poseTransform();
    const std::vector<JointId> joints = a->joints;
    for (JointId jid : joints) {
        Joint* j = joints_.get(jid);
        if (!j) continue;
        if (j->body == id) {
            eraseJoint(*j);
        } else {
            // The other body loses its partner and stays where it is, held to the world.
            dropConstraint(*j);
            j->connected = {};
            j->relative = actors_.get(j->body)->poseTransform();
            std::erase(a->joints, jid);
            buildConstraint(*j);
        }
    }
    removeFromWorld(*a);
    a->kind = ActorKind::Static;
    rigidStale_ = true;
    rebuildActor(*a, pose);
    return true;
}

ActorKind BulletServer::kind(BodyId id) const {
    const Actor* a = findActor(id, "kind");
    return a ? a->kind : ActorKind::Static;
}

std::uint64_t BulletServer::userId(BodyId id) const {
    const Actor* a = findActor(id, "userId");
    return a ? a->def.userId : 0;
}

std::uint32_t BulletServer::layer(BodyId id) const {
    const Actor* a = findActor(id, "layer");
    return a ? a->def.layer : 0;
}

}  // namespace engine::physics_detail
