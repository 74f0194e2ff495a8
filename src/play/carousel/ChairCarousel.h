#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

namespace engine {
class Animator;
}  // namespace engine

namespace tumbleseat {

class InputControl;

/// The menu's row of chairs: dragged to look along it, snapped to the nearest chair when let
/// go, and the place where the next chair is bought and its box opened. Slot i is centred when
/// the carousel's x is -3 i; the carousel never leaves [-90, 0] and moves along x only.
///
/// The rules live here; `InputControl` keeps the members the scene and the scripts know
/// (`moveUnlockableChairs`, `unlockChairNow`, the carousel's fields) as entry points.
class ChairCarousel {
public:
    static constexpr float kSlotSpacing = 3.0f;
    static constexpr float kMinX = -90.0f;
    static constexpr float kMaxX = 0.0f;
    /// The marker `xTarget` holds when the next move is a snap to the nearest slot.
    static constexpr float kSnapMarker = 1.0f;

    /// Where a snap after a drag comes to rest: the last drag step carries the carousel on
    /// (a fling) when it is larger than 1 either way; then the nearest slot, a remainder of
    /// exactly half a slot going toward 0; kept within the ends.
    static float snapTarget(float x, float lastDragStep);

    /// A drag step: the direction from the movement's vertical component (upward, y up, moves
    /// toward 0), the amount from its length. Gives the signed step and the point the carousel
    /// is pulled toward, kept within the ends.
    struct DragStep {
        float step;
        float target;
    };
    static DragStep dragStep(float x, engine::Vec2 movementYUp);

    /// What the carousel asks of the kick mode, which sits on a floor above (wired by the
    /// scene): its touch switch, and dropping its chair so that it makes the new one.
    std::function<void(bool)> setKickTouch;
    std::function<void()> dropKickChair;

    explicit ChairCarousel(InputControl& input) : input_(input) {}

    /// A press that hit the carousel: a running snap or unlock move stops.
    void press();
    /// A drag of the pointer, in screen units with y down.
    void drag(engine::Vec2 deltaYDown);
    /// The carousel let go: it snaps to a slot.
    void release();
    /// The snap or the move to a new chair, then the end of an opening under way.
    engine::Sequence move();
    /// The box of the next chair was tapped (and paid for).
    void unlockNow();

private:
    void setX(float x);
    float x() const;
    engine::Animator* slotAnimator(int slot) const;

    InputControl& input_;
    engine::WaitEndOfFrame frameTimer_;
    engine::WaitSeconds halfSecondTimer_{0.5};
};

}  // namespace tumbleseat
