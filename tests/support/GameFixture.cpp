/*
 * Runs the game scene without a window: the constructor loads it into the runtime, play() passes
 * script text through the parser to a runner on the headless host, and frames() steps the runtime
 * directly. The host is built on that same runtime, so a test can mix both. Lookups that find
 * nothing throw, while a malformed script is recorded as a test failure before any of it runs.
 */
#include "support/GameFixture.h"

#include <stdexcept>

#include "app/script/Expression.h"
#include "app/script/Script.h"
#include "app/script/ScriptRunner.h"
#include "platform/core/World.h"

namespace tumbleseat::test {

const SceneAssets& sharedAssets() {
    static const SceneAssets assets = makeSceneAssets();
    return assets;
}

GameFixture::GameFixture(std::uint64_t seed, SaveFile* save)
    : runtime_(seed), host_(runtime_, isPlayArea), logFile_(std::tmpfile()) {
    // The run's event log is not under test here; it only has to go somewhere.
    log_ = std::make_unique<EventLog>(logFile_ ? logFile_ : stderr);
    loadGame(runtime_, sharedAssets(), save);
    runtime_.frame();
}

GameFixture::~GameFixture() {
    // Null when tmpfile() failed; the log then went to stderr, which is not closed here.
    if (logFile_) std::fclose(logFile_);
}

main& GameFixture::game() {
    main* m = world().findComponent<main>();
    if (!m) throw std::runtime_error("the scene has no main");
    return *m;
}

InputControl& GameFixture::input() {
    InputControl* i = world().findComponent<InputControl>();
    if (!i) throw std::runtime_error("the scene has no InputControl");
    return *i;
}

engine::GameObject& GameFixture::object(const std::string& path) {
    engine::GameObject* o = findByPath(world(), path);
    if (!o) throw std::runtime_error("no object '" + path + "'");
    return *o;
}

int GameFixture::play(const std::string& script) {
    const ScriptParseResult parsed = parseScript(script);
    if (parsed.error) {
        ADD_FAILURE() << "malformed test script: " << *parsed.error;
        return 2;
    }
    ScriptRunner runner(host_, *log_);
    return runner.run(parsed.commands);
}

void GameFixture::frames(int count) {
    for (int i = 0; i < count; ++i) runtime_.frame();
}

bool GameFixture::throwChair(double holdSeconds) {
    if (play("hold " + std::to_string(holdSeconds)) != 0) return false;
    // A timeOut of 5 gives (5 + 1) * 60 = 360 frames.
    const int limit = int((input().timeOut + 1.0) * 60.0);
    for (int i = 0; i < limit; ++i) {
        // Tested before stepping, so a throw already judged when the script ends costs no further
        // frame.
        if (input().touchAllowed || game().state == kGameOver) return true;
        runtime_.frame();
    }
    return false;
}

}  // namespace tumbleseat::test
