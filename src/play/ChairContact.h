#pragma once
#include "platform/core/Behaviour.h"

namespace tumbleseat {

class InputControl;

/// On a stack chair's contact trigger: tells the chair input when the trigger meets the sensor
/// of the chair below.
class ChairContact : public engine::BehaviourOf<ChairContact> {
public:
    const char* typeName() const override { return "ChairContact"; }
    void onTriggerEnter(engine::Collider& other) override;

    InputControl* inputControlRef = nullptr;
};

}  // namespace tumbleseat
