#pragma once
#include "platform/core/Math.h"

namespace tumbleseat::tuning {

// Values the kick mode's rules leave to the scene, chosen with `tumbleseat --autoplay kick`.

/// The kick group: the boss holder (its child 0) stands at its origin, raised 1.4 above it.
/// Placed so that the holder starts beyond z = 3 and the chair, made at (0, 0.75, 0.7), stands
/// on the first platform right in front of the arrow.
inline const engine::Vec3 kKickGroupPosition{0.0f, 0.65f, 3.37f};
/// Platforms' tops lie this far above their origin (the kick mode places the chair 0.1 above
/// a platform's origin).
inline constexpr float kPlatformTop = 0.1f;
/// Landing platforms: width (x), thickness (y), depth (z).
inline const engine::Vec3 kLandingPlatformSize{3.2f, 1.2f, 5.4f};
/// The first next platform's height above the kick group.
inline constexpr float kFirstNextPlatformY = 0.35f;
/// The bridge: width, thickness and depth (it reaches along -z from its origin).
inline const engine::Vec3 kBridgeSize{2.4f, 0.5f, 2.2f};
/// The aim arrow's swing: pitch (degrees, 270 level) at both ends, and seconds a full swing.
inline constexpr float kArrowLowPitch = 280.0f;
inline constexpr float kArrowHighPitch = 350.0f;
inline constexpr float kArrowSwingSeconds = 4.0f;
/// Bodies of unit mass: the kick's impulse is the launch velocity the rules work out.
inline constexpr float kBossMass = 1.0f;
inline constexpr float kKickChairMass = 1.0f;
/// The boss holder's trigger, and the zone around the coin where a matching jump seats the
/// boss (both full sizes).
inline const engine::Vec3 kBossTriggerSize{0.9f, 2.0f, 0.8f};
inline const engine::Vec3 kBossHelperSize{2.6f, 3.0f, 5.0f};

}  // namespace tumbleseat::tuning
