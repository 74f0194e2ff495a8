#pragma once
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/InputSystem.h"

namespace engine {
class Clock;
struct Display;
class LocalAds;
class World;
}  // namespace engine

namespace tumbleseat {

class Recorder;

/// What a host did with a step that can fail outside the script's control (a screenshot).
struct StepResult {
    bool ok = true;
    /// What happened, for the log; the reason when `ok` is false.
    std::string message;
};

/// What a script drives: the headless runner or the game window. Positions are fractions of
/// the screen (0..1, origin top-left).
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual engine::World& world() = 0;
    /// Runs one frame (exactly 1/60 s of unscaled time headless). False once the game quit.
    virtual bool frame() = 0;
    virtual void pointerDown(engine::Vec2 at) = 0;
    virtual void pointerMove(engine::Vec2 at) = 0;
    virtual void pointerUp(engine::Vec2 at) = 0;
    virtual void keyBack() = 0;
    /// A point of the screen where a press reaches the play area, if any is uncovered.
    virtual std::optional<engine::Vec2> playAreaPoint() = 0;
    /// Presses and releases the widget at the object path; an error text when it cannot.
    virtual std::optional<std::string> tap(const std::string& path) = 0;
    /// Writes a PNG of the screen. Not ok (with the reason) when the file could not be written
    /// or may not be; a host that draws nothing skips it and says so, which is ok.
    virtual StepResult screenshot(const std::string& file) = 0;
    /// Moves the local clock forward; false where the clock is the real one.
    virtual bool advanceLocalClock(double seconds) = 0;
    /// The clock whose local time a script may set and freeze; null where it is the real one.
    virtual engine::Clock* scriptClock() { return nullptr; }
    /// The screen's size, for widgets' rectangles; null when there is none.
    virtual const engine::Display* display() { return nullptr; }
    /// The local advertising provider, for the script's `ads` settings; null when none.
    virtual engine::LocalAds* ads() { return nullptr; }
    /// Makes the game services' sign-in fail (or work again) from now on, the local player's
    /// standing included: they are signed in again at once. False where the services are not
    /// the local ones.
    virtual bool setSignInFails(bool fails) {
        (void)fails;
        return false;
    }
    /// Runs one frame of `seconds` of unscaled time (a recording's frame); where frames have
    /// a fixed length, just a frame. False once the game quit.
    virtual bool frameOf(double seconds) {
        (void)seconds;
        return frame();
    }
    /// Queues an input event as a front end would (pixels), for the next frame.
    virtual void queue(const engine::InputSystem::Queued& event) = 0;
    /// Sets the screen's size in pixels; false where the screen is a window's.
    virtual bool setScreen(int width, int height) {
        (void)width, (void)height;
        return false;
    }

    /// The recorder of this run's input (`--record`), or null.
    Recorder* recorder() const { return recorder_; }
    void setRecorder(Recorder* recorder) { recorder_ = recorder; }

private:
    Recorder* recorder_ = nullptr;
};

}  // namespace tumbleseat
