#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorStateHook.h"

namespace engine {

enum class ParameterKind {
    Trigger,  ///< set by the game, cleared when a transition that tests it is taken
    Bool,     ///< a flag the game sets and clears
};

struct AnimatorParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Trigger;
    /// Value at start and after every restart (always false for triggers).
    bool initial = false;
};

struct AnimatorState {
    std::string name;
    /// May be null: such a state animates nothing and counts as a one-second one-shot.
    AnimationClipRef clip;
    /// Multiplies the animator's speed while this state plays.
    float speed = 1;
    std::vector<std::shared_ptr<AnimatorStateHook>> hooks;
};

/// "Trigger is set" (value true) or "bool == value".
struct AnimatorCondition {
    int parameter = 0;
    bool value = true;
};

struct AnimatorTransition {
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    /// Only once the state has reached its end: normalized time >= 1 for a one-shot clip, the
    /// end of the current loop for a looping one.
    bool afterEnd = false;
};

/// A state machine definition: parameters, states, the entry state and the transitions.
/// Made by `AnimatorControllerBuilder`, immutable afterwards and shared by pointer between all
/// animators that play it (template copies included).
///
/// Transition order: each step the any-state transitions are tested first, then the current
/// state's own, each list in declaration order; the first whose conditions all hold is taken.
class AnimatorController {
public:
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    /// Index into `states()`; 0 unless the builder named another (meaningless when empty).
    int entryState() const { return entry_; }
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return fromAny_; }
    /// Transitions leaving one state (index into `states()`).
    const std::vector<AnimatorTransition>& transitionsFrom(int state) const {
        return fromState_[std::size_t(state)];
    }

    /// -1 when there is no such state or parameter.
    int stateIndex(std::string_view name) const;
    int parameterIndex(std::string_view name) const;

private:
    friend class AnimatorControllerBuilder;
    AnimatorController() = default;

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> fromAny_;
    std::vector<std::vector<AnimatorTransition>> fromState_;
    int entry_ = 0;
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

}  // namespace engine
