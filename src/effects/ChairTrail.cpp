/*
 * Looks up the object's particle system at start and has tiltTrail adjust it on every update.
 */
#include "effects/ChairTrail.h"

#include "effects/TrailTilt.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/ParticleSystem.h"

namespace tumbleseat {

void ChairTrail::start() { chairParticle = object().getComponent<engine::ParticleSystem>(); }

void ChairTrail::update() { tiltTrail(object(), chairParticle); }

}  // namespace tumbleseat
