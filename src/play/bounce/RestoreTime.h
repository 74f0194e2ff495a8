#pragma once
#include "platform/animation/AnimatorStateHook.h"

namespace tumbleseat {

/// On a state of the camera rig's animation: entering it lifts slow motion to a time scale
/// just under 1, which keeps the slow-motion trigger shut and still tells the bounce
/// judgement that there is a slow motion to end.
class RestoreTime : public engine::AnimatorStateHook {
public:
    void onStateEnter(engine::Animator& animator, const std::string& state) override;
};

}  // namespace tumbleseat
