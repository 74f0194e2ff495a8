#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/script/Script.h"
#include "app/script/ScriptHost.h"
#include "game/save/SaveFile.h"
#include "platform/sound/SoundOutput.h"
#include "scene/GameScene.h"

namespace engine {
class AnimatorObserver;
class SoundObserver;
class GameObject;
}  // namespace engine

namespace tumbleseat {

class Runtime;
class EventLog;
class Recorder;

/// The sounds, made once per program run and reused by every scene reload.
SceneAssets makeSceneAssets();

/// The save file in the data folder: `dataDir` when given, else the per-user data folder (or
/// the TUMBLESEAT_DATA_DIR environment variable). Null, with a message, when there is none.
std::unique_ptr<SaveFile> openSaveFile(const std::string& dataDir);

/// Prints the save file's record as JSON (0), or why it cannot be read (1).
int dumpSave(const std::string& path);

/// Loads the game scene into a runtime (with its save file, when there is one).
void loadGame(Runtime& runtime, const SceneAssets& assets, SaveFile* save = nullptr);

/// Whether a widget under the pointer is the game's play area.
bool isPlayArea(const engine::GameObject* widget);

/// What a front end asks of a run.
struct SessionOptions {
    /// The engine's demo scene instead of the game (no save file is used).
    bool demo = false;
    /// The automation script's file; empty: `defaultScript`, or none.
    std::string scriptPath;
    /// What runs when no script file is given; empty: nothing (the player plays).
    std::string defaultScript;
    std::uint64_t seed = 1;
    /// The save file's folder; empty: the per-user data folder.
    std::string dataDir;
    /// The event log's file; empty: standard output.
    std::string logPath;
    /// The local advertising provider: normal, none (never available) or failing (showing
    /// fails), and the seconds from asking for an advert to its being available.
    std::string ads = "normal";
    double adsFetchDelay = 3.0;
    /// Where to write the run's input as a script that replays it (`--record`); empty: none.
    std::string recordPath;
};

/// One run of the game, whatever shows it: the script, the runtime, the save file, the event
/// log and the services, made and ended in one order. The headless runner and the window both
/// drive one:
///
///     GameSession session(options);
///     if (int code = session.prepare()) return code;   // usage errors: 2
///     if (int code = session.start(assets, sound)) return code;  // runtime, services, scene
///     ScriptHost& host = ...;                          // the front end's, over session.runtime()
///     int code = session.runScript(host);              // or the player plays
///     return session.finish(code);                     // quit, progress kept, log checked
class GameSession {
public:
    explicit GameSession(SessionOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Everything that can be refused before the game starts: reads and parses the script,
    /// opens the save file, refuses a log path that would write over it, opens the log. Returns
    /// 0, or 2 after a message on stderr.
    int prepare();

    /// Makes the runtime (with `sound`, or a recording one), registers the services, loads the
    /// scene and starts the event log's watches. Call once, after a successful `prepare`.
    /// Returns 0, or 2 when a scripted run's first events could not be written to the log.
    /// `frontEndServices`, when given, replaces the runtime's offline services with the front
    /// end's own (the window's browser, clipboard and screen) before the scene loads.
    int start(const SceneAssets& assets, std::unique_ptr<engine::SoundOutput> sound = nullptr,
              const std::function<void(Runtime&)>& frontEndServices = {});

    /// True when a script drives the run.
    bool scripted() const { return !commands_.empty(); }
    /// Runs the script through `host` and writes the "end" event. The exit code: 0 done, 1 a
    /// failed step, 2 a script error; 1 also when the log could not be written.
    int runScript(ScriptHost& host);
    /// Ends the run as an application ends (the game keeps its progress) and closes the log.
    /// Returns `code`, or 1 (after a message) when the log could not be written completely.
    int finish(int code);

    /// The reason to refuse writing an output (the log, the recording, a screenshot): it would
    /// write over the player's data (see PlayerFiles). Nullopt when the path may be written.
    std::optional<std::string> refuseOutput(const std::filesystem::path& path) const;

    /// Whether a widget under the pointer is the loaded scene's play area.
    std::function<bool(const engine::GameObject*)> playArea() const;

    Runtime& runtime() { return *runtime_; }
    /// The recorder of the run's input, or null; a front end hands it to its host.
    Recorder* recorder() { return recorder_.get(); }
    EventLog& log() { return *log_; }
    /// The save file, when the run has one (null in the demo or without a data folder). Its
    /// `savesHeldBack()` tells whether this run's progress can be saved.
    SaveFile* saveFile() { return options_.demo ? nullptr : save_.get(); }

private:
    void registerServices(const std::function<void(Runtime&)>& frontEndServices);
    void watchGame();
    bool logFailed();

    SessionOptions options_;
    std::vector<ScriptCommand> commands_;
    std::unique_ptr<SaveFile> save_;
    std::FILE* logOut_ = nullptr;
    std::unique_ptr<EventLog> log_;
    std::unique_ptr<Runtime> runtime_;
    bool logErrorReported_ = false;
    std::FILE* recordOut_ = nullptr;
    std::unique_ptr<Recorder> recorder_;
    // Writes animation triggers and states into the log; the world holds it as a service.
    std::unique_ptr<engine::AnimatorObserver> animationLog_;
    // Writes every sound started into the log; the world holds it as a service.
    std::unique_ptr<engine::SoundObserver> soundLog_;
    // A recording's start: the local clock's reading to set before the scene loads.
    std::optional<std::int64_t> startTicks_;
};

}  // namespace tumbleseat
