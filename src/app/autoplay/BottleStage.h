#pragma once

namespace engine {
class World;
}

namespace tumbleseat {

/// Puts a freshly loaded game in bottle mode as its mode button leaves it once the camera has
/// arrived: the bottle set shown, the chairs hidden, the platform at its nearest place, the
/// camera at the bottle viewpoint. For the tools and tests that play the mode directly.
void stageBottleMode(engine::World& world);

}  // namespace tumbleseat
