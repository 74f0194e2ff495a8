#include "platform/graphics/ParticleStepper.h"

#include "platform/core/World.h"
#include "platform/graphics/ParticleSystem.h"

namespace engine {

void ParticleStepper::onAnimate(World& world) {
    const float dt = world.clock().frameDelta();
    // Each system draws from its own random sequence, so the order they run in is free.
    snapshot_ = world.activeSet<ParticleSystem>().items();
    for (ParticleSystem* ps : snapshot_)
        if (!ps->pendingDestroy() && ps->object().activeInHierarchy()) ps->simulate(dt);
}

}  // namespace engine
