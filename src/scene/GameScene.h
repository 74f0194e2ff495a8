#pragma once
#include <array>

#include "platform/sound/AudioClip.h"

namespace engine {
class World;
}

namespace tumbleseat {

/// What the scene is made with that is made once per program run: the synthesised sounds.
struct SceneAssets {
    std::array<engine::AudioClipPtr, 6> sounds;
    engine::AudioClipPtr music;
    /// What a run sounds like beyond the six slots: a miss, the end, a new best.
    engine::AudioClipPtr miss, gameOver, newBest;
    /// The bottle mode's catapult button.
    engine::AudioClipPtr catapult;
};

/// Makes the one game scene: the camera with the controller, the interface screens, the
/// tutorial, the stack set and the carousel's touch area. Every reload calls it again.
void buildGameScene(engine::World& world, const SceneAssets& assets);

}  // namespace tumbleseat
