#pragma once
#include "scene/SceneAssets.h"

namespace engine {
class World;
}

namespace tumbleseat {

/// Makes the one game scene: the camera with the controller, the interface screens, the
/// tutorial, the stack set and the carousel's touch area. Every reload calls it again.
void buildGameScene(engine::World& world, const SceneAssets& assets);

}  // namespace tumbleseat
