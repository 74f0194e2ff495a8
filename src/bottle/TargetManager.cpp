/*
 * Ends a bottle throw that reaches the target: the trigger freezes the chair's body, starts the
 * chair and conveyor animations, tips the catapult and reports the score to main. start has to run
 * first for the chair to dab, since the animator is looked up there.
 */
#include "bottle/TargetManager.h"

#include "bottle/BottleButtonControl.h"
#include "game/Main.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/RigidBody.h"

namespace tumbleseat {

void TargetManager::start() {
    if (dabbingChairRigidbody)
        dabbingAnimator = dabbingChairRigidbody->object().getComponent<engine::Animator>();
}

void TargetManager::onTriggerEnter(engine::Collider& other) {
    // Only the chair in flight: a chair at rest (kinematic) has scored already or never left.
    if (other.object().name() != "Seat" || !dabbingChairRigidbody ||
        dabbingChairRigidbody->isKinematic())
        return;
    // Going kinematic also closes the guard above, so a second Seat contact cannot score the same
    // throw twice.
    dabbingChairRigidbody->setKinematic(true);
    if (dabbingAnimator) {
        dabbingAnimator->setEnabled(true);
        dabbingAnimator->play("dabbing_chair");
    }
    if (conveyorAnimator) {
        conveyorAnimator->setEnabled(true);
        conveyorAnimator->play("conveyor");
    }
    if (catapult) tipAboutLocalX(*catapult, -BottleButtonControl::kCatapultTip);
    if (mainRef) {
        mainRef->incrementCurrentScore();
        mainRef->resetAttemptsLeft();
    }
}

}  // namespace tumbleseat
