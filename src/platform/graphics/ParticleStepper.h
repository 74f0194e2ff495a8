#pragma once
#include "platform/core/EngineSystem.h"

namespace engine {

/// Advances every active particle system once per frame, by the frame's game time.
class ParticleStepper : public EngineSystem {
public:
    void onAnimate(World& world) override;
};

}  // namespace engine
