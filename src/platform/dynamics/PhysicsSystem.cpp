/*
 * Keeps scene objects and the physics server in agreement around each step. onPhysicsStep rebuilds
 * put-off joints, pushes changed colliders and moved bodies, steps the server, writes the results
 * back to the objects of non-kinematic bodies and only then hands queued contacts to behaviours.
 * Pose versions and the last synced poses tell a move by game code from one by the simulation.
 * Components are registered as raw pointers and must leave before they are destroyed; server
 * events name colliders by id, which colliderOf turns back into a component.
 */
#include "platform/dynamics/PhysicsSystem.h"

#include <algorithm>
#include <utility>

#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/Collision.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/RigidBody.h"

namespace engine {

namespace {

// The dot product is taken without its sign because q and -q are the same rotation. Positions may
// differ by 0.00001 per axis, so a shift of 0.00002 from the origin counts as a move.
bool samePose(const Pose& a, const Vec3& p, const Quat& q) {
    return glm::all(glm::lessThanEqual(glm::abs(a.position - p), Vec3(1e-5f))) &&
           std::abs(glm::dot(a.rotation, q)) > 1.0f - 1e-7f;
}

// Behaviours of the collider's object, and of its body's object when that is another one.
template <class F>
void forEachReceiver(Collider& c, F&& f) {
    GameObject* objects[2] = {&c.object(), nullptr};
    // A collider on the body's own object has one receiver object, so its behaviours are not
    // called twice.
    if (RigidBody* rb = c.attachedRigidbody(); rb && &rb->object() != &c.object())
        objects[1] = &rb->object();
    for (GameObject* o : objects) {
        if (!o || !o->activeInHierarchy()) continue;
        for (Behaviour* b : o->getComponents<Behaviour>()) f(*b);
    }
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world) : world_(world), server_(makeBulletPhysicsServer()) {
    server_->setContactListener(this);
}

PhysicsSystem::~PhysicsSystem() { server_->setContactListener(nullptr); }

std::uint64_t PhysicsSystem::add(Collider& c) {
    // The id is given once and kept through later detach and attach; 0 means none, so counting
    // starts at 1.
    if (c.userId_ == 0) c.userId_ = nextColliderId_++;
    colliders_[c.userId_] = &c;
    if (c.body_) {
        if (std::find(bodyColliders_.begin(), bodyColliders_.end(), &c) == bodyColliders_.end())
            bodyColliders_.push_back(&c);
    } else {
        followStatic(c);
    }
    return c.userId_;
}

BodyId PhysicsSystem::acquireStatic(const GameObject& object) {
    // A first use inserts an empty entry, which gets its actor below. Two colliders on one object
    // raise users to 2; the first release leaves 1, and the second destroys the actor and erases
    // the entry.
    SharedStatic& s = statics_[object.id()];
    if (!s.actor || !server_->isValid(s.actor)) {
        StaticDef sd;
        sd.pose = {object.position(), object.rotation()};
        sd.layer = std::uint32_t(object.layer());
        s.actor = server_->createStatic(sd);
        s.users = 0;
    }
    ++s.users;
    return s.actor;
}

void PhysicsSystem::releaseStatic(const GameObject& object, BodyId actor) {
    auto it = statics_.find(object.id());
    if (it == statics_.end() || it->second.actor != actor) {
        // This actor is not the one counted for the object, so it is destroyed directly and the
        // count stays as it is.
        if (server_->isValid(actor)) server_->destroyBody(actor);
        return;
    }
    if (--it->second.users > 0) return;
    if (server_->isValid(actor)) server_->destroyBody(actor);
    statics_.erase(it);
}

void PhysicsSystem::followStatic(Collider& c) {
    c.object().watchChanges();
    // Each material is listed once, with the version last seen, however many static colliders use
    // it.
    if (c.material_ && std::none_of(staticMaterials_.begin(), staticMaterials_.end(),
                                    [&](const auto& m) { return m.first == c.material_; }))
        staticMaterials_.emplace_back(c.material_, c.material_->version());
    markStaticDirty(c);
}

void PhysicsSystem::remove(Collider& c) {
    colliders_.erase(c.userId_);
    bodyColliders_.erase(std::remove(bodyColliders_.begin(), bodyColliders_.end(), &c),
                         bodyColliders_.end());
    // The id may still be in dirtyStatics_; syncColliders passes over it unless the collider has
    // been added again.
    c.dirty_ = false;
}

void PhysicsSystem::markStaticDirty(Collider& c) {
    if (c.dirty_ || !c.userId_) return;
    c.dirty_ = true;
    dirtyStatics_.push_back(c.userId_);
}

void PhysicsSystem::add(RigidBody& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
}

void PhysicsSystem::remove(RigidBody& b) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
}

Collider* PhysicsSystem::colliderOf(ColliderId id) const {
    // Events and hits can name a collider removed since, so the id is checked before it is asked
    // for its user id.
    if (!server_->isValid(id)) return nullptr;
    auto it = colliders_.find(server_->userId(id));
    return it == colliders_.end() ? nullptr : it->second;
}

void PhysicsSystem::syncCollider(Collider& c) {
    if (!c.handle_) return;
    const GameObject& object = c.object();
    const bool moved = object.worldPoseVersion() != c.syncedWorldVersion_;
    const bool materialChanged = c.material_ && c.material_->version() != c.materialVersion_;
    // Game code may set the layer after adding the collider; ray casts go by the layer.
    const bool layerChanged = object.layer() != c.syncedLayer_;
    // The usual way out for a collider at rest, before the scale is worked out.
    if (!moved && !materialChanged && !layerChanged) return;
    c.syncedWorldVersion_ = object.worldPoseVersion();
    const Vec3 scale = object.lossyScale();
    if (materialChanged || layerChanged || scale != c.syncedScale_) {
        // The local pose in the definition is relative to the actor's owner: the body's object, or
        // the collider's own when static.
        const GameObject& owner = c.body_ ? c.body_->object() : object;
        server_->setColliderDef(c.handle_, c.shapeDefFor(owner));
        c.syncedScale_ = scale;
        c.syncedLayer_ = object.layer();
        c.materialVersion_ = c.material_ ? c.material_->version() : 0;
    }
    if (c.staticActor_ && moved) {
        const Vec3 p = object.position();
        const Quat q = object.rotation();
        const Pose now = server_->pose(c.staticActor_);
        // Colliders of one object share the actor: the first one synced moves it, and the others
        // find it in place.
        if (!samePose(now, p, q)) server_->setPose(c.staticActor_, {p, q});
    }
}

void PhysicsSystem::syncColliders() {
    // Colliders on bodies move with them: a glance at the versions tells whether the scale,
    // layer or material changed too.
    for (Collider* c : bodyColliders_) syncCollider(*c);
    // Static colliders (landed chairs, the ground) mostly stay where they are: only those
    // whose object reported a move or a new layer, or whose material changed, are looked at.
    for (std::uint64_t objectId : world_.takeWatchedChanges()) {
        GameObject* o = world_.objectById(objectId);
        if (!o) continue;
        o->position();  // read: the next change is reported again
        for (Collider* c : o->getComponents<Collider>())
            if (c->staticActor_) markStaticDirty(*c);
    }
    for (auto& [material, version] : staticMaterials_) {
        if (material->version() == version) continue;
        version = material->version();
        for (auto& [id, c] : colliders_)
            if (c->staticActor_ && c->material_ == material) markStaticDirty(*c);
    }
    const std::vector<std::uint64_t> dirty = std::exchange(dirtyStatics_, {});
    for (std::uint64_t id : dirty) {
        auto it = colliders_.find(id);
        // Skips colliders removed since they were marked, and an id listed twice after a remove
        // and a new add.
        if (it == colliders_.end() || !it->second->dirty_) continue;
        it->second->dirty_ = false;
        syncCollider(*it->second);
    }
}

void PhysicsSystem::pushMovedPoses() {
    // Colliders are synced before the epoch test because a material can change without any pose
    // changing; the epoch only spares the walk over the bodies.
    syncColliders();
    if (world_.poseEpoch() == syncedEpoch_) return;
    // Bodies that game code moved since the last step are teleported.
    for (RigidBody* b : bodies_) {
        if (b->object().worldPoseVersion() == b->syncedWorldVersion_) continue;
        // Noted before the pose test, so a body set back to where it was is not compared again
        // next time.
        b->syncedWorldVersion_ = b->object().worldPoseVersion();
        const Vec3 p = b->object().position();
        const Quat q = b->object().rotation();
        if (samePose(b->synced_, p, q)) continue;
        server_->setPose(b->handle_, {p, q});
        b->synced_ = {p, q};
    }
    syncedEpoch_ = world_.poseEpoch();
}

void PhysicsSystem::add(FixedJoint& joint) {
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end())
        joints_.push_back(&joint);
}

void PhysicsSystem::remove(FixedJoint& joint) {
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &joint), joints_.end());
}

void PhysicsSystem::forgetConnectionsTo(const RigidBody& body) {
    // The server already holds their bodies to the world where the destroyed one was.
    for (FixedJoint* j : joints_)
        if (j->connected_ == &body) j->connected_ = nullptr;
}

void PhysicsSystem::deferJoint(FixedJoint& joint) {
    if (std::find(deferredJoints_.begin(), deferredJoints_.end(), &joint) == deferredJoints_.end())
        deferredJoints_.push_back(&joint);
}

void PhysicsSystem::forgetJoint(FixedJoint& joint) {
    deferredJoints_.erase(std::remove(deferredJoints_.begin(), deferredJoints_.end(), &joint),
                          deferredJoints_.end());
}

void PhysicsSystem::onPhysicsStep(World& world) {
    if (!deferredJoints_.empty()) {
        // Taken out first, because rebuild may put a joint off again, and that must not grow the
        // list being walked.
        const auto joints = std::move(deferredJoints_);
        deferredJoints_.clear();
        for (FixedJoint* j : joints) j->rebuild();
    }
    pushMovedPoses();
    // Whatever was queued before this point is dropped; only contacts reported from here on are
    // delivered.
    pendingTriggers_.clear();
    pendingCollisions_.clear();
    // The step starts where the server holds each body: teleports included, so that drawing
    // never blends across one.
    for (RigidBody* b : bodies_)
        if (!b->def_.kinematic) b->stepFrom_ = b->synced_;
    server_->step(world.clock().physicsStep());
    for (RigidBody* b : bodies_) {
        if (b->def_.kinematic) continue;
        const Pose pose = server_->pose(b->handle_);
        b->object().setPositionAndRotation(pose.position, pose.rotation);
        // Read from the object and not from the server's pose, so that the next push compares with
        // what the object itself reports.
        b->synced_ = {b->object().position(), b->object().rotation()};
        b->syncedWorldVersion_ = b->object().worldPoseVersion();
        b->stepTo_ = b->synced_;
        b->stepToVersion_ = b->syncedWorldVersion_;
    }
    // The read-back counts as a move: a kinematic body whose object rides on a dynamic one
    // was carried along, and the next push must take it there.

    // Behaviours hear of contacts once every object stands where the step left it.
    const auto triggers = std::move(pendingTriggers_);
    pendingTriggers_.clear();
    const auto collisions = std::move(pendingCollisions_);
    for (const TriggerEvent& e : triggers) {
        Collider* t = colliderOf(e.trigger);
        Collider* o = colliderOf(e.other);
        // A collider removed earlier in this loop resolves to null, and its event is dropped.
        if (!t || !o) continue;
        forEachReceiver(*t, [&](Behaviour& b) { b.onTriggerEnter(*o); });
        // the first callback may have destroyed or moved things
        t = colliderOf(e.trigger);
        o = colliderOf(e.other);
        if (!t || !o) continue;
        forEachReceiver(*o, [&](Behaviour& b) { b.onTriggerEnter(*t); });
    }
    for (const CollisionEvent& e : collisions) {
        Collider* a = colliderOf(e.a);
        Collider* b = colliderOf(e.b);
        if (!a || !b) continue;
        Collision ca{b, e.relativeVelocity, e.point};
        forEachReceiver(*a, [&](Behaviour& beh) { beh.onCollisionEnter(ca); });
        a = colliderOf(e.a);
        b = colliderOf(e.b);
        if (!a || !b) continue;
        // The velocity is that of a minus b: if a moves at (3,0,0) into a resting b, a gets
        // (3,0,0) and b gets (-3,0,0).
        Collision cb{a, -e.relativeVelocity, e.point};
        forEachReceiver(*b, [&](Behaviour& beh) { beh.onCollisionEnter(cb); });
    }
}

void PhysicsSystem::onTriggerEnter(const TriggerEvent& e) { pendingTriggers_.push_back(e); }

void PhysicsSystem::onCollisionEnter(const CollisionEvent& e) { pendingCollisions_.push_back(e); }

void PhysicsSystem::onSceneUnloading(World&) {
    // The objects go next and take their bodies with them; nothing may be left behind.
    server_ = makeBulletPhysicsServer();
    server_->setContactListener(this);
    // These ids belong to the server just replaced; with them cleared, a later detach passes none
    // of them to the new one.
    for (auto& [id, c] : colliders_) {
        c->handle_ = {};
        c->staticActor_ = {};
        c->body_ = nullptr;
    }
    for (RigidBody* b : bodies_) b->handle_ = {};
    for (auto& [id, c] : colliders_) c->dirty_ = false;
    // nextColliderId_ runs on, so an id that a collider still keeps in userId_ is not handed out
    // again.
    colliders_.clear();
    bodyColliders_.clear();
    statics_.clear();
    dirtyStatics_.clear();
    staticMaterials_.clear();
    bodies_.clear();
    deferredJoints_.clear();
    joints_.clear();
}

std::vector<SceneRayHit> PhysicsSystem::raycastAll(const Vec3& origin, const Vec3& direction,
                                                   float maxDistance,
                                                   std::uint32_t layerMask) const {
    std::vector<SceneRayHit> out;
    // Hits keep the server's order; one whose collider is not registered is left out.
    for (const RayHit& h : server_->raycastAll(origin, direction, maxDistance, layerMask))
        if (Collider* c = colliderOf(h.collider)) out.push_back({c, h.distance, h.point});
    return out;
}

}  // namespace engine
