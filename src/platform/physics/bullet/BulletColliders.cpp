// Colliders and the Bullet objects that represent an actor.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/physics/bullet/BulletServer.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/ShapeFactory.h"

namespace engine::physics_detail {

namespace {

bool inWorld(const btCollisionObject* o) { return o && o->getBroadphaseHandle() != nullptr; }

ObjectInfo::Child childOf(const Collider& c) {
    return ObjectInfo::Child{c.id, c.def.bounciness, c.def.friction, c.def.layer};
}

}  // namespace

void BulletServer::removeFromWorld(Actor& a) {
    if (a.body && inWorld(a.body.get())) world_->removeRigidBody(a.body.get());
    if (a.object && inWorld(a.object.get())) world_->removeCollisionObject(a.object.get());
    for (ColliderId id : a.colliders) {
        Collider* c = colliders_.get(id);
        if (c && inWorld(c->triggerObject.get()))
            world_->removeCollisionObject(c->triggerObject.get());
    }
}

void BulletServer::addStaticObject(btCollisionObject& object, int group, int mask) {
    world_->addCollisionObject(&object, group, mask);
    // Bullet's first box is the bare shape; its per-step update widens it by the contact
    // threshold. Static objects get no per-step update, so they get the wide box now.
    world_->updateSingleAabb(&object);
}

void BulletServer::addToWorld(Actor& a) {
    // Every object takes part in every pair; PairFilter decides.
    const int group = btBroadphaseProxy::DefaultFilter;
    const int mask = btBroadphaseProxy::AllFilter;
    if (a.body)
        world_->addRigidBody(a.body.get(), group, mask);
    else if (a.compound->getNumChildShapes() > 0)
        // A static actor with no solid collider (what is left of a body made static, holding
        // nothing) has nothing to touch or be hit by: Bullet need not carry it every step.
        addStaticObject(*a.object, group, mask);
    for (ColliderId id : a.colliders) {
        Collider* c = colliders_.get(id);
        if (!c || !c->triggerObject) continue;
        // Triggers that ride on a body are moved by the server every step.
        const int riding = a.isRigid() ? btCollisionObject::CF_KINEMATIC_OBJECT
                                       : btCollisionObject::CF_STATIC_OBJECT;
        c->triggerObject->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | riding);
        world_->addCollisionObject(c->triggerObject.get(), group, mask);
        wakeTrigger(*c);
    }
}

void BulletServer::computeMassDistribution(Actor& a) {
    a.principal.setIdentity();
    a.unitInertia = btVector3(1, 1, 1);
    const int n = a.compound->getNumChildShapes();
    if (!a.isRigid() || n == 0) return;
    // Uniform density: each solid collider weighs in proportion to its volume.
    std::vector<btScalar> masses;
    masses.reserve(n);
    float total = 0;
    for (const ObjectInfo::Child& child : a.info.children) {
        const float v = shapeVolume(scaleShape(colliders_.get(child.collider)->def));
        masses.push_back(v);
        total += v;
    }
    for (btScalar& m : masses) m /= total;
    btTransform principal;
    btVector3 inertia;
    a.compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    a.principal = principal;
    a.unitInertia = inertia;
}

void BulletServer::rebuildActor(Actor& a, const btTransform& pose) {
    btVector3 linear(0, 0, 0), angular(0, 0, 0), oldCenter(0, 0, 0);
    if (a.body) {
        linear = a.body->getLinearVelocity();
        angular = a.body->getAngularVelocity();
        oldCenter = a.body->getCenterOfMassPosition();
    }
    removeFromWorld(a);

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(a.colliders.size()));
    a.info.children.clear();
    for (ColliderId id : a.colliders) {
        Collider& c = *colliders_.get(id);
        if (c.def.isTrigger) {
            c.childIndex = -1;
            continue;
        }
        c.childIndex = compound->getNumChildShapes();
        compound->addChildShape(toBt(c.def.localPose), c.shape.get());
        a.info.children.push_back(childOf(c));
    }
    // The body's frame must be its centre of mass: move the children into that frame.
    std::unique_ptr<btCompoundShape> old = std::move(a.compound);
    a.compound = std::move(compound);
    computeMassDistribution(a);
    a.principalInverse = a.principal.inverse();
    a.centred = a.principal == btTransform::getIdentity();
    const btTransform& toCenter = a.principalInverse;
    for (int i = 0; i < a.compound->getNumChildShapes(); ++i)
        a.compound->updateChildTransform(i, toCenter * a.compound->getChildTransform(i), false);
    a.compound->recalculateLocalAabb();
    // One collider in the body's own frame needs no compound around it: Bullet then runs its
    // plain shape-shape algorithms (box-box above all), which are cheaper. Contact and ray
    // callbacks see child index -1, which ObjectInfo maps to the one collider.
    btCollisionShape* shape = a.compound.get();
    if (a.compound->getNumChildShapes() == 1 &&
        a.compound->getChildTransform(0) == btTransform::getIdentity())
        shape = a.compound->getChildShape(0);

    const btTransform world = pose * a.principal;
    if (a.kind == ActorKind::Static) {
        staticsChanged_ = true;
        a.body.reset();
        if (!a.object) a.object = std::make_unique<btCollisionObject>();
        a.object->setCollisionShape(shape);
        a.object->setWorldTransform(world);
        a.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        // As Bullet does with static rigid bodies: asleep, so that its bounding box is not
        // recomputed every step and it never keeps a pair of two idle objects busy.
        a.object->forceActivationState(ISLAND_SLEEPING);
        a.object->setUserPointer(&a.info);
    } else {
        if (!a.body) {
            btRigidBody::btRigidBodyConstructionInfo info(a.def.mass, nullptr, shape,
                                                          a.unitInertia * a.def.mass);
            a.body = std::make_unique<btRigidBody>(info);
        } else {
            a.body->setCollisionShape(shape);
        }
        a.body->setCenterOfMassTransform(world);
        applyBodySettings(a);
        if (a.kind == ActorKind::Dynamic) {
            // The same motion seen from the new centre of mass.
            const btVector3 center = world.getOrigin();
            a.body->setLinearVelocity(linear + angular.cross(center - oldCenter));
            a.body->setAngularVelocity(angular);
            a.body->activate(true);
        } else {
            a.body->setLinearVelocity(btVector3(0, 0, 0));
            a.body->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    old.reset();
    addToWorld(a);
    syncTriggers(a);
    for (JointId j : a.joints)
        if (Joint* joint = joints_.get(j)) buildConstraint(*joint);
}

void BulletServer::syncTriggers(const Actor& a) {
    if (a.colliders.size() == a.info.children.size()) return;  // no triggers
    const btTransform pose = a.poseTransform();
    for (ColliderId id : a.colliders) {
        Collider* c = colliders_.get(id);
        if (!c || !c->triggerObject) continue;
        const btTransform t = pose * toBt(c->def.localPose);
        if (!(t == c->triggerObject->getWorldTransform())) {
            c->triggerObject->setWorldTransform(t);
            if (a.isRigid()) wakeTrigger(*c);
        }
        // A sleeping trigger has not moved: its box is what it was.
        if (inWorld(c->triggerObject.get()) && c->triggerObject->isActive())
            world_->updateSingleAabb(c->triggerObject.get());
    }
}

void BulletServer::wakeTrigger(Collider& c) {
    c.triggerAwake = true;
    if (!c.triggerObject->isActive()) c.triggerObject->forceActivationState(DISABLE_DEACTIVATION);
}

void BulletServer::settleTriggers(bool wakeAll) {
    for (Actor* a : rigidActors()) {
        if (a->colliders.size() == a->info.children.size()) continue;
        for (ColliderId id : a->colliders) {
            Collider* c = colliders_.get(id);
            if (!c || !c->triggerObject) continue;
            if (wakeAll) {
                wakeTrigger(*c);
            } else if (c->triggerAwake) {
                c->triggerAwake = false;
            } else if (c->triggerObject->isActive()) {
                c->triggerObject->forceActivationState(ISLAND_SLEEPING);
            }
        }
    }
}

void BulletServer::addTriggerObject(Actor& a, Collider& c) {
    c.triggerInfo.actor = &a;
    c.triggerInfo.trigger = true;
    c.triggerInfo.children = {childOf(c)};
    c.triggerObject = std::make_unique<btCollisionObject>();
    c.triggerObject->setCollisionShape(c.shape.get());
    c.triggerObject->setUserPointer(&c.triggerInfo);
    c.triggerObject->forceActivationState(DISABLE_DEACTIVATION);
}

void BulletServer::removeTriggerObject(Collider& c) {
    if (inWorld(c.triggerObject.get())) world_->removeCollisionObject(c.triggerObject.get());
    c.triggerObject.reset();
}

void BulletServer::refreshMaterials(Actor& a) {
    for (ObjectInfo::Child& child : a.info.children)
        child = childOf(*colliders_.get(child.collider));
    for (ColliderId id : a.colliders) {
        Collider& c = *colliders_.get(id);
        if (c.triggerObject) c.triggerInfo.children = {childOf(c)};
    }
}

bool BulletServer::validShapeDef(const ShapeDef& def, const char* op) const {
    TS_PHYSICS_ASSERT_FINITE(def.localPose);
    TS_PHYSICS_ASSERT_FINITE(def.size);
    TS_PHYSICS_ASSERT_FINITE(def.scale);
    TS_PHYSICS_ASSERT_FINITE(def.radius);
    TS_PHYSICS_ASSERT_FINITE(def.height);
    TS_PHYSICS_ASSERT_FINITE(def.bounciness);
    TS_PHYSICS_ASSERT_FINITE(def.friction);
    if (def.layer > 31) {
        std::fprintf(stderr, "physics: %s: layer %u out of 0..31\n", op, def.layer);
        return false;
    }
    return true;
}

namespace {
ShapeDef sanitized(ShapeDef def) {
    def.localPose.rotation = normalized(def.localPose.rotation);
    def.bounciness = std::clamp(def.bounciness, 0.0f, 1.0f);
    def.friction = std::max(0.0f, def.friction);
    return def;
}
}  // namespace

ColliderId BulletServer::addCollider(BodyId actorId, const ShapeDef& def) {
    Actor* a = findActor(actorId, "addCollider");
    if (!a || !validShapeDef(def, "addCollider")) return {};
    auto owned = std::make_unique<Collider>();
    Collider& c = *owned;
    c.def = sanitized(def);
    c.actor = actorId;
    c.shape = makeShape(scaleShape(c.def));
    c.id = colliders_.insert(std::move(owned));
    a->colliders.push_back(c.id);
    if (c.def.isTrigger) {
        addTriggerObject(*a, c);
        // Only the new trigger needs adding; the actor's mass is unchanged.
        c.triggerObject->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                           (a->isRigid() ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                         : btCollisionObject::CF_STATIC_OBJECT));
        world_->addCollisionObject(c.triggerObject.get(), btBroadphaseProxy::DefaultFilter,
                                   btBroadphaseProxy::AllFilter);
        syncTriggers(*a);
    } else {
        rebuildActor(*a, a->poseTransform());
    }
    return c.id;
}

void BulletServer::removeCollider(ColliderId id) {
    Collider* c = findCollider(id, "removeCollider");
    if (!c) return;
    Actor& a = *actors_.get(c->actor);
    tracker_.forget(id);
    std::erase(a.colliders, id);
    if (c->triggerObject) {
        removeTriggerObject(*c);
    } else {
        // The new compound no longer refers to this collider's shape; then it can go.
        rebuildActor(a, a.poseTransform());
    }
    colliders_.erase(id);
}

void BulletServer::setColliderDef(ColliderId id, const ShapeDef& def) {
    Collider* c = findCollider(id, "setColliderDef");
    if (!c || !validShapeDef(def, "setColliderDef")) return;
    Actor& a = *actors_.get(c->actor);
    const btTransform pose = a.poseTransform();
    if (c->def.isTrigger != def.isTrigger) tracker_.forget(id);
    removeFromWorld(a);
    if (c->triggerObject) removeTriggerObject(*c);
    c->def = sanitized(def);
    // The old shape outlives the rebuild: until then the old compound still points at it.
    std::unique_ptr<btCollisionShape> oldShape =
        std::exchange(c->shape, makeShape(scaleShape(c->def)));
    if (c->def.isTrigger) addTriggerObject(a, *c);
    rebuildActor(a, pose);
}

ShapeDef BulletServer::colliderDef(ColliderId id) const {
    const Collider* c = findCollider(id, "colliderDef");
    return c ? c->def : ShapeDef{};
}

void BulletServer::setBounciness(ColliderId id, float bounciness) {
    TS_PHYSICS_ASSERT_FINITE(bounciness);
    Collider* c = findCollider(id, "setBounciness");
    if (!c) return;
    c->def.bounciness = std::clamp(bounciness, 0.0f, 1.0f);
    refreshMaterials(*actors_.get(c->actor));
}

void BulletServer::setFriction(ColliderId id, float friction) {
    TS_PHYSICS_ASSERT_FINITE(friction);
    Collider* c = findCollider(id, "setFriction");
    if (!c) return;
    c->def.friction = std::max(0.0f, friction);
    refreshMaterials(*actors_.get(c->actor));
}

BodyId BulletServer::colliderActor(ColliderId id) const {
    const Collider* c = findCollider(id, "colliderActor");
    return c ? c->actor : BodyId{};
}

std::uint64_t BulletServer::userId(ColliderId id) const {
    const Collider* c = findCollider(id, "userId");
    return c ? c->def.userId : 0;
}

std::vector<ColliderId> BulletServer::colliders(BodyId id) const {
    const Actor* a = findActor(id, "colliders");
    return a ? a->colliders : std::vector<ColliderId>{};
}

}  // namespace engine::physics_detail
