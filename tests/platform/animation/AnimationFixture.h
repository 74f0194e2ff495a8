#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/core/World.h"

namespace engine::test {

/// Records every enter and exit as "enter:State" / "exit:State", in order, across animators.
class RecordingHook : public AnimatorStateHook {
public:
    void onStateEnter(Animator&, const std::string& state) override {
        events.push_back("enter:" + state);
    }
    void onStateExit(Animator&, const std::string& state) override {
        events.push_back("exit:" + state);
    }
    long count(const std::string& event) const {
        return std::count(events.begin(), events.end(), event);
    }
    std::vector<std::string> events;
};

/// A hook whose reactions a test supplies, for hooks that drive the animator themselves.
class ActionHook : public AnimatorStateHook {
public:
    using Action = std::function<void(Animator&, const std::string&)>;
    ActionHook(Action enter, Action exit = {}) : enter_(std::move(enter)), exit_(std::move(exit)) {}
    void onStateEnter(Animator& a, const std::string& s) override {
        if (enter_) enter_(a, s);
    }
    void onStateExit(Animator& a, const std::string& s) override {
        if (exit_) exit_(a, s);
    }

private:
    Action enter_, exit_;
};

/// A world with the animation system registered, stepped in whole 60 Hz frames.
class AnimationTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    AnimationTest() { world.addSystem(system); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.runFrame(kFrame);
    }

    /// A root object "Rig" in the scene carrying an animator for `controller`.
    Animator& animated(AnimatorControllerRef controller, GameObject* parent = nullptr) {
        GameObject& o = world.createObject("Rig", parent);
        return o.addComponent<Animator>(std::move(controller));
    }

    /// A one-second clip with no tracks.
    static AnimationClip second(bool loop = false) { return AnimationClip(1.0f, loop); }

    World world;
    AnimationSystem system;
    std::shared_ptr<RecordingHook> hook = std::make_shared<RecordingHook>();
};

}  // namespace engine::test
