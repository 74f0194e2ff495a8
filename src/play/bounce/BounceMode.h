#pragma once
#include "game/ModeRules.h"

namespace tumbleseat {

class InputControl;
class main;

/// The bounce mode's rules.
class BounceMode : public ModeRules {
public:
    BounceMode(InputControl& input, main& controller) : input_(input), main_(controller) {}

    void press() override;
    void release() override;
    void retry() override;
    void restart() override;
    void cancelHold() override;
    engine::GameObject* thrownObject() const override;

private:
    InputControl& input_;
    main& main_;
};

}  // namespace tumbleseat
