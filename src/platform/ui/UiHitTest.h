#pragma once
#include <optional>

#include "platform/core/Math.h"

namespace engine {

struct Display;
class GameObject;
class World;

/// The topmost raycast target under a screen point (pixels, origin top-left, y down), or null.
/// Raycast targets: enabled graphics with `raycastTarget`, and buttons, on active objects.
GameObject* raycastUi(World& world, const Display& display, Vec2 px);

/// Centre of the object's widget on the screen of `uiDisplay(world)`, in pixels (origin
/// top-left); nothing, with a message, when the object has no widget (or canvas).
std::optional<Vec2> widgetCenter(const GameObject& object);

}  // namespace engine
