#pragma once
#include "platform/core/Math.h"

namespace tumbleseat::tuning {

// Values the rules leave to the scene, chosen with the autoplay tool (`--autoplay stack`).

/// The pivot the chair hangs from while the finger is down.
inline const engine::Vec3 kPivotPosition{0.0f, 2.5f, 0.0f};
/// Heavy, so that setting its spin each frame drives the hanging chair round with it.
inline constexpr float kPivotMass = 100.0f;
/// The chair's launch pose: hanging upright 1.5 m below the pivot.
inline const engine::Vec3 kLaunchPosition{0.0f, 1.0f, 0.0f};
inline const engine::Vec3 kLaunchEuler{0.0f, 180.0f, 0.0f};
inline constexpr float kChairMass = 1.0f;
inline constexpr float kChairDrag = 0.0f;
/// The bottom chair of the stack, standing on the island.
inline const engine::Vec3 kBottomChairPosition{0.0f, 0.0f, 3.3f};
inline const engine::Vec3 kBottomChairEuler{0.0f, 180.0f, 0.0f};
/// The camera looks across the swing toward the stack, along the horizontal direction it backs
/// away on as the stack grows (0.113, 0.0433), so the stack stays in frame.
inline const engine::Vec3 kCameraPosition{-8.6f, 3.2f, -1.9f};
inline const engine::Vec3 kCameraLookAt{0.0f, 1.9f, 1.4f};

}  // namespace tumbleseat::tuning
