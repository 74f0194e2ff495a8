/*
 * Leaving the animation state switches its animator off, then restarts the countdown reached
 * through main; without a main or a timer only the switch-off happens.
 */
#include "economy/DisableFreeCoinsAnimator.h"

#include "economy/FreeCoinsTimer.h"
#include "game/Main.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace tumbleseat {

void DisableFreeCoinsAnimator::onStateExit(engine::Animator& animator, const std::string&) {
    animator.setEnabled(false);
    main* m = main::find(animator.world());
    if (m && m->coinsTimerRef) m->coinsTimerRef->restartFreeCoinsTimer();
}

}  // namespace tumbleseat
