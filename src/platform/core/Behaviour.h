#pragma once
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace engine {

class Collider;
struct Collision;
struct PointerEvent;

/// Game code attached to an object. The world calls the steps below; each behaviour owns the
/// sequences it starts, and they end when its object is deactivated or destroyed.
class Behaviour : public Component {
public:
    Behaviour() = default;
    /// A copy (of a template or a live object) keeps only the enabled flag: it is a new
    /// behaviour that gets its own creation step, start and registration.
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    /// A disabled behaviour gets no per-frame or per-physics-step calls (its sequences go on).
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a sequence: it runs at once, inside this call, up to its first wait. The name
    /// lets `stopSequence(name)` find it. Returns 0 (with a message) when the object is
    /// inactive, or when the sequence ended within its first step.
    SequenceId startSequence(Sequence sequence, std::string name = {});
    /// Starts the sequence this behaviour registered under the name (see `describe`).
    SequenceId startSequence(std::string_view name, const SequenceArg& arg = {});
    /// Ends every running sequence of that name started by this behaviour.
    void stopSequence(std::string_view name);
    void stopSequence(SequenceId id);
    void stopAllSequences();

    // Steps called by the engine. Physics callbacks come through the physics layer and
    // pointer events through the input layer; both are declared here so any behaviour can
    // take them.
    /// The creation step: once, when the object is first active in the scene.
    virtual void awake() {}
    /// Once, before the first per-frame or per-physics-step call.
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    /// Each time the behaviour becomes enabled and active (after `awake` the first time).
    virtual void onEnable() {}
    virtual void onDisable() {}
    /// The application goes to the background (true) or comes back (false).
    virtual void onApplicationPause(bool /*paused*/) {}
    /// The application is about to end (quit, window closed, the platform terminating it).
    virtual void onApplicationQuit() {}
    /// Another collider entered a trigger of this object.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    /// A collider of this object started touching another.
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    /// Pointer events on this object's widget; return true when handled.
    virtual bool onPointerDown(const PointerEvent&) { return false; }
    virtual bool onPointerDrag(const PointerEvent&) { return false; }
    virtual bool onPointerUp(const PointerEvent&) { return false; }
    /// The system took the pointer away (focus lost) before it lifted; by default the same as
    /// a release.
    virtual bool onPointerCancel(const PointerEvent& e) { return onPointerUp(e); }

private:
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool registered_ = false;
};

/// Gives a behaviour class its copy operation and its name.
template <class Derived>
class BehaviourOf : public ComponentOf<Derived, Behaviour> {};

}  // namespace engine
