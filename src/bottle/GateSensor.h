#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Sequence.h"

namespace engine {
class Collider;
class GameObject;
class RigidBody;
}  // namespace engine

namespace tumbleseat {

class BottleButtonControl;
class InputControl;
class ObjectInWater;
class main;

/// On the gate, and the bottle mode's controller: puts the set back for the next attempt, and
/// takes an attempt when anything hits the gate (the thrown chair, in play), after the gate
/// has flashed.
class GateSensor : public engine::BehaviourOf<GateSensor> {
public:
    const char* typeName() const override { return "GateSensor"; }
    void describe(engine::Fields& f) override;

    /// A gate contact is being handled; false after every reset.
    bool collided = false;

    // --- scene references
    engine::RigidBody* dabbingChair = nullptr;
    engine::GameObject* catapult = nullptr;
    engine::GameObject* bottle = nullptr;
    engine::GameObject* bottlePivot = nullptr;
    InputControl* inputControlRef = nullptr;
    BottleButtonControl* bottleButtonCtrl = nullptr;
    main* mainRef = nullptr;
    engine::Collider* targetCollider = nullptr;
    /// The water, whose filter of a fall's second splash every reset ends.
    ObjectInWater* water = nullptr;

    /// The set back at the start of an attempt. After a game over (`gameOver`, the restart),
    /// a player who watched every colour video gets a dabbing chair of a random colour.
    void resetMode(bool gameOver);
    /// Four flashes, then an attempt less: a reset, or the game over when none was left.
    engine::Sequence gateContact();

    void onCollisionEnter(const engine::Collision& collision) override;

private:
    engine::WaitSeconds flashTimer_{0.15};
};

}  // namespace tumbleseat
