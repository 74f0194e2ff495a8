/*
 * Runs one object's state machine: parameters and play requests come in from game code, and step
 * turns them into state changes, elapsed time and written tracks. Once the machine has entered a
 * state, both step and play change it through switchTo, which runs the hooks. Hooks and track
 * writes can call back into the same animator, so run_ lets a call in progress notice a restart,
 * and pendingState_ holds a switch requested meanwhile. An index of -1 means no state, parameter
 * or pending switch.
 */
#include "platform/animation/Animator.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

namespace {

// Frame deltas are floats: thirty frames of 1/60 s must count as reaching 0.5 s.
constexpr double kEndTolerance = 1e-5;
// Hooks that keep switching each other's states would otherwise never return.
constexpr int kMaxSwitchesPerCall = 16;

const char* kindName(ParameterKind k) { return k == ParameterKind::Trigger ? "trigger" : "bool"; }

}  // namespace

Animator::Animator(AnimatorControllerRef controller) : controller_(std::move(controller)) {
    if (!controller_) std::fprintf(stderr, "Animator: no controller, it will do nothing\n");
    restart();
}

Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other),
      controller_(other.controller_),
      enabled_(other.enabled_),
      speed_(other.speed_) {
    restart();
}

void Animator::describe(Fields& fields) {
    fields.addGetter("state", [this] { return FieldValue(currentStateName()); });
    fields.add("enabled", enabled_);
    fields.add("speed", speed_);
}

// Refills values_ in the controller's parameter order, so one index fits both lists. inHooks_ is
// not reset: when a hook causes the restart, switchTo is still on the stack, and clearing the flag
// would let a later play start a second switch loop inside it.
void Animator::restart() {
    values_.clear();
    state_ = -1;
    if (controller_) {
        for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.initial);
        if (!controller_->states().empty()) state_ = controller_->entryState();
    }
    time_ = 0;
    loopEnded_ = false;
    entered_ = false;
    pendingState_ = -1;
    ++run_;
    writer_.clearReports();
}

void Animator::onActiveChanged(bool activeInHierarchy) {
    auto& active = world().activeSet<Animator>();
    if (activeInHierarchy) {
        active.join(*this);
    } else {
        active.leave(*this);
        restart();
    }
}

void Animator::onDestroyed() { world().activeSet<Animator>().leave(*this); }

// ---------------------------------------------------------------- parameters

int Animator::parameter(std::string_view name, ParameterKind kind, const char* action) const {
    const int i = controller_ ? controller_->parameterIndex(name) : -1;
    if (i < 0) {
        std::fprintf(stderr, "Animator on '%s': %s: no parameter '%.*s'\n", object().name().c_str(),
                     action, int(name.size()), name.data());
        return -1;
    }
    const ParameterKind actual = controller_->parameters()[std::size_t(i)].kind;
    if (actual != kind) {
        std::fprintf(stderr, "Animator on '%s': %s: '%.*s' is a %s\n", object().name().c_str(),
                     action, int(name.size()), name.data(), kindName(actual));
        return -1;
    }
    return i;
}

void Animator::setTrigger(std::string_view name) {
    if (int i = parameter(name, ParameterKind::Trigger, "setTrigger"); i >= 0) {
        values_[std::size_t(i)] = 1;
        if (auto* observer = object().world().service<AnimatorObserver>())
            observer->triggerSet(*this, name);
    }
}

void Animator::resetTrigger(std::string_view name) {
    if (int i = parameter(name, ParameterKind::Trigger, "resetTrigger"); i >= 0)
        values_[std::size_t(i)] = 0;
}

void Animator::setBool(std::string_view name, bool value) {
    if (int i = parameter(name, ParameterKind::Bool, "setBool"); i >= 0)
        values_[std::size_t(i)] = value;
}

bool Animator::getBool(std::string_view name) const {
    const int i = parameter(name, ParameterKind::Bool, "getBool");
    return i >= 0 && values_[std::size_t(i)];
}

// ---------------------------------------------------------------- playback

void Animator::setSpeed(float speed) {
    // NaN fails every comparison, so the sign test alone would let it through. A negative speed
    // would run time_ backwards, while advance sees a loop end only when the loop count grows.
    if (!std::isfinite(speed) || speed < 0) {
        std::fprintf(stderr, "Animator on '%s': speed %g refused\n", object().name().c_str(),
                     speed);
        return;
    }
    speed_ = speed;
}

const AnimatorState* Animator::current() const {
    return state_ < 0 ? nullptr : &controller_->states()[std::size_t(state_)];
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    const AnimatorState* s = current();
    return s ? s->name : none;
}

bool Animator::isInState(std::string_view state) const {
    const AnimatorState* s = current();
    return s && s->name == state;
}

double Animator::normalizedTime() const {
    const AnimatorState* s = current();
    if (!s) return 0;
    const double length = s->clip ? s->clip->length() : 1.0;
    return length > 0 ? time_ / length : 1.0;
}

void Animator::play(std::string_view state) {
    const int s = controller_ ? controller_->stateIndex(state) : -1;
    if (s < 0) {
        std::fprintf(stderr, "Animator on '%s': play: no state '%.*s'\n", object().name().c_str(),
                     int(state.size()), state.data());
        return;
    }
    if (!object().activeInHierarchy()) {
        // Reactivation restarts from the entry state, so the request would be lost anyway.
        std::fprintf(stderr, "Animator on '%s': play '%.*s' on an inactive object ignored\n",
                     object().name().c_str(), int(state.size()), state.data());
        return;
    }
    // While hooks run, the request goes to switchTo and is queued there, even if a restart has
    // just cleared entered_.
    if (!entered_ && !inHooks_) {
        // Not started yet: the first step runs this state's enter hooks.
        state_ = s;
        time_ = 0;
        loopEnded_ = false;
        return;
    }
    switchTo(s);
}

void Animator::runHooks(int state, bool enter) {
    const AnimatorState& s = controller_->states()[std::size_t(state)];
    if (enter)
        if (auto* observer = object().world().service<AnimatorObserver>())
            observer->stateEntered(*this, s.name);
    const std::uint64_t run = run_;
    for (const auto& hook : s.hooks) {
        if (enter)
            hook->onStateEnter(*this, s.name);
        else
            hook->onStateExit(*this, s.name);
        if (run_ != run) return;  // a hook deactivated the object: this run is over
    }
}

void Animator::switchTo(int state) {
    // The newest request wins. If A's exit hook plays C during a switch from A to B, pendingState_
    // becomes C and B is not entered. If B's enter hook plays C, the loop goes round again: B's
    // exit hooks, then C's enter hooks.
    pendingState_ = state;
    if (inHooks_) return;  // the switch in progress takes it once the current hooks return
    inHooks_ = true;
    int switches = 0;
    while (pendingState_ >= 0) {
        // Sixteen switches go through; the seventeenth request is dropped and the machine stays in
        // the state entered last.
        if (++switches > kMaxSwitchesPerCall) {
            std::fprintf(stderr, "Animator on '%s': state hooks keep switching states; stopped\n",
                         object().name().c_str());
            pendingState_ = -1;
            break;
        }
        if (entered_) {
            runHooks(state_, false);
            // The restart cleared pendingState_, so going on would store -1 in state_ and lose the
            // entry state it has just set.
            if (pendingState_ < 0) break;  // restarted by an exit hook
        }
        state_ = pendingState_;
        pendingState_ = -1;
        time_ = 0;
        loopEnded_ = false;
        // Set before the enter hooks run: if one of them restarts the machine, restart clears the
        // flag, and setting it afterwards would mark the entry state as entered without its hooks.
        entered_ = true;
        runHooks(state_, true);
    }
    inHooks_ = false;
}

// ---------------------------------------------------------------- the step

bool Animator::endReached() const {
    const AnimatorState* s = current();
    // loopEnded_ describes only the latest advance, so an afterEnd transition whose bool turns
    // true mid-loop waits for the next crossing. A one-shot clip stays past its end, so its test
    // keeps holding.
    if (s->clip && s->clip->loops()) return loopEnded_;
    return normalizedTime() >= 1.0 - kEndTolerance;
}

bool Animator::holds(const AnimatorTransition& t) const {
    if (t.afterEnd && !endReached()) return false;
    for (const AnimatorCondition& c : t.conditions)
        if (bool(values_[std::size_t(c.parameter)]) != c.value) return false;
    return true;
}

const AnimatorTransition* Animator::pickTransition() const {
    // The result points into the controller's own lists, and testing changes nothing; step clears
    // the triggers once a transition is chosen.
    for (const AnimatorTransition& t : controller_->anyStateTransitions())
        if (holds(t)) return &t;
    for (const AnimatorTransition& t : controller_->transitionsFrom(state_))
        if (holds(t)) return &t;
    return nullptr;
}

void Animator::advance(double seconds) {
    const AnimationClip* clip = current()->clip.get();
    const double before = normalizedTime();
    time_ += seconds;
    if (!clip || !clip->loops()) {
        loopEnded_ = false;
    } else if (clip->length() <= 0) {
        loopEnded_ = seconds > 0;
    } else {
        // Both sides get the same tolerance, so a crossing counts once. With a 2 s clip, going
        // from 1.9 s to 2.1 s moves the normalized time from 0.95 to 1.05 and the floor from 0 to
        // 1, ending a loop; going on to 2.3 s leaves the floor at 1.
        loopEnded_ =
            std::floor(normalizedTime() + kEndTolerance) > std::floor(before + kEndTolerance);
    }
}

void Animator::step(float frameSeconds) {
    if (state_ < 0) return;
    const std::uint64_t run = run_;
    // Hooks and written tracks run game code, which may stop this animator mid-step.
    auto running = [&] { return run_ == run && enabled_ && object().activeInHierarchy(); };

    if (!entered_) {
        switchTo(state_);
        if (!running()) return;
    }
    // Tested before time advances, so an end reached in this step is acted on in the next: at
    // speed 1 and 60 steps per second, a 0.5 s one-shot reaches its end in step 30 and is left in
    // step 31.
    if (const AnimatorTransition* t = pickTransition()) {
        // Cleared before the hooks run, so a trigger that a hook sets again survives for a later
        // step. Triggers this transition did not test stay set.
        for (const AnimatorCondition& c : t->conditions)
            if (controller_->parameters()[std::size_t(c.parameter)].kind == ParameterKind::Trigger)
                values_[std::size_t(c.parameter)] = 0;
        switchTo(t->to);
        if (!running()) return;
    }
    // Looked up after the hooks, which may have moved the machine on from the transition's target.
    // A state entered in this step gets the whole frame's time.
    const AnimatorState& s = *current();
    advance(double(frameSeconds) * speed_ * s.speed);
    if (s.clip) {
        // A written track may run game code that plays another state; the rest of this clip must
        // then not be written.
        const int sampled = state_;
        writer_.write(*s.clip, s.clip->clipTime(time_), object(),
                      [&] { return running() && state_ == sampled; });
    }
}

}  // namespace engine
