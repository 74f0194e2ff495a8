#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/dynamics/PhysicsMaterial.h"
#include "platform/graphics/MeshRenderer.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace tumbleseat {

class InputControl;

/// What kind of stack chair to make.
struct ChairSpec {
    /// A template lives outside the scene and is only copied.
    bool asTemplate = false;
    /// With a contact trigger (child 0/0) that reports to the chair input.
    bool withContactTrigger = true;
    engine::Color colour{1.0f};
    /// The chairs' shared surface (its bounciness changes with the mode).
    engine::PhysicsMaterialRef material;
};

/// A stack chair: seat, back and four legs with their colliders and body, the landing sensor
/// "Sensor" at child 0, the contact trigger at child 0/0, and a particle trail.
engine::GameObject& buildChair(engine::World& world, const char* name, const ChairSpec& spec);

/// The stack chair's model alone (seat, back, legs), origin at the floor under the seat: for
/// chairs that only show themselves.
std::vector<engine::MeshPart> chairParts();

}  // namespace tumbleseat
