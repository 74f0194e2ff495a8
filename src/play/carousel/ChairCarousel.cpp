/*
 * Moves the menu's row of chairs and opens the next box. press, drag and release follow one
 * gesture, while release and unlockNow both end up starting moveUnlockableChairs, which heads for
 * whatever input_.xTarget holds. The state that outlasts a gesture sits in InputControl and main,
 * so a move that is stopped can be taken up by the next one.
 */
#include "play/carousel/ChairCarousel.h"

#include <algorithm>
#include <cmath>

#include "game/Main.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "play/InputControl.h"

namespace tumbleseat {

float ChairCarousel::snapTarget(float x, float lastDragStep) {
    const float draft = (lastDragStep > 1.0f || lastDragStep < -1.0f) ? x + lastDragStep : x;
    // fmod keeps the sign of the draft: a remainder past half a slot away from 0 snaps away.
    const float r = std::fmod(draft, kSlotSpacing);
    const float slots = draft / kSlotSpacing;
    // From -4 the remainder is -1, so ceil gives slot 1 at -3; from -5 it is -2, so floor gives
    // slot 2 at -6.
    const float target =
        (r < -kSlotSpacing / 2 ? std::floor(slots) : std::ceil(slots)) * kSlotSpacing;
    return std::clamp(target, kMinX, kMaxX);
}

ChairCarousel::DragStep ChairCarousel::dragStep(float x, engine::Vec2 movementYUp) {
    const float length = glm::length(movementYUp);
    // A movement of (3, -4) gives step -5 and a target 0.5 lower; the sideways part adds to the
    // length but never picks the direction.
    if (movementYUp.y < 0) {
        const float step = -length;
        return {step, std::max(x + step * 0.1f, kMinX)};
    }
    return {length, std::min(x + length * 0.1f, kMaxX)};
}

float ChairCarousel::x() const {
    return input_.unlockableChairs ? input_.unlockableChairs->position().x : 0.0f;
}

void ChairCarousel::setX(float x) {
    if (!input_.unlockableChairs) return;
    engine::Vec3 p = input_.unlockableChairs->position();
    p.x = x;
    input_.unlockableChairs->setPosition(p);
}

engine::Animator* ChairCarousel::slotAnimator(int slot) const {
    if (!input_.unlockableChairs || slot < 0 ||
        std::size_t(slot) >= input_.unlockableChairs->childCount())
        return nullptr;
    return input_.unlockableChairs->child(std::size_t(slot))->getComponent<engine::Animator>();
}

void ChairCarousel::press() {
    input_.chairBoxTap = true;
    // Cleared so that a press without a drag snaps from where the row stands, not with an earlier
    // fling.
    input_.unlockableChairsDrag = 0;
    input_.stopSequence("moveUnlockableChairs");
}

void ChairCarousel::drag(engine::Vec2 deltaYDown) {
    if (!input_.chairBoxTap) return;
    const DragStep d = dragStep(x(), {deltaYDown.x, -deltaYDown.y});
    input_.unlockableChairsDrag = d.step;
    const float t = std::clamp(input_.world().clock().frameDelta() * 15.0f, 0.0f, 1.0f);
    setX(x() + (d.target - x()) * t);
}

void ChairCarousel::release() {
    input_.chairBoxTap = false;
    // The marker 1 lies outside the row's range of -90 to 0, so it can't be mistaken for a real
    // target.
    input_.xTarget = kSnapMarker;
    input_.startSequence("moveUnlockableChairs");
}

engine::Sequence ChairCarousel::move() {
    if (input_.xTarget == kSnapMarker)
        input_.xTarget = snapTarget(x(), input_.unlockableChairsDrag);
    const float target = input_.xTarget;
    const bool rising = x() < target;
    // Aimed just beyond the target, so the ease crosses it instead of creeping up forever.
    const float helper = rising ? target + 0.01f : target - 0.01f;
    while (rising ? x() < target : x() > target) {
        co_await frameTimer_;
        const float t = std::clamp(2.0f * input_.world().clock().frameDelta(), 0.0f, 1.0f);
        setX(x() + (helper - x()) * t);
    }
    main* m = input_.mainRef;
    if (!m || m->lastUnlockedChair < 1) co_return;
    engine::Animator* opening = slotAnimator(m->lastUnlockedChair);
    // An enabled animator marks an unfinished opening. If a press stops this sequence first, the
    // next release runs it again and finishes the unlock here.
    if (!opening || !opening->enabled()) co_return;
    // An opening under way: the unlock ends once the box is gone.
    while (!opening->isInState("chair_box_hidden")) co_await halfSecondTimer_;
    opening->setEnabled(false);
    m->checkUnlockableChair();
    input_.touchAllowed = true;
    if (setKickTouch) setKickTouch(true);
}

void ChairCarousel::unlockNow() {
    input_.touchAllowed = false;
    if (setKickTouch) setKickTouch(false);
    main* m = input_.mainRef;
    if (!m) return;
    m->lastUnlockedChair += 1;
    input_.chairModel = m->lastUnlockedChair;
    // Chair 4 is centred at -12. Set before the sequence starts, so move goes there instead of
    // snapping.
    input_.xTarget = -kSlotSpacing * float(m->lastUnlockedChair);
    if (dropKickChair) dropKickChair();
    if (engine::Animator* a = slotAnimator(m->lastUnlockedChair)) {
        a->setEnabled(true);
        a->setTrigger("open");
    }
    input_.startSequence("moveUnlockableChairs");
    m->playSound(4);
}

}  // namespace tumbleseat
