#pragma once
#include "platform/core/Behaviour.h"

namespace tumbleseat {

/// Keys of a desktop or a game controller beyond the finger and the back key: Enter (or space,
/// or Start) on the game-over screen retries as its retry control does, and M switches the
/// sound as the menu's sound button does.
class DesktopKeys : public engine::BehaviourOf<DesktopKeys> {
public:
    const char* typeName() const override { return "DesktopKeys"; }
    void update() override;
};

}  // namespace tumbleseat
