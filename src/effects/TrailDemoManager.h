#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class ParticleSystem;
}

namespace tumbleseat {

/// A trail of its own in the scene that shows what sharing gives: its particles tilt with
/// its object as a chair's do.
class TrailDemoManager : public engine::BehaviourOf<TrailDemoManager> {
public:
    const char* typeName() const override { return "TrailDemoManager"; }
    engine::ParticleSystem* chairParticle = nullptr;
    void start() override;
    void update() override;
};

}  // namespace tumbleseat
