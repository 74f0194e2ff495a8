#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipWriter.h"
#include "platform/core/Component.h"

namespace engine {

/// Plays an animation state machine on its object: holds the current state, its time and the
/// parameter values, and is stepped once per frame by `AnimationSystem`.
///
/// A step: (first step after activation: run the entry state's enter hooks) → take at most one
/// transition, clearing the triggers it tested, running the old state's exit hooks then the new
/// state's enter hooks → advance the state's time by the frame's game time × `speed()` × the
/// state's speed → sample the state's clip and write its tracks.
///
/// Deactivating the object throws the run away (no exit hooks): on reactivation the machine
/// starts again from the entry state with every parameter back at its initial value. Speed and
/// the enabled flag are kept. A copy (template instance) shares the controller and starts
/// fresh.
class Animator;

/// Told of every trigger set and every state entered, when the world provides one (the
/// automation's event log: `world.provide<AnimatorObserver>(&observer)`).
class AnimatorObserver {
public:
    virtual ~AnimatorObserver() = default;
    virtual void triggerSet(const Animator& animator, std::string_view trigger) = 0;
    virtual void stateEntered(const Animator& animator, std::string_view state) = 0;
};

class Animator : public ComponentOf<Animator> {
public:
    /// A null controller makes an animator that does nothing (with a message).
    explicit Animator(AnimatorControllerRef controller);
    Animator(const Animator& other);

    const char* typeName() const override { return "Animator"; }
    /// "state" (current state name), "enabled", "speed".
    void describe(Fields& fields) override;

    const AnimatorControllerRef& controller() const { return controller_; }

    // --- parameters (an unknown name or a name of the other kind: message, no change)
    /// Stays set until a transition that tests it is taken, or `resetTrigger`.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    // --- playback
    /// Multiplier of game time (>= 0; 0 freezes the clip but transitions are still tested).
    float speed() const { return speed_; }
    void setSpeed(float speed);
    /// Switches to the state now and plays it from its start, running exit and enter hooks.
    /// An unknown state, or an inactive object: message, no change.
    void play(std::string_view state);
    /// Empty when the controller has no states.
    const std::string& currentStateName() const;
    bool isInState(std::string_view state) const;
    /// Time in the current state over its clip's length: 1 is the end of a one-shot clip, and
    /// the integer part counts completed loops of a looping one. A state without a clip counts
    /// as one second long; a pose clip (length 0) reads 1 at once.
    double normalizedTime() const;

    /// A disabled animator holds still: no time, no transitions, no writes.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

protected:
    void onActiveChanged(bool activeInHierarchy) override;
    void onDestroyed() override;

private:
    friend class AnimationSystem;

    /// One frame of `frameSeconds` of game time.
    void step(float frameSeconds);
    void restart();
    void switchTo(int state);
    void runHooks(int state, bool enter);
    const AnimatorTransition* pickTransition() const;
    bool holds(const AnimatorTransition& t) const;
    bool endReached() const;
    void advance(double seconds);
    int parameter(std::string_view name, ParameterKind kind, const char* action) const;
    const AnimatorState* current() const;

    AnimatorControllerRef controller_;
    std::vector<char> values_;  // per parameter: trigger set / bool value
    int state_ = -1;
    double time_ = 0;         // seconds in the state, already scaled by speed
    bool loopEnded_ = false;  // the last advance crossed the end of a loop
    bool entered_ = false;    // the current state's enter hooks have run
    bool enabled_ = true;
    float speed_ = 1;
    int pendingState_ = -1;  // a switch asked for while hooks run
    bool inHooks_ = false;
    std::uint64_t run_ = 0;  // counts restarts, so a step notices one made by game code
    ClipWriter writer_;
};

}  // namespace engine
