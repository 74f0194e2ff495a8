/*
 * Passes two events of the boss's animator on to the KickModeManager of the animator's world. When
 * no manager is found there, both hooks do nothing.
 */
#include "kick/KickHooks.h"

#include "kick/KickModeManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace tumbleseat {

void ResetBoss::onStateExit(engine::Animator& animator, const std::string&) {
    if (KickModeManager* kick = KickModeManager::find(animator.world())) kick->resetBossHelper();
}

void PauseSprint::onStateEnter(engine::Animator& animator, const std::string&) {
    if (KickModeManager* kick = KickModeManager::find(animator.world())) kick->callPauseSprint();
}

}  // namespace tumbleseat
