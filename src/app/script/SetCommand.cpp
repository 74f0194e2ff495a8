/*
 * Maps a property's name to its enumerator and applies a value to the object a target leads to.
 * Position and rotation go to the object itself, velocities to its rigid body after further
 * checks. An empty result means an unknown name from the first function but success from the
 * second.
 */
#include "app/script/SetCommand.h"

#include "app/script/Operand.h"
#include "app/script/Quote.h"
#include "platform/core/World.h"
#include "platform/dynamics/RigidBody.h"

namespace tumbleseat {

// Names must match exactly and come without the "body." prefix.
std::optional<SetProperty> setPropertyNamed(const std::string& name) {
    if (name == "position") return SetProperty::Position;
    if (name == "rotation") return SetProperty::Rotation;
    if (name == "velocity") return SetProperty::Velocity;
    if (name == "angularVelocity") return SetProperty::AngularVelocity;
    return std::nullopt;
}

std::optional<std::string> setObjectProperty(engine::World& world, const std::string& target,
                                             SetProperty property, const engine::Vec3& value) {
    const ObjectLookup found = readObject(world, target);
    if (!found.object) return found.error;
    engine::GameObject& o = *found.object;
    if (property == SetProperty::Position) {
        o.setPosition(value);
        return std::nullopt;
    }
    if (property == SetProperty::Rotation) {
        o.setEulerAngles(value);
        return std::nullopt;
    }
    // Only the two velocities get this far; a pose needs no body.
    const std::string shown = "'" + printable(target) + "'";
    auto* body = o.getComponent<engine::RigidBody>();
    if (!body) return shown + " has no body";
    // Tested after the null check, and before anything is written, so a refusal leaves the body
    // unchanged.
    if (!body->handle()) return shown + " is inactive: its body is out of the physics";
    // Bullet keeps a kinematic body's velocity for itself: the object's moves drive it.
    if (body->isKinematic())
        return "the body of " + shown +
               " is kinematic: the engine ignores a velocity given to it (set its position "
               "instead)";
    if (property == SetProperty::Velocity)
        body->setVelocity(value);
    else
        body->setAngularVelocity(value);
    return std::nullopt;
}

}  // namespace tumbleseat
