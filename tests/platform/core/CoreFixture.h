#pragma once
// Shared pieces of the core tests: a behaviour and a system that write what happens to them
// into one log, a counter of destroyed sequence locals, and a world fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/World.h"

namespace coretest {

using Log = std::vector<std::string>;

/// Entries of the log that end with `suffix` (".awake", ".start"...), in order.
inline Log entriesEndingWith(const Log& log, std::string_view suffix) {
    Log out;
    for (const auto& e : log)
        if (e.size() >= suffix.size() &&
            e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e);
    return out;
}

inline std::size_t indexOf(const Log& log, std::string_view entry) {
    return static_cast<std::size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
}

/// Logs "<label>.<step>" for every step the engine calls, and counts them. Hooks let a test run
/// code at a given step. Copies (templates) keep the log, label, value and hooks; their counts
/// start at zero.
class Recorder : public engine::BehaviourOf<Recorder> {
public:
    using Hook = std::function<void(Recorder&)>;

    Recorder(Log* log, std::string label) : log(log), label(std::move(label)) {}
    /// A copy counts its own calls from zero.
    Recorder(const Recorder& o)
        : BehaviourOf<Recorder>(o),
          log(o.log),
          label(o.label),
          value(o.value),
          logFrameSteps(o.logFrameSteps),
          onAwake(o.onAwake),
          onStart(o.onStart),
          onUpdate(o.onUpdate),
          onFixedUpdate(o.onFixedUpdate),
          onDisabled(o.onDisabled) {}
    const char* typeName() const override { return "Recorder"; }

    void awake() override { step("awake", awakes, onAwake); }
    void start() override { step("start", starts, onStart); }
    void update() override { step("update", updates, onUpdate, logFrameSteps); }
    void fixedUpdate() override { step("fixedUpdate", fixedUpdates, onFixedUpdate, logFrameSteps); }
    void onEnable() override { step("onEnable", enables, {}); }
    void onDisable() override { step("onDisable", disables, onDisabled); }

    void describe(engine::Fields& fields) override { fields.add("value", value); }

    Log* log;
    std::string label;
    int value = 0;
    /// Per-frame and per-physics-step calls are counted always, logged only when this is on.
    bool logFrameSteps = true;
    Hook onAwake, onStart, onUpdate, onFixedUpdate, onDisabled;
    int awakes = 0, starts = 0, updates = 0, fixedUpdates = 0, enables = 0, disables = 0;
    /// deltaTime() seen by the last update and fixed update.
    float updateDelta = -1, fixedDelta = -1;

protected:
    void onDestroyed() override {
        if (log) log->push_back(label + ".destroyed");
    }

private:
    void step(const char* what, int& count, const Hook& hook, bool logIt = true) {
        ++count;
        if (std::string_view(what) == "update") updateDelta = world().clock().deltaTime();
        if (std::string_view(what) == "fixedUpdate") fixedDelta = world().clock().deltaTime();
        if (log && logIt) log->push_back(label + "." + what);
        if (hook) hook(*this);
    }
};

/// A second behaviour class, for look-ups by type.
class Other : public engine::BehaviourOf<Other> {
public:
    const char* typeName() const override { return "Other"; }
};

/// Logs the engine's system hooks ("input", "physics", "animate", "render"...).
class RecordingSystem : public engine::EngineSystem {
public:
    explicit RecordingSystem(Log* log) : log_(log) {}
    std::function<void(engine::World&)> onRenderHook;
    bool logPhysics = true;

    void onInput(engine::World&) override { log_->push_back("input"); }
    void onBeforePhysicsStep(engine::World&) override {
        if (logPhysics) log_->push_back("beforePhysics");
    }
    void onPhysicsStep(engine::World&) override {
        ++physicsSteps;
        if (logPhysics) log_->push_back("physics");
    }
    void onAnimate(engine::World&) override { log_->push_back("animate"); }
    void onRender(engine::World& w) override {
        log_->push_back("render");
        if (onRenderHook) onRenderHook(w);
    }
    void onSceneUnloading(engine::World&) override { log_->push_back("unloading"); }
    int physicsSteps = 0;

private:
    Log* log_;
};

/// A sequence local whose destructor counts: shows that a stopped sequence's frame was freed.
class Guard {
public:
    explicit Guard(int* destroyed) : destroyed_(destroyed) {}
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { ++*destroyed_; }

private:
    int* destroyed_;
};

class CoreTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    /// Makes the scene with the builder, as the game does at start-up.
    void build(engine::World::SceneBuilder builder) {
        world.setSceneBuilder(std::move(builder));
        world.loadScene();
    }
    /// One root object with a Recorder; returns the recorder.
    Recorder& buildOne(const std::string& name = "obj") {
        build([this, name](engine::World& w) {
            w.createObject(name).addComponent<Recorder>(&log, name);
        });
        return *world.find(name)->getComponent<Recorder>();
    }
    void runFrames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) world.runFrame(dt);
    }

    Log log;
    /// Sequence locals (Guard) destroyed so far; outlives the world, which frees the rest.
    int locals = 0;
    engine::World world;
};

}  // namespace coretest
