#pragma once
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace engine {
class World;
}

namespace tumbleseat {

/// What `set` changes on an object: its world position, its world rotation (Euler angles in
/// degrees), or its body's velocity (m/s) or angular velocity (rad/s, world axes).
enum class SetProperty { Position, Rotation, Velocity, AngularVelocity };

/// The property a script names ("position", "rotation", "velocity", "angularVelocity").
std::optional<SetProperty> setPropertyNamed(const std::string& name);

/// Sets the property of the object that `target` names (a path, or an operand that leads to an
/// object). A moved body is carried to its new pose before the next physics step; a velocity
/// takes effect in it. Refused, with the reason, where the engine would not do what was asked:
/// no such object, no body, a body out of the physics (its object inactive), or a velocity for
/// a kinematic body, which its object's moves drive instead.
std::optional<std::string> setObjectProperty(engine::World& world, const std::string& target,
                                             SetProperty property, const engine::Vec3& value);

}  // namespace tumbleseat
