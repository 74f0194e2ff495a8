#pragma once
#include "platform/animation/AnimatorController.h"

namespace tumbleseat::animations {

/// The tutorial hint's words, children of its child 0 by these names; one shows at a time.
inline constexpr const char* tutorialWords[] = {"Stack",     "Stairs",  "Bounce",    "Bottle",
                                                "KickStart", "KickAim", "KickPower", "KickJump"};

/// The tutorial hint, one state a mode's trigger: a finger that holds and lets go (stack,
/// stairs, bottle), that taps once (bounce), or that taps through the kick mode's four taps,
/// each state with its own words.
engine::AnimatorControllerRef tutorial();
/// A viewing track of the unlock screen while a video can be watched: its image (child 0)
/// glows between white and gold. Only the tint moves, so a stopped pulse, which sets the
/// image white again, leaves the track as it was built.
engine::AnimatorControllerRef trackPulse();
/// The coin indicator's hop when coins are added.
engine::AnimatorControllerRef coinIndicator();

/// The camera rig in bounce mode: "Go" pushes slowly in toward the target, and the state it
/// holds there lifts slow motion (`RestoreTime`); "GoBack" pulls back to rest.
engine::AnimatorControllerRef cameraRig();

/// The free-coins widget: at rest, hopping while the coins are ready, and the collection,
/// whose end restarts the countdown.
engine::AnimatorControllerRef freeCoins();

}  // namespace tumbleseat::animations
