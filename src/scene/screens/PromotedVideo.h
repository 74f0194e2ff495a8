#pragma once
#include "platform/core/Behaviour.h"

namespace tumbleseat {

/// Stands in for the promoted games' videos, which the game does not ship: on the video
/// player's object, it shows the animated panel (a child named after the clip) of the clip
/// that the player holds, and keeps it moving.
class PromotedVideo : public engine::BehaviourOf<PromotedVideo> {
public:
    const char* typeName() const override { return "PromotedVideo"; }
    void update() override;
};

}  // namespace tumbleseat
