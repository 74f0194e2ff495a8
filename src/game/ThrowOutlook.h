#pragma once
#include <glm/geometric.hpp>

#include "platform/dynamics/RigidBody.h"

namespace tumbleseat {

/// What can already be told of a throw in flight before the mode judges it. Only cues read
/// it; the judgement keeps its own moment and its own test.
enum class ThrowOutlook {
    /// Still in the air, or not a throw at all.
    Open,
    /// At rest where the judgement will count it (or already counted it): only the wait is left.
    Landed,
    /// It can no longer score: below where it had to land and falling, out of play, or at rest
    /// where the judgement will call it a miss.
    Lost,
};

/// A body that has stopped: slower than a slow crawl, hardly turning. A throw passes through
/// such a moment only at rest, not at the top of its flight, where it still moves along and spins.
inline bool bodyAtRest(const engine::RigidBody* rb) {
    return rb && !rb->isKinematic() && glm::length(rb->velocity()) < 0.05f &&
           glm::length(rb->angularVelocity()) < 0.1f;
}

}  // namespace tumbleseat
