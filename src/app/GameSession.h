#pragma once
#include <memory>
#include <string>

#include "game/save/SaveFile.h"
#include "scene/GameScene.h"

namespace engine {
class GameObject;
}

namespace tumbleseat {

class Runtime;
class EventLog;

/// The sounds, made once per program run and reused by every scene reload.
SceneAssets makeSceneAssets();

/// The save file in the data folder: `dataDir` when given, else the per-user data folder (or
/// the TUMBLESEAT_DATA_DIR environment variable). Null, with a message, when there is none.
std::unique_ptr<SaveFile> openSaveFile(const std::string& dataDir);

/// Prints the save file's record as JSON, or the decoder's error; 0 or 1.
int dumpSave(const std::string& path);

/// Loads the game scene into a runtime (with its save file, when there is one).
void loadGame(Runtime& runtime, const SceneAssets& assets, const SaveFile* save = nullptr);

/// The events that tell a run's story: state, score, attempts, mode, coins, game over.
void watchGame(EventLog& log);

/// Every call and event of the advertising provider, and the banner refreshes of the game.
void watchAds(EventLog& log, Runtime& runtime);

/// Whether a widget under the pointer is the game's play area.
bool isPlayArea(const engine::GameObject* widget);

}  // namespace tumbleseat
