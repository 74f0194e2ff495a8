#pragma once
#include <cstdint>

#include "platform/graphics/Material.h"

namespace engine {

/// Scene-wide lighting: the sky material (its "_SkyTint" colours the sky) and the ambient
/// light taken from it. The ambient follows the tint only when the game asks for an update.
class Environment {
public:
    Environment();
    const MaterialRef& skyMaterial() const { return sky_; }
    /// Takes the ambient light from the sky's current tint.
    void updateEnvironmentLighting();
    const Color& ambientTint() const { return ambientTint_; }
    /// Direction the sunlight travels, world space (any length).
    Vec3 sunDirection{0.45f, -1.0f, -0.3f};
    std::uint64_t lightingVersion() const { return version_; }

private:
    MaterialRef sky_;
    Color ambientTint_{0.5f, 0.5f, 0.5f, 1.0f};
    std::uint64_t version_ = 0;
};

}  // namespace engine
