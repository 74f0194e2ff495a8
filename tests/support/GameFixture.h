#pragma once
// The game as a player meets it, without a window: the runtime, the game scene (no save
// file unless one is given) and the headless host, driven by lines of the automation script.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/runtime/HeadlessHost.h"
#include "app/runtime/Runtime.h"
#include "app/script/EventLog.h"
#include "game/Main.h"
#include "play/InputControl.h"
#include "support/TempFolder.h"

namespace tumbleseat::test {

using engine::test::TempFolder;

/// The synthesised sounds, made once for the whole test program (the scene keeps pointers).
const SceneAssets& sharedAssets();

class GameFixture {
public:
    /// Loads the scene and runs its first frame, so that every start step has run.
    explicit GameFixture(std::uint64_t seed = 1, SaveFile* save = nullptr);
    ~GameFixture();

    Runtime& runtime() { return runtime_; }
    engine::World& world() { return runtime_.world(); }
    HeadlessHost& host() { return host_; }
    /// Looked up every call: a scene reload makes new ones.
    main& game();
    InputControl& input();
    /// The object at a script path (see findByPath); fails the test when there is none.
    engine::GameObject& object(const std::string& path);

    /// Runs script lines as `tumbleseat --headless --script` would; returns its exit code
    /// (0 done, 1 a failed expect, 2 a script error). A malformed script fails the test.
    int play(const std::string& script);
    void frames(int count);
    /// A throw as a player makes it (`hold` on the play area), then frames until the stack
    /// judges it: the next throw is allowed, or the run is over. False when no judgement
    /// came within the time limit and a second.
    bool throwChair(double holdSeconds);

private:
    Runtime runtime_;
    HeadlessHost host_;
    std::FILE* logFile_;
    std::unique_ptr<EventLog> log_;
};

}  // namespace tumbleseat::test
