#pragma once
#include "game/ModeRules.h"

namespace tumbleseat {

class GateSensor;
class InputControl;
class main;

/// The bottle mode's press and release: the finger down swings the bottle on its pivot, the
/// lift lets it fly, with a push that matches the button platform's distance.
class BottleMode : public ModeRules {
public:
    BottleMode(InputControl& input, GateSensor& gate, main& controller)
        : input_(input), gate_(gate), main_(controller) {}

    /// The bottle's set in place of the chairs, and the camera on to the bottle's viewpoint.
    void enter(int from) override;
    void leave(int to) override;
    /// In, `other` tells where the camera comes from: -1, 0 or 1 below the viewpoint (stack or
    /// kick), 2 beyond it (stairs or bounce), anything else no move. Out, `other` is the mode
    /// the switch goes to; toward stack the camera goes with it.
    engine::Sequence slide(bool in, int other) override;
    void press() override;
    void release() override;
    /// After extra attempts: the next attempt from the start.
    void retry() override;
    void restart() override;
    /// The catapult button.
    engine::GameObject* landingTarget() const override;

private:
    InputControl& input_;
    GateSensor& gate_;
    main& main_;
};

}  // namespace tumbleseat
