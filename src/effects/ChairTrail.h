#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class ParticleSystem;
}

namespace tumbleseat {

/// Tilts the particles of a chair's trail with the chair (the trail itself is the chair's
/// particle system), so a chair that spun past the vertical still trails with its own tilt.
class ChairTrail : public engine::BehaviourOf<ChairTrail> {
public:
    const char* typeName() const override { return "ChairTrail"; }
    /// The particle system beside it, taken at start.
    engine::ParticleSystem* chairParticle = nullptr;
    void start() override;
    void update() override;
};

}  // namespace tumbleseat
