#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"
#include "platform/sound/AudioClip.h"

namespace engine {
class ParticleSystem;
}

namespace tumbleseat {

class GateSensor;

/// On the bottle mode's water. A bottle that falls in before the catapult fired costs an
/// attempt, or ends the run when none is left. The kick mode's water is the kick floor's own
/// hazard sensor: the bottle floor knows nothing of the kick mode.
class ObjectInWater : public engine::BehaviourOf<ObjectInWater> {
public:
    const char* typeName() const override { return "ObjectInWater"; }
    void describe(engine::Fields& f) override;

    /// Bottle mode: the bottle is in the water, and a splash that follows within half a second
    /// is the same fall; a reset ends it.
    bool collided = false;
    GateSensor* gateSensorRef = nullptr;
    /// Where a bottle that costs an attempt goes in: a burst of spray and its sound
    /// (scene-set; either may be missing).
    engine::ParticleSystem* splash = nullptr;
    engine::AudioClipPtr splashSound;

    /// Bottle mode: a collider hits the water's solid surface.
    void onCollisionEnter(const engine::Collision& collision) override;
    engine::Sequence resetCollided();
    /// The set was put back for a new throw: that throw's fall counts, however soon it comes.
    void clearFall();

private:
    void splashAt(const engine::Vec3& where);
    engine::Sequence endSplash();

    engine::WaitSeconds collidedTimer_{0.5};
    engine::WaitSeconds splashLength_{0.2};
};

}  // namespace tumbleseat
