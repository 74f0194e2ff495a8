#pragma once
#include "effects/LandingCues.h"
#include "game/ModeRules.h"
#include "platform/core/Sequence.h"

namespace tumbleseat {

class InputControl;
class main;

/// The stack mode: every chair must land on the one thrown before. A landing is the flying
/// chair's contact trigger meeting the sensor of the chair below; the judgement comes when the
/// throw's time limit is over.
class StackMode : public ModeRules {
public:
    StackMode(InputControl& input, main& controller) : input_(input), main_(controller) {}

    /// The bottom chair of the stack shows; the camera comes back with the mode left.
    void enter(int from) override;
    void leave(int /*to*/) override {}
    void press() override;
    void release() override;
    /// The chair back on the pivot for another try at the same chair below.
    void retry() override;
    void restart() override;
    void cancelHold() override;
    engine::GameObject* thrownObject() const override;
    engine::GameObject* landingTarget() const override;
    ThrowOutlook throwOutlook() const override;

    /// The sequence that waits out the throw, then judges it: the next chair after a landing,
    /// else an attempt less.
    engine::Sequence createChair();
    /// The flying chair touched the sensor of the chair below: a point, and the chair is
    /// frozen on the stack. Only a throw still waiting for its judgement can land: a chair
    /// that reaches the sensor later (rolling on after a miss that ended the run) is not
    /// taken into the stack, which the restart destroys.
    void setChairContact();

    /// The release impulse (N*s, upward) for a score.
    static float stackImpulse(float upForce, int score);
    /// Angular drag added per landing at a score.
    static float angularDragStep(int score);

    /// What a landing shows (scene-set): the chair's squash, the "+1", the camera's punch.
    LandingCues landingCues;

private:
    void resetStack();

    InputControl& input_;
    main& main_;
    /// From the release to the end of the throw's time limit.
    bool awaitingJudgement_ = false;
};

}  // namespace tumbleseat
