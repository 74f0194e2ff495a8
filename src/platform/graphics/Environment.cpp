/*
 * Makes the sky material and, on request, copies its tint into the ambient light, counting each
 * copy.
 */
#include "platform/graphics/Environment.h"

namespace engine {

Environment::Environment() : sky_(makeMaterial("Sky", Color(1))) {
    sky_->setColor("_SkyTint", Color(0.5f, 0.5f, 0.5f, 1.0f));
}

void Environment::updateEnvironmentLighting() {
    ambientTint_ = sky_->getColor("_SkyTint");
    ++version_;
}

}  // namespace engine
