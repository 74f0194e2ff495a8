#pragma once
#include "platform/physics/PhysicsTypes.h"

namespace engine {

/// Receives the contact events of a physics step. The server calls it at the end of `step`,
/// after Bullet has finished, in a fixed order: trigger enters, collision enters, trigger exits,
/// collision exits, each sorted by handle. The listener may call the server (destroy bodies,
/// switch them to kinematic, ...); events whose colliders it destroyed are skipped.
/// A collider destroyed while touching produces no exit event.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void onTriggerEnter(const TriggerEvent&) {}
    virtual void onTriggerExit(const TriggerEvent&) {}
    virtual void onCollisionEnter(const CollisionEvent&) {}
    virtual void onCollisionExit(const CollisionEvent&) {}
};

}  // namespace engine
