#pragma once
#include "game/ModeRules.h"

namespace tumbleseat {

class InputControl;
class KickModeManager;
class main;

/// The kick mode's place in the controller's mode table: its press hands the carousel's chair
/// to the kick mode manager, which reads its own taps from then on.
class KickMode : public ModeRules {
public:
    KickMode(InputControl& input, KickModeManager& manager, main& controller)
        : input_(input), manager_(manager), main_(controller) {}

    /// The kick group and the carousel, the camera at the first island at once.
    void enter(int from) override;
    /// The kick group and the carousel go; toward stack the camera jumps to its viewpoint.
    void leave(int to) override;
    void press() override;
    /// The kick mode reads its own input: a lift of the finger does nothing here.
    void release() override {}
    void retry() override;
    void restart() override;
    /// The index of the chair in play plus one.
    int pointsForSuccess() const override;
    void holdInput(bool held) override;
    /// Lost from the moment a hazard takes the chair or the boss until the retry comes.
    ThrowOutlook throwOutlook() const override;

private:
    InputControl& input_;
    KickModeManager& manager_;
    main& main_;
};

}  // namespace tumbleseat
