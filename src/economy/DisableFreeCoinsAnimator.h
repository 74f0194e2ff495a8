#pragma once
#include "platform/animation/AnimatorStateHook.h"

namespace tumbleseat {

/// On the free-coins widget's collecting state: when it is left, the widget's animation stops
/// and a new countdown starts (and is saved).
class DisableFreeCoinsAnimator : public engine::AnimatorStateHook {
public:
    void onStateExit(engine::Animator& animator, const std::string& state) override;
};

}  // namespace tumbleseat
