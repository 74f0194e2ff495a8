#pragma once
#include "platform/core/Math.h"

namespace tumbleseat::tuning::bottle {

// Values the bottle mode's rules leave to the scene, chosen with `tumbleseat --autoplay bottle`.
// Positions are in the bottle-mode group's space unless said otherwise.

/// The group in the world: beside the stack's island, in front of the bottle-mode camera.
inline const engine::Vec3 kGroupPosition{3.0f, 0.0f, -1.0f};

/// The pivot the bottle hangs from: 0.8 above and behind it, so the swing winds the bottle up
/// and back over the top, down behind the pivot and up in front again, and a release as the
/// bottle comes round to where it started (standing, moving up and forward) lobs it onto the
/// button.
inline const engine::Vec3 kPivotPosition{-1.0f, 2.32f, -0.81f};
inline constexpr float kPivotMass = 100.0f;

inline constexpr float kBottleMass = 1.0f;
/// The bottle's spin is capped here (rad/s): let go, it keeps the swing's speed but hardly
/// turns, so it lands as it left. The landing then depends on the release alone, not on the
/// release and the flight's turning together: a window of 150 ms at the nearest place against
/// 80 with a free spin, 120-150 ms at the farther ones, where the push makes the lob longer.
inline constexpr float kBottleSpinLimit = 0.3f;
inline constexpr float kBottleBounciness = 0.05f;
inline constexpr float kBottleFriction = 1.0f;

inline constexpr float kChairMass = 1.0f;
/// The catapult's spin is capped here (rad/s), so the chair comes down upright on the target
/// after its flips and dabs standing.
inline constexpr float kChairSpinLimit = 9.5f;

/// Half the width of the catapult button's top, and the depth of its landing zone above it.
inline constexpr float kButtonRadius = 0.49f;
inline constexpr float kButtonZoneDepth = 0.16f;

/// The target: where the catapult's throw brings the chair's seat.
inline const engine::Vec3 kTargetCentre{2.51f, 0.9f, -1.6f};
inline const engine::Vec3 kTargetSize{1.3f, 0.7f, 1.5f};

}  // namespace tumbleseat::tuning::bottle
