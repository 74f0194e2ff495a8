#pragma once

#include <glm/glm.hpp>

namespace engine {

/// Colours of the sky gradient and of the ambient light it gives, RGB 0..1.
struct SkyPalette {
    glm::vec3 zenith;         ///< straight up
    glm::vec3 horizon;        ///< at the horizon; distant geometry fades into it
    glm::vec3 below;          ///< under the horizon
    glm::vec3 ambientSky;     ///< light on surfaces facing up
    glm::vec3 ambientGround;  ///< light on surfaces facing down
};

/// The palette for a "_SkyTint" colour (RGBA 0..1, alpha ignored). Grey 0.5 gives the
/// untinted calm pastel-blue sky; the tint colours the zenith strongly and the horizon
/// gently, so even odd tints keep a light, hazy horizon.
SkyPalette skyPaletteFor(const glm::vec4& tint);

}  // namespace engine
