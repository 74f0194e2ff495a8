#pragma once
#include <array>

#include "platform/sound/AudioClip.h"

namespace tumbleseat {

/// What the scene is made with that is made once per program run: the synthesised sounds.
struct SceneAssets {
    std::array<engine::AudioClipPtr, 6> sounds;
    engine::AudioClipPtr music;
    /// What a run sounds like beyond the six slots: a miss, the end, a new best.
    engine::AudioClipPtr miss, gameOver, newBest;
    /// The bottle mode's catapult button.
    engine::AudioClipPtr catapult;
    /// The kick mode's taps: the aim and the power fixed.
    engine::AudioClipPtr aimTap, powerTap;
    /// Something fell into the water.
    engine::AudioClipPtr splash;
};

}  // namespace tumbleseat
