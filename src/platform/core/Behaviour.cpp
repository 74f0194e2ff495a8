/*
 * Switches a behaviour on and off and hands its sequences to the world's scheduler. Calls to the
 * scheduler are made only while the behaviour is registered, and a start also needs an object
 * active in the hierarchy. A start by name builds the sequence from the described factory, then
 * passes the same checks as a direct start.
 */
#include "platform/core/Behaviour.h"

#include <cstdio>

#include "platform/core/World.h"

namespace engine {

World& Component::world() const { return object_->world(); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && object().activeInHierarchy(); }

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Until the creation step has run on an active object, only the flag changes and no callback
    // is made.
    if (!registered_ || !object().activeInHierarchy() || !awoken_) return;
    if (enabled) {
        onEnable();
        if (!started_) world().pendingStart_.push_back(this);
    } else {
        onDisable();
    }
}

SequenceId Behaviour::startSequence(Sequence sequence, std::string name) {
    if (!registered_ || !object().activeInHierarchy()) {
        std::fprintf(stderr, "%s: cannot start sequence '%s' on inactive object '%s'\n", typeName(),
                     name.c_str(), object().name().c_str());
        return 0;
    }
    return world().scheduler().start(*this, std::move(name), std::move(sequence));
}

SequenceId Behaviour::startSequence(std::string_view name, const SequenceArg& arg) {
    Fields fields;
    // The factory found below lives in this local list, so the sequence is built before the
    // function returns.
    describe(fields);
    const Fields::Factory* factory = fields.sequenceFactory(name);
    if (!factory) {
        std::fprintf(stderr, "%s: no sequence named '%.*s'\n", typeName(), int(name.size()),
                     name.data());
        return 0;
    }
    return startSequence((*factory)(arg), std::string(name));
}

void Behaviour::stopSequence(std::string_view name) {
    if (registered_) world().scheduler().stopByName(*this, std::string(name));
}

void Behaviour::stopSequence(SequenceId id) {
    if (registered_) world().scheduler().stop(id);
}

void Behaviour::stopAllSequences() {
    if (registered_) world().scheduler().stopAllOf(*this);
}

}  // namespace engine
