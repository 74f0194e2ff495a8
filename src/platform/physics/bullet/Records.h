#pragma once
/// The server's bookkeeping behind each handle, and the tag every Bullet object carries back.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace engine::physics_detail {

struct Actor;

/// Hung on every Bullet collision object as its user pointer: who owns it and which collider
/// each compound child is. Material and layer are copied here so that Bullet's callbacks can
/// read them without a handle lookup.
struct ObjectInfo {
    Actor* actor = nullptr;
    bool trigger = false;
    struct Child {
        ColliderId collider;
        float bounciness = 0.0f;
        float friction = 0.6f;
        std::uint32_t layer = 0;
    };
    std::vector<Child> children;

    /// The child behind a Bullet child index (-1 for an object that is not a compound).
    const Child* child(int index) const {
        if (index < 0) return children.size() == 1 ? &children[0] : nullptr;
        return static_cast<std::size_t>(index) < children.size() ? &children[index] : nullptr;
    }
};

struct Actor {
    BodyId id;
    ActorKind kind = ActorKind::Static;
    BodyDef def;  ///< current settings; `def.pose` is not kept up to date

    /// The solid colliders. Bullet sees the compound, or its only child when that sits at the
    /// body's frame.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;          ///< rigid actors
    std::unique_ptr<btCollisionObject> object;  ///< static actors
    ObjectInfo info;

    /// The body's Bullet frame (centre of mass, principal axes) relative to the actor's origin.
    btTransform principal = btTransform::getIdentity();
    btTransform principalInverse = btTransform::getIdentity();
    bool centred = true;             ///< principal is the identity: the Bullet frame is the actor's
    btVector3 unitInertia{1, 1, 1};  ///< principal inertia per kilogram

    std::vector<ColliderId> colliders;  ///< in the order they were added
    std::vector<JointId> joints;        ///< every joint this actor takes part in

    // Captured at the start of each step so collision events can report approach velocities.
    btVector3 stepLinear{0, 0, 0};
    btVector3 stepAngular{0, 0, 0};
    btVector3 stepCenter{0, 0, 0};

    btCollisionObject* solid() const {
        return body ? static_cast<btCollisionObject*>(body.get()) : object.get();
    }
    bool isRigid() const { return kind != ActorKind::Static; }
    btTransform poseTransform() const {
        const btTransform& t = solid()->getWorldTransform();
        return centred ? t : t * principalInverse;
    }
};

struct Collider {
    ColliderId id;
    BodyId actor;
    ShapeDef def;
    std::unique_ptr<btCollisionShape> shape;
    int childIndex = -1;  ///< in the actor's compound; -1 for triggers
    /// Triggers are objects of their own: Bullet's no-response flag covers a whole object.
    std::unique_ptr<btCollisionObject> triggerObject;
    ObjectInfo triggerInfo;
    /// A trigger riding on a body stays awake for the step after it moved, was added, or a
    /// static actor changed; otherwise it sleeps, and its pairs with sleeping or static objects
    /// (nothing there can change) are not recomputed.
    bool triggerAwake = true;
};

struct Joint {
    JointId id;
    BodyId body;
    BodyId connected;  ///< none: held to the world
    /// The body's origin frame in the connected actor's origin frame, or in the world.
    btTransform relative = btTransform::getIdentity();
    std::unique_ptr<btTypedConstraint> constraint;
    bool inWorld = false;
};

}  // namespace engine::physics_detail
