#pragma once
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

class ParticleSystem;

/// Advances every particle system on an active object once per frame, by the frame's game
/// time. It finds them in the world's active set, not by walking the scene.
class ParticleStepper : public EngineSystem {
public:
    void onAnimate(World& world) override;

private:
    std::vector<ParticleSystem*> snapshot_;  // reused: a system may come or go as others run
};

}  // namespace engine
