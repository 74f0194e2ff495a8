#include "platform/graphics/ParticleStepper.h"

#include "platform/core/World.h"
#include "platform/graphics/ParticleSystem.h"

namespace engine {

void ParticleStepper::onAnimate(World& world) {
    const float dt = world.clock().frameDelta();
    for (auto& root : world.roots())
        root->visit([&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            for (auto* ps : o.getComponents<ParticleSystem>()) ps->simulate(dt);
        });
}

}  // namespace engine
