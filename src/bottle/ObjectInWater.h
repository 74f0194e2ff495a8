#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Sequence.h"

namespace tumbleseat {

class GateSensor;

/// On the water. A bottle that falls in before the catapult fired costs an attempt, or ends
/// the run when none is left. The kick mode's water triggers share the class.
class ObjectInWater : public engine::BehaviourOf<ObjectInWater> {
public:
    const char* typeName() const override { return "ObjectInWater"; }
    void describe(engine::Fields& f) override;

    /// Bottle mode: the bottle is in the water, and a splash that follows within half a second
    /// is the same fall.
    bool collided = false;
    GateSensor* gateSensorRef = nullptr;

    /// Bottle mode: a collider hits the water's solid surface.
    void onCollisionEnter(const engine::Collision& collision) override;
    /// Kick mode: a collider enters a water trigger.
    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence resetCollided();

    /// Kick mode: the wait before a retry after a fall.
    engine::WaitSeconds tryTimer{1.5};

private:
    engine::WaitSeconds collidedTimer_{0.5};
};

}  // namespace tumbleseat
