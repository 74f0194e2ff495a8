#pragma once
#include "scene/GameScene.h"

namespace engine {
class GameObject;
}

namespace tumbleseat {

class Runtime;
class EventLog;

/// The sounds, made once per program run and reused by every scene reload.
SceneAssets makeSceneAssets();

/// Loads the game scene into a runtime.
void loadGame(Runtime& runtime, const SceneAssets& assets);

/// The events that tell a run's story: state, score, attempts, mode, coins, game over.
void watchGame(EventLog& log);

/// Whether a widget under the pointer is the game's play area.
bool isPlayArea(const engine::GameObject* widget);

}  // namespace tumbleseat
