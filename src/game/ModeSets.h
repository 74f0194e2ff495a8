#pragma once

#include "platform/core/Ref.h"

namespace tumbleseat {

/// The play objects a mode switch shows, hides and slides, wired by the scene. They belong to
/// the chair input and the mode sets above the controller, which only moves them.
struct ModeSets {
    /// The chair input's flicked chair: a pointer to its field, since every stacked landing
    /// makes a new chair.
    const engine::ObjectRef* chair = nullptr;
    engine::GameObject* pivot = nullptr;
    /// The bottom chair of the stack.
    engine::GameObject* firstChair = nullptr;
    /// The first stair of the staircase.
    engine::GameObject* stair = nullptr;
    engine::GameObject* bounceGroup = nullptr;
    /// Child 1 the bottle's button platform, child 2 the bottle.
    engine::GameObject* bottleModeGroup = nullptr;
    /// Child 0/0 the boss.
    engine::GameObject* kickGroup = nullptr;
    /// The chair carousel.
    engine::GameObject* unlockableChairs = nullptr;

    engine::GameObject* currentChair() const { return chair ? chair->get() : nullptr; }
};

}  // namespace tumbleseat
