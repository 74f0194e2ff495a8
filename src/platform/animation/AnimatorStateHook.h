#pragma once
#include <string>

namespace engine {

class Animator;

/// Game code run when an animator enters or leaves a state. One hook object is attached to a
/// state of a controller and shared by every animator playing that controller, so it keeps no
/// per-animator data: whatever it needs it reads from the animator it is handed.
///
/// Hooks run inside the animation step (or inside `Animator::play`). They may set parameters,
/// call `play`, enable or disable the animator, or (de)activate objects; a state change asked
/// for while hooks run takes effect once they return.
class AnimatorStateHook {
public:
    virtual ~AnimatorStateHook() = default;
    /// The state has just become the current one (its time is 0).
    virtual void onStateEnter(Animator& /*animator*/, const std::string& /*state*/) {}
    /// The state is about to stop being the current one (it is still current during the call).
    virtual void onStateExit(Animator& /*animator*/, const std::string& /*state*/) {}
};

}  // namespace engine
