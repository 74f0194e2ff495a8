/*
 * Collects states, transitions and parameters by name, then resolves the names to indices when
 * build assembles a controller. The setup calls mostly just record, so a transition or entry may
 * name a state declared later. In build the order matters: states come first because their final
 * positions are the indices that the entry and the transitions store, and conditions may still add
 * parameters while transitions are resolved. What cannot be resolved is reported on stderr, and
 * building carries on.
 */
#include "platform/animation/AnimatorControllerBuilder.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

const char* kindName(ParameterKind k) { return k == ParameterKind::Trigger ? "trigger" : "bool"; }

// Declares the parameter if it is new; false (with a message) when it exists with another kind.
bool declare(std::vector<AnimatorParameter>& params, const std::string& name, ParameterKind kind,
             bool initial) {
    for (auto& p : params) {
        if (p.name != name) continue;
        // The first declaration's initial value stands. A bool declared up front as true therefore
        // stays true when a condition later declares it again with false.
        if (p.kind == kind) return true;
        std::fprintf(stderr, "AnimatorController: parameter '%s' is a %s, used as a %s\n",
                     name.c_str(), kindName(p.kind), kindName(kind));
        return false;
    }
    params.push_back({name, kind, kind == ParameterKind::Bool && initial});
    return true;
}

}  // namespace

AnimatorControllerBuilder::StateSetup& AnimatorControllerBuilder::StateSetup::speed(
    float multiplier) {
    // The finite test is needed for NaN, which would pass the sign test. A refused value leaves
    // the earlier speed in place.
    if (!std::isfinite(multiplier) || multiplier < 0) {
        std::fprintf(stderr, "AnimatorController: state '%s' speed %g refused\n",
                     state_.name.c_str(), multiplier);
        return *this;
    }
    state_.speed = multiplier;
    return *this;
}

AnimatorControllerBuilder::StateSetup& AnimatorControllerBuilder::StateSetup::hook(
    std::shared_ptr<AnimatorStateHook> hook) {
    // Animator calls each stored hook without a null check, so a null one must not get into the
    // list.
    if (!hook) {
        std::fprintf(stderr, "AnimatorController: null hook on state '%s' ignored\n",
                     state_.name.c_str());
        return *this;
    }
    state_.hooks.push_back(std::move(hook));
    return *this;
}

AnimatorControllerBuilder::TransitionSetup& AnimatorControllerBuilder::TransitionSetup::onTrigger(
    std::string parameter) {
    // Only the name and the expected kind are kept here; a clash with another use of the name
    // shows up in build.
    conditions_.push_back({std::move(parameter), ParameterKind::Trigger, true});
    return *this;
}

AnimatorControllerBuilder::TransitionSetup& AnimatorControllerBuilder::TransitionSetup::whenBool(
    std::string parameter, bool value) {
    conditions_.push_back({std::move(parameter), ParameterKind::Bool, value});
    return *this;
}

AnimatorControllerBuilder::TransitionSetup& AnimatorControllerBuilder::TransitionSetup::afterEnd() {
    afterEnd_ = true;
    return *this;
}

AnimatorControllerBuilder::StateSetup& AnimatorControllerBuilder::state(std::string name) {
    // The typed null reference selects the overload that takes a shared clip and gives a state
    // without one.
    return state(std::move(name), AnimationClipRef{});
}

AnimatorControllerBuilder::StateSetup& AnimatorControllerBuilder::state(std::string name,
                                                                        AnimationClip clip) {
    return state(std::move(name), std::make_shared<const AnimationClip>(std::move(clip)));
}

AnimatorControllerBuilder::StateSetup& AnimatorControllerBuilder::state(std::string name,
                                                                        AnimationClipRef clip) {
    StateSetup& s = states_.emplace_back();
    // Lets a chained state call on the setup reach the builder, which must therefore outlive the
    // use of the setup.
    s.owner_ = this;
    s.state_.name = std::move(name);
    s.state_.clip = std::move(clip);
    return s;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::entry(std::string state) {
    entry_ = std::move(state);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::trigger(std::string name) {
    declare(parameters_, name, ParameterKind::Trigger, false);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::boolean(std::string name, bool initial) {
    declare(parameters_, name, ParameterKind::Bool, initial);
    return *this;
}

AnimatorControllerBuilder::TransitionSetup& AnimatorControllerBuilder::transition(std::string from,
                                                                                  std::string to) {
    TransitionSetup& t = transitions_.emplace_back();
    t.from_ = std::move(from);
    t.to_ = std::move(to);
    return t;
}

AnimatorControllerBuilder::TransitionSetup& AnimatorControllerBuilder::transitionFromAny(
    std::string to) {
    TransitionSetup& t = transitions_.emplace_back();
    t.fromAny_ = true;
    t.to_ = std::move(to);
    return t;
}

AnimatorControllerRef AnimatorControllerBuilder::build() const {
    // The constructor is private and open to this class as a friend; std::make_shared could not
    // call it, hence the plain new.
    std::shared_ptr<AnimatorController> c(new AnimatorController());
    // A copy, because conditions below may declare further parameters, and those must not end up
    // in the builder.
    c->parameters_ = parameters_;

    for (const StateSetup& s : states_) {
        // Looks only at the states already accepted, so the first of two equal names is found and
        // the second is skipped.
        if (c->stateIndex(s.state_.name) >= 0) {
            std::fprintf(stderr, "AnimatorController: state '%s' declared twice, first kept\n",
                         s.state_.name.c_str());
            continue;
        }
        c->states_.push_back(s.state_);
    }
    if (c->states_.empty()) std::fprintf(stderr, "AnimatorController: no states\n");
    // One transition list per accepted state. It has to be sized after duplicates are dropped, so
    // that a state's index also picks its list.
    c->fromState_.resize(c->states_.size());

    if (!entry_.empty()) {
        const int e = c->stateIndex(entry_);
        if (e < 0)
            std::fprintf(stderr, "AnimatorController: entry state '%s' unknown, using the first\n",
                         entry_.c_str());
        c->entry_ = e < 0 ? 0 : e;
    }

    for (const TransitionSetup& t : transitions_) {
        const char* fromName = t.fromAny_ ? "any state" : t.from_.c_str();
        const int from = t.fromAny_ ? -1 : c->stateIndex(t.from_);
        const int to = c->stateIndex(t.to_);
        if ((!t.fromAny_ && from < 0) || to < 0) {
            std::fprintf(stderr, "AnimatorController: transition %s -> %s names an unknown state\n",
                         fromName, t.to_.c_str());
            continue;
        }
        AnimatorTransition out;
        out.to = to;
        out.afterEnd = t.afterEnd_;
        bool ok = true;
        for (const auto& cond : t.conditions_) {
            // Declares the parameter on first use, so the index lookup below cannot fail. With
            // onTrigger("jump") followed by whenBool("jump", true), the first condition makes
            // "jump" a trigger, the second finds the wrong kind, and the whole transition is
            // dropped. Parameters declared before the clash stay in the controller.
            if (!(ok = declare(c->parameters_, cond.parameter, cond.kind, false))) break;
            out.conditions.push_back({c->parameterIndex(cond.parameter), cond.value});
        }
        if (!ok) {
            // Dropping only the bad condition would make the transition fire too easily.
            std::fprintf(stderr, "AnimatorController: transition %s -> %s left out\n", fromName,
                         t.to_.c_str());
            continue;
        }
        // Such a transition holds in every step and is tested ahead of the state's own. It is
        // reported but still added.
        if (t.fromAny_ && out.conditions.empty() && !out.afterEnd)
            std::fprintf(stderr,
                         "AnimatorController: any-state transition to '%s' has no condition and "
                         "will restart it every frame\n",
                         t.to_.c_str());
        (t.fromAny_ ? c->fromAny_ : c->fromState_[std::size_t(from)]).push_back(std::move(out));
    }
    return c;
}

}  // namespace engine
