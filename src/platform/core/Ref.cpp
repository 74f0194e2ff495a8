/*
 * Looks the object up by id at each access; an unset reference reads null without a world.
 */
#include "platform/core/Ref.h"

#include "platform/core/World.h"

namespace engine {

ObjectRef::ObjectRef(GameObject* object)
    : world_(object ? &object->world() : nullptr), id_(object ? object->id() : 0) {}

GameObject* ObjectRef::get() const { return world_ ? world_->objectById(id_) : nullptr; }

}  // namespace engine
