#pragma once
// A game session over a save file in a folder of its own: the runtime, the game scene loaded
// with that save file, and the few objects the progress tests look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/runtime/Runtime.h"
#include "economy/FreeCoinsTimer.h"
#include "game/Main.h"
#include "game/save/PlayerRecord.h"
#include "game/save/SaveFile.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class GameObject;
}  // namespace engine

namespace tumbleseat::test {

/// A folder of its own for one test, and the save file's path inside it.
class SaveFolder : public engine::test::TempFolder {
public:
    SaveFolder() : TempFolder("ts-progress") {}
    std::filesystem::path saveFile() const { return path() / SaveFile::kFileName; }
};

using engine::test::readBytes;
using engine::test::writeBytes;

/// Ticks per second of the local clock.
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;

/// The record stored at `path`; nullopt when there is no file or it does not decode.
std::optional<PlayerRecord> storedRecord(const std::filesystem::path& path);

/// One launch of the game after another over the same save file, as a player starts the
/// application again. Each launch loads the scene and runs its first frame.
class ProgressGame {
public:
    /// A session over `save` (not owned; must outlive the session). Null: no save file at all.
    explicit ProgressGame(SaveFile* save);
    ~ProgressGame();

    /// A new process, as far as the game can tell: a fresh runtime (local clock offset 0).
    void launch();
    /// The scene thrown away and made again in the same runtime, then one frame.
    void reloadScene();

    Runtime& runtime() { return *runtime_; }
    engine::World& world() { return runtime_->world(); }
    /// Looked up every call: a reload makes new ones.
    main& game();
    FreeCoinsTimer& timer();
    /// The object at a scene path ("Canvas/MainMenu/2/0"); throws when there is none, which
    /// fails the test with the path.
    engine::GameObject& object(const std::string& path);
    /// The text of the Text component at `path`.
    std::string text(const std::string& path);
    engine::Animator& animator(const std::string& path);
    engine::Button& button(const std::string& path);
    engine::AudioSource& music();
    /// The chair input's source, where the game's sound effects play.
    engine::AudioSource& effects();

    void frames(int count);
    /// Frames for `seconds` of game time.
    void seconds(double seconds);

private:
    SaveFile* save_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace tumbleseat::test
