#pragma once
#include <array>
#include <optional>

#include "platform/core/Math.h"

namespace tumbleseat {

/// One place of the button platform: the farther it stands, the harder the bottle is thrown
/// and the more its spin is damped, so one flip still lands it.
struct PlatformDistance {
    /// The draw that picks it.
    int draw;
    /// Local z of the platform in the bottle-mode group (x -1, y -0.1).
    float z;
    /// Angular drag of the bottle (1/s).
    float bottleAngularDrag;
    /// Impulse (N*s) the release adds to the bottle; none at the nearest place.
    engine::Vec3 releaseImpulse;
};

/// Nearest first.
const std::array<PlatformDistance, 4>& platformDistances();

/// The row of a draw from -6 to -3; null for another value.
const PlatformDistance* platformForDraw(int draw);
/// The row whose z is exactly this one; null for a place between them.
const PlatformDistance* platformAtZ(float z);

/// Local position of the platform at a place.
engine::Vec3 platformPosition(const PlatformDistance& d);

}  // namespace tumbleseat
