#pragma once
#include "platform/animation/AnimatorStateHook.h"

namespace tumbleseat {

/// On the boss's state after its kick: when it is left, the boss goes back to its place and,
/// unless a sensor has claimed the chair's flight, aiming reopens.
class ResetBoss : public engine::AnimatorStateHook {
public:
    void onStateExit(engine::Animator& animator, const std::string& state) override;
};

/// On the boss's sprint: when it begins, the sprint is halted shortly after and the boss's
/// magnitude is chosen.
class PauseSprint : public engine::AnimatorStateHook {
public:
    void onStateEnter(engine::Animator& animator, const std::string& state) override;
};

}  // namespace tumbleseat
