/*
 * Sets the world clock to kBegun, 0.99, whenever the animator enters the state this hook sits on.
 */
#include "play/bounce/RestoreTime.h"

#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "play/bounce/BounceSlowMotion.h"

namespace tumbleseat {

void RestoreTime::onStateEnter(engine::Animator& animator, const std::string&) {
    animator.world().clock().setTimeScale(BounceSlowMotion::kBegun);
}

}  // namespace tumbleseat
