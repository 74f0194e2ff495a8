/*
 * Recovers a full-turn pitch from an Euler x that folds back at the vertical, using forward z to
 * tell the halves apart.
 */
#include "effects/TrailTilt.h"

#include "platform/core/GameObject.h"
#include "platform/graphics/ParticleSystem.h"

namespace tumbleseat {

std::optional<float> trailPitchDegrees(float forwardZ, float eulerX) {
    if (forwardZ >= 0.0f) return eulerX;
    // Pointing back, a reading of 60 means 120, and 300 means 240.
    if (eulerX < 90.0f) return 180.0f - eulerX;
    if (eulerX > 270.0f) return 540.0f - eulerX;
    return std::nullopt;
}

void tiltTrail(const engine::GameObject& emitter, engine::ParticleSystem* particles) {
    if (!particles) return;
    const std::optional<float> pitch =
        trailPitchDegrees(emitter.forward().z, emitter.localEulerAngles().x);
    if (pitch) particles->startRotation.x = *pitch * 0.017453292f;
}

}  // namespace tumbleseat
