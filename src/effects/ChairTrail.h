#pragma once
#include "platform/core/Behaviour.h"

namespace tumbleseat {

/// Tilts the particles of a chair's trail with the chair (the trail itself is the chair's
/// particle system).
class ChairTrail : public engine::BehaviourOf<ChairTrail> {
public:
    const char* typeName() const override { return "ChairTrail"; }
};

}  // namespace tumbleseat
