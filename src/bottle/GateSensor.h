#pragma once
#include "platform/core/Behaviour.h"

namespace tumbleseat {

/// The bottle mode's controller.
class GateSensor : public engine::BehaviourOf<GateSensor> {
public:
    const char* typeName() const override { return "GateSensor"; }
    /// Puts the bottle mode back to its start; `full` also resets the targets.
    void resetMode(bool full);
};

}  // namespace tumbleseat
