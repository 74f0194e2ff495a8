#pragma once
#include "platform/animation/AnimatorController.h"

namespace tumbleseat::animations {

/// The tutorial hint: a finger that presses, holds and lifts, on each mode's trigger.
engine::AnimatorControllerRef tutorial();
/// The coin indicator's hop when coins are added.
engine::AnimatorControllerRef coinIndicator();

}  // namespace tumbleseat::animations
