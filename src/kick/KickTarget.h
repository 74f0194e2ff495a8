#pragma once
#include "platform/core/Behaviour.h"

namespace tumbleseat {

class KickModeManager;

/// The bullseye on the platform the chair is to reach, with a pin bobbing over it: shown while
/// the player aims and kicks, until the chair has landed and the coin over it marks where the
/// boss is to land.
class KickTarget : public engine::BehaviourOf<KickTarget> {
public:
    const char* typeName() const override { return "KickTarget"; }

    KickModeManager* kick = nullptr;
    /// The marker's parts: the bullseye and the pin (children of this object).
    engine::GameObject* bullseye = nullptr;
    engine::GameObject* pin = nullptr;
    /// Height of a platform's top above its origin (m).
    float platformTop = 0.1f;

    /// Whether the marker stands over the next platform now.
    bool shown() const;

    void update() override;

private:
    float time_ = 0;
};

}  // namespace tumbleseat
