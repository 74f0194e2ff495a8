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
/// Seconds the bottom chair must stay slow before it sleeps (2 for every other body). No rule
/// judges it at rest, and set back in its place after every miss it would otherwise be
/// simulated settling for most of each throw. The thrown chair, shared with the stairs and
/// bounce modes, keeps the long delay: a chair tipping off a stair moves slowly at first, and
/// sleeping sooner would stop it there.
inline constexpr float kBottomChairSleepDelay = 0.4f;
/// The camera looks across the swing toward the stack, along the horizontal direction it backs
/// away on as the stack grows (0.113, 0.0433), so the stack stays in frame; aimed a little
/// toward the pivot so the top of the swing stays on a 9:16 screen.
inline const engine::Vec3 kCameraPosition{-8.6f, 3.2f, -1.9f};
inline const engine::Vec3 kCameraLookAt{0.0f, 1.9f, 1.1f};

// The stairs and bounce sets, chosen with `--autoplay stairs` and `--autoplay bounce`.

/// A stair: a slab whose top lies this far above the stair's origin (a chair standing on it
/// has its origin 0.05 above the landing height), on a post down into the water. The slab is
/// as thick as a step is high, so the second stair rests flush on the first one's landing.
inline constexpr float kStairTop = 0.88f;
inline constexpr float kStairSlabThickness = 0.2f;
inline const engine::Vec2 kStairSlabSize{1.7f, 1.35f};  // x, z
/// The slab reaches further out than back (-z is away from the launch), where throws come
/// down; a rough top keeps a landed chair from sliding off.
inline constexpr float kStairSlabShift = -0.55f;
/// The first stair is a deep landing: its near edge is every stair's, but it reaches on out
/// under where the next two stairs will stand, so that a newcomer's first throw, flat or
/// lobbed, comes down on it (a window of about 180 ms against 100-110 ms for every later
/// stair). Stairs after it are ordinary, which is what makes the run harder after the first.
inline constexpr float kFirstStairDepth = 2.8f;
/// Its near edge lies 0.125 beyond its origin, where every stair's does.
inline constexpr float kFirstStairShift = 0.125f - kFirstStairDepth / 2;
inline constexpr float kStairFriction = 1.2f;
/// The bounce set, in the bounce group's frame (the group stands at (0, 1.11, -1) in play):
/// the pad the push sends the chair onto, and the target it must stand on, whose top lies
/// at the landing height 1.3 to 1.35 (the group's 0.21).
/// The pad lies over the island's edge, a little above half the target's height, where the push
/// brings the chair down from every short hold (1.2 to 1.7 m out). Flat and nearly as lively as
/// the chair allows, so the chair comes back up well above the target; a little grip turns some
/// of the push's spin into the hop forward, so that holds across a wide window carry onto it.
inline const engine::Vec3 kBouncePadCentre{0.0f, -0.582f, -0.504f};
inline const engine::Vec3 kBouncePadSize{1.625f, 0.1f, 1.246f};
inline constexpr float kBouncePadTilt = 0.0f;  // degrees about x, toward the target
inline constexpr float kBouncePadBounciness = 0.97f;
inline constexpr float kBouncePadFriction = 0.704f;
/// Beyond the pad, its near edge just over the pad's far one, out of reach of a short hold but
/// for the bounce; long and wide enough to catch the hops of the whole window, and grippy with
/// little life, so that a chair coming down on it comes to rest on it instead of off it: the hop
/// from the middle of the window lands on its legs and stands.
inline const engine::Vec3 kBounceTargetCentre{0.0f, 0.06f, -2.365f};
inline const engine::Vec3 kBounceTargetSize{1.845f, 0.3f, 2.455f};
inline constexpr float kBounceTargetBounciness = 0.083f;
inline constexpr float kBounceTargetFriction = 1.215f;
/// A zone over the target's near part, whose near face the high hop of the window's shortest
/// holds crosses as it rises, turning toward upright as the trigger wants (only the entry
/// counts; the chair has not been in the zone before).
inline const engine::Vec3 kSlowMotionCentre{0.0f, 0.89f, -1.13f};
inline const engine::Vec3 kSlowMotionSize{1.6f, 1.0f, 0.64f};
/// How far the camera rig pushes in toward the target in slow motion.
inline const engine::Vec3 kCameraPushIn{1.3f, -0.45f, -0.7f};

}  // namespace tumbleseat::tuning
