#pragma once
#include "game/ModeRules.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

namespace tumbleseat {

class InputControl;
class main;

/// The bounce mode: the thrown chair is pushed down onto bouncing surfaces and must end
/// upright on the target. From three seconds after the release it is looked at once a second:
/// too low is a miss, upright at the target's height a point, and still up at the fifth look a
/// point whatever its pose. The judgement also ends a slow motion the throw started.
class BounceMode : public ModeRules {
public:
    /// Below this the chair has fallen.
    static constexpr float kFallenBelow = 1.3f;
    /// An upright chair below this stands on the target.
    static constexpr float kStandingBelow = 1.35f;

    BounceMode(InputControl& input, main& controller) : input_(input), main_(controller) {}

    /// The bounce group rises with the camera.
    void enter(int from) override;
    /// The bounce group sinks, toward stack with the camera, else out of sight.
    void leave(int to) override;
    engine::Sequence slide(bool in, int other) override;
    void press() override;
    void release() override;
    /// The chair back at the launch pose, still, on the pivot.
    void retry() override;
    void restart() override;
    void cancelHold() override;
    engine::GameObject* thrownObject() const override;
    engine::GameObject* landingTarget() const override;
    ThrowOutlook throwOutlook() const override;

    /// The push down and forward right after the release, for ten physics steps.
    engine::Sequence pushDownChair();
    /// The looks at the chair from three to at most seven seconds after the release.
    engine::Sequence manageBounceMode();

    /// A look at the chair `secondsPassed` seconds after the release: whether it has fallen,
    /// landed, or neither yet.
    enum class Look { Fallen, Landed, Undecided };
    static Look judge(float height, float eulerX, int secondsPassed);
    /// The chair's angle about x as the rules read it (degrees, [0, 90] or [270, 360)).
    static float uprightAngle(const engine::Quat& chairRotation);

private:
    void runGameOver();
    /// The bounce group up, the camera to the bounce viewpoint, the camera animation on.
    engine::Sequence slideIn();
    /// The bounce group down with the camera to the stack's viewpoint.
    engine::Sequence slideOutTowardStack();
    /// The bounce group down out of sight; the camera is the next mode's to move.
    engine::Sequence slideAway();

    InputControl& input_;
    main& main_;
    engine::WaitSeconds firstLookDelay_{2.0};
    engine::WaitSeconds lookDelay_{1.0};
    engine::WaitPhysicsStep physicsStep_;
};

}  // namespace tumbleseat
