#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class ParticleSystem;
}

namespace tumbleseat {

/// Tilts the bottle's particles with the bottle. Disabled until a throw of a player who has
/// shared the game enables it.
class BottleParticlesManager : public engine::BehaviourOf<BottleParticlesManager> {
public:
    BottleParticlesManager() { setEnabled(false); }
    const char* typeName() const override { return "BottleParticlesManager"; }
    void start() override;
    void update() override;

private:
    engine::ParticleSystem* bottleParticles_ = nullptr;
};

}  // namespace tumbleseat
