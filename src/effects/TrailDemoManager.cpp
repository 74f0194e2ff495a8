/*
 * Finds the particle system on its own object once, then has `tiltTrail` set its tilt at every
 * update.
 */
#include "effects/TrailDemoManager.h"

#include "effects/TrailTilt.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/ParticleSystem.h"

namespace tumbleseat {

void TrailDemoManager::start() { chairParticle = object().getComponent<engine::ParticleSystem>(); }

void TrailDemoManager::update() { tiltTrail(object(), chairParticle); }

}  // namespace tumbleseat
