#pragma once
#include "platform/core/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace tumbleseat {

/// The rotation that looks from one point toward another, world up kept up.
engine::Quat lookRotation(const engine::Vec3& from, const engine::Vec3& to);

/// A box of one colour with a box collider, centred and sized in world units.
engine::GameObject& solidBlock(engine::World& w, const char* name, const engine::Vec3& centre,
                               const engine::Vec3& size, engine::Color colour,
                               engine::GameObject* parent = nullptr);

}  // namespace tumbleseat
