#pragma once
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimatorController.h"

namespace engine {

/// Describes a state machine in scene code and makes the shared, immutable controller:
///
///     AnimatorControllerBuilder b;
///     b.state("Idle", idleClip).state("Jump", jumpClip).speed(2).hook(landHook);
///     b.transition("Idle", "Jump").onTrigger("jump");
///     b.transition("Jump", "Idle").afterEnd();
///     b.transitionFromAny("Idle").onTrigger("reset");
///     AnimatorControllerRef controller = b.build();
///
/// The first state declared is the entry state unless `entry` names another. Parameters used
/// by conditions are declared by that use; `trigger` and `boolean` declare them up front (a
/// bool that starts true, a parameter no transition reads yet). Names are resolved by
/// `build`, which reports what it cannot resolve and leaves it out.
class AnimatorControllerBuilder {
public:
    class StateSetup {
    public:
        /// Playback multiplier of this state (>= 0).
        StateSetup& speed(float multiplier);
        /// Runs when this state is entered or left; shared by every animator of the controller.
        StateSetup& hook(std::shared_ptr<AnimatorStateHook> hook);
        /// Declares the next state (same arguments as the builder's `state`).
        template <class... Args>
        StateSetup& state(Args&&... args) {
            return owner_->state(std::forward<Args>(args)...);
        }

    private:
        friend class AnimatorControllerBuilder;
        AnimatorControllerBuilder* owner_ = nullptr;
        AnimatorState state_;
    };

    class TransitionSetup {
    public:
        /// Needs the trigger set; taking the transition clears it.
        TransitionSetup& onTrigger(std::string parameter);
        /// Needs the bool parameter to equal `value`.
        TransitionSetup& whenBool(std::string parameter, bool value);
        /// Waits for the end of the state (see `AnimatorTransition::afterEnd`).
        TransitionSetup& afterEnd();

    private:
        friend class AnimatorControllerBuilder;
        std::string from_;  // empty with fromAny_
        bool fromAny_ = false;
        std::string to_;
        struct Condition {
            std::string parameter;
            ParameterKind kind;
            bool value;
        };
        std::vector<Condition> conditions_;
        bool afterEnd_ = false;
    };

    AnimatorControllerBuilder() = default;
    // The setups it hands out point back at it.
    AnimatorControllerBuilder(const AnimatorControllerBuilder&) = delete;
    AnimatorControllerBuilder& operator=(const AnimatorControllerBuilder&) = delete;

    StateSetup& state(std::string name);
    StateSetup& state(std::string name, AnimationClip clip);
    StateSetup& state(std::string name, AnimationClipRef clip);
    AnimatorControllerBuilder& entry(std::string state);
    AnimatorControllerBuilder& trigger(std::string name);
    AnimatorControllerBuilder& boolean(std::string name, bool initial = false);

    TransitionSetup& transition(std::string from, std::string to);
    TransitionSetup& transitionFromAny(std::string to);

    /// A controller from everything declared so far; the builder can go on and build again.
    AnimatorControllerRef build() const;

private:
    // Deques keep the setups returned by reference valid while more are added.
    std::deque<StateSetup> states_;
    std::deque<TransitionSetup> transitions_;
    std::vector<AnimatorParameter> parameters_;
    std::string entry_;
};

}  // namespace engine
