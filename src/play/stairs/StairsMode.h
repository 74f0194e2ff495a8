#pragma once
#include "game/ModeRules.h"
#include "platform/core/Sequence.h"

namespace tumbleseat {

class InputControl;
class main;

/// The stairs mode: the chair must come to rest on the next stair. Three seconds after the
/// release it is frozen and judged by height alone; a landing builds the next stair one step
/// up and further out, and everything glides one step along.
class StairsMode : public ModeRules {
public:
    /// A chair counts as landed when its origin stands more than this above the stair's.
    static constexpr float kLandedHeight = 0.83f;
    /// One step of the staircase: up and further along -z.
    static constexpr float kStepUp = 0.2f;
    static constexpr float kStepAlong = 1.3f;
    /// The glide after a landing ends once the new stair, the camera and the chair are each
    /// this close to their places.
    static constexpr float kGlideSettled = 0.001f;

    StairsMode(InputControl& input, main& controller) : input_(input), main_(controller) {}

    /// The first stair slides in from the back with the camera.
    void enter(int from) override;
    /// The first stair slides back, toward stack with the camera, else out of sight.
    void leave(int to) override;
    engine::Sequence slide(bool in, int other) override;
    void press() override;
    void release() override;
    /// The chair back at the launch point of the stair it must land on.
    void retry() override;
    void restart() override;
    void cancelHold() override;
    engine::GameObject* thrownObject() const override;
    engine::GameObject* landingTarget() const override;
    ThrowOutlook throwOutlook() const override;

    /// Waits out the throw, judges it, and after a landing builds the next stair and glides
    /// the chair, the stair and the camera one step along.
    engine::Sequence manageStairsMode();

private:
    void runGameOver();
    /// The first stair in from the back, the camera up to the stairs' viewpoint.
    engine::Sequence slideIn();
    /// The first stair back with the camera to the stack's viewpoint.
    engine::Sequence slideOutTowardStack();
    /// The first stair back out of sight; the camera is the next mode's to move.
    engine::Sequence slideAway();

    InputControl& input_;
    main& main_;
    engine::WaitSeconds judgeDelay_{3.0};
    engine::WaitPhysicsStep physicsStep_;
};

}  // namespace tumbleseat
