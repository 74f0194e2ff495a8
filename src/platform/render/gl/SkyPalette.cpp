#include "gl/SkyPalette.h"

namespace engine {

SkyPalette skyPaletteFor(const glm::vec4& tint) {
    const glm::vec3 baseZenith(0.42f, 0.66f, 0.92f);
    const glm::vec3 baseHorizon(0.84f, 0.91f, 0.96f);
    const glm::vec3 baseBelow(0.74f, 0.84f, 0.90f);
    // Grey 0.5 is neutral: the factor is 1 there.
    const glm::vec3 factor = glm::clamp(glm::vec3(tint) * 2.0f, glm::vec3(0.0f), glm::vec3(2.0f));
    SkyPalette p;
    p.zenith = glm::clamp(baseZenith * glm::mix(glm::vec3(1.0f), factor, 0.85f), 0.0f, 1.0f);
    p.horizon = glm::clamp(baseHorizon * glm::mix(glm::vec3(1.0f), factor, 0.3f), 0.0f, 1.0f);
    p.below = glm::clamp(baseBelow * glm::mix(glm::vec3(1.0f), factor, 0.3f), 0.0f, 1.0f);
    // Cool fill from above, a dimmer bounce from below.
    p.ambientSky = glm::mix(p.zenith, p.horizon, 0.4f) * 0.55f;
    p.ambientGround = p.below * 0.32f;
    return p;
}

}  // namespace engine
