#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class Animator;
class GameObject;
class RigidBody;
}  // namespace engine

namespace tumbleseat {

class main;

/// On the target: the thrown chair's seat arriving in it scores, and the chair stops there to
/// dab while the conveyor runs.
class TargetManager : public engine::BehaviourOf<TargetManager> {
public:
    const char* typeName() const override { return "TargetManager"; }
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    /// Found at start on the dabbing chair.
    engine::Animator* dabbingAnimator = nullptr;
    // --- scene references
    engine::Animator* conveyorAnimator = nullptr;
    engine::RigidBody* dabbingChairRigidbody = nullptr;
    engine::GameObject* catapult = nullptr;
    main* mainRef = nullptr;
};

}  // namespace tumbleseat
