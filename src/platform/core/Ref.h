#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

class World;

/// A reference to an object that never dangles: it reads null once the object is deleted (at
/// the end of the frame it was destroyed in, or with the scene at a reload). It holds the
/// object's id, which the world never gives to another object, so a stale reference cannot
/// come to name a newcomer. It converts to a plain pointer for a call that takes one, and
/// that pointer is only good until the next deletion.
class ObjectRef {
public:
    ObjectRef() = default;
    // Implicit both ways, so that a field that was a pointer reads and is assigned as one.
    ObjectRef(GameObject* object);
    ObjectRef(GameObject& object) : ObjectRef(&object) {}

    /// The object, or null when unset or deleted. Templates are not in the scene: refer to
    /// them by pointer.
    GameObject* get() const;
    operator GameObject*() const { return get(); }
    /// The object; the caller has checked it is there (a stale reference reads null).
    GameObject* operator->() const { return get(); }

private:
    World* world_ = nullptr;
    std::uint64_t id_ = 0;
};

/// The same for a component: null once the component or its object is deleted. A component
/// destroyed on its own goes at the end of the frame, as objects do.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* component)
        : object_(component ? &component->object() : nullptr),
          id_(component ? component->id() : 0) {}

    T* get() const {
        GameObject* o = object_.get();
        return o ? static_cast<T*>(o->componentById(id_)) : nullptr;
    }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }

private:
    ObjectRef object_;
    std::uint64_t id_ = 0;
};

}  // namespace engine
