#pragma once
#include <functional>

#include "app/script/ScriptHost.h"

namespace engine {
class GameObject;
}

namespace tumbleseat {

class Runtime;

/// Drives a runtime from a script without a window, at exactly 60 frames per game second.
class HeadlessHost : public ScriptHost {
public:
    /// `isPlayArea` tells whether a widget under the pointer is the play area.
    HeadlessHost(Runtime& runtime, std::function<bool(const engine::GameObject*)> isPlayArea);

    engine::World& world() override;
    bool frame() override;
    void pointerDown(engine::Vec2 at) override;
    void pointerMove(engine::Vec2 at) override;
    void pointerUp(engine::Vec2 at) override;
    void keyBack() override;
    std::optional<engine::Vec2> playAreaPoint() override;
    std::optional<std::string> tap(const std::string& path) override;
    StepResult screenshot(const std::string& file) override;
    bool advanceLocalClock(double seconds) override;
    engine::LocalAds* ads() override;
    bool setSignInFails(bool fails) override;
    engine::Clock* scriptClock() override;
    bool frameOf(double seconds) override;
    void queue(const engine::InputSystem::Queued& event) override;
    bool setScreen(int width, int height) override;
    const engine::Display* display() override;

protected:
    engine::Vec2 toPixels(engine::Vec2 fraction) const;
    Runtime& runtime_;

private:
    std::function<bool(const engine::GameObject*)> isPlayArea_;
};

}  // namespace tumbleseat
