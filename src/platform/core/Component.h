#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Fields.h"

namespace engine {

class GameObject;
class World;

/// Something attached to a game object: a behaviour, a body, a renderer, a widget...
/// Components are owned by their object and destroyed with it (or on their own, at the end of
/// the frame, through `World::destroy`).
class Component {
public:
    Component() = default;
    Component(const Component&) : object_(nullptr) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    /// The object this component is attached to (valid while attached).
    GameObject& object() const { return *object_; }
    World& world() const;

    /// Name of the component's class as the scene and the script know it ("main", "Rigidbody").
    virtual const char* typeName() const = 0;
    /// A deep copy for a template copy; the copy is attached to the new object afterwards.
    virtual std::unique_ptr<Component> clone() const = 0;
    /// Named fields readable by the automation script.
    virtual void describe(Fields&) {}

    bool pendingDestroy() const { return pendingDestroy_; }
    /// Given by the world when the component is attached, unique among its objects and
    /// components and never reused (0 before then); `ComponentRef` holds it.
    std::uint64_t id() const { return id_; }

protected:
    /// The component was attached to an object that lives in the scene.
    virtual void onAttached() {}
    /// The object's activity in the hierarchy changed (it or an ancestor was (de)activated).
    virtual void onActiveChanged(bool /*activeInHierarchy*/) {}
    /// The object's place in the hierarchy changed (reparented).
    virtual void onParentChanged() {}
    /// About to be deleted (with its object, or alone).
    virtual void onDestroyed() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* object_ = nullptr;
    std::uint64_t id_ = 0;
    bool pendingDestroy_ = false;
};

/// Gives a component class its copy operation.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
