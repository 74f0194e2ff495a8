#pragma once
#include "game/ModeRules.h"

namespace tumbleseat {

class GateSensor;
class InputControl;

/// The bottle mode's place in the controller's mode table.
class BottleMode : public ModeRules {
public:
    BottleMode(InputControl& input, GateSensor& gate) : input_(input), gate_(gate) {}

    void press() override;
    void release() override;
    void retry() override;
    void restart() override;

private:
    InputControl& input_;
    GateSensor& gate_;
};

}  // namespace tumbleseat
