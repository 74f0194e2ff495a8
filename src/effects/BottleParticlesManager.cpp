/*
 * Fetches the object's own particle system once at start, then hands both to tiltTrail on every
 * update.
 */
#include "effects/BottleParticlesManager.h"

#include "effects/TrailTilt.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/ParticleSystem.h"

namespace tumbleseat {

void BottleParticlesManager::start() {
    bottleParticles_ = object().getComponent<engine::ParticleSystem>();
}

void BottleParticlesManager::update() { tiltTrail(object(), bottleParticles_); }

}  // namespace tumbleseat
