#pragma once
#include "platform/core/Math.h"

namespace engine {

class Collider;

/// What a behaviour learns when one of its colliders starts touching another.
struct Collision {
    /// The other object's collider.
    Collider* other = nullptr;
    /// Velocity of this side minus the other's at the contact, m/s.
    Vec3 relativeVelocity{0.0f};
    Vec3 point{0.0f};
};

}  // namespace engine
