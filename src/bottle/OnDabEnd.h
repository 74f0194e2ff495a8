#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class Animator;
class RigidBody;
}  // namespace engine

namespace tumbleseat {

/// On the dabbing chair: enabled by the end of the dab, it starts the next attempt with the
/// button platform at a new random distance. Disabled while no dab runs.
class OnDabEnd : public engine::BehaviourOf<OnDabEnd> {
public:
    const char* typeName() const override { return "OnDabEnd"; }
    void start() override;
    void update() override;

    /// Found at start on its own object.
    engine::Animator* animatorRef = nullptr;
    /// The bottle (scene).
    engine::RigidBody* bottle = nullptr;
};

}  // namespace tumbleseat
