#pragma once
#include <cstdint>

namespace engine {

/// The engine's clocks. Game time runs at the time scale; unscaled time ignores it; both are
/// seconds since the application started. Physics steps are counted in game time.
class Clock {
public:
    /// Seconds of game time since start (frame time: it does not move during physics steps).
    double gameTime() const { return gameTime_; }
    /// Seconds of real time since start, ignoring the time scale.
    double unscaledTime() const { return unscaledTime_; }
    /// Multiplier of game time; 1 is normal speed, 0.2 slow motion, 0 paused.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);

    /// Seconds of game time this frame took.
    float frameDelta() const { return frameDelta_; }
    /// Seconds of game time of one physics step (0.02).
    float physicsStep() const { return physicsStep_; }
    /// The current time step: the physics step's length while physics-step code runs
    /// (per-physics-step behaviours, contact callbacks, sequences resumed by a physics-step
    /// wait), the frame's length otherwise.
    float deltaTime() const { return inPhysicsStep_ ? physicsStep_ : frameDelta_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    /// Frames per second the front-end should aim for.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    /// Frames started since the application started.
    std::uint64_t frameCount() const { return frameCount_; }

    /// The last tick the local clock can show: 9999-12-31 23:59:59.9999999, the end of the
    /// calendar that tick counts are kept in.
    static constexpr std::int64_t kMaxLocalTicks = 3'155'378'975'999'999'999;

    /// Local date and time in ticks: 100 ns units since 0001-01-01 00:00 on the device's local
    /// clock (proleptic Gregorian), plus any offset set by `advanceLocalClock`. Always within
    /// [0, kMaxLocalTicks]: a reading past either end stops there.
    std::int64_t localTicks() const;
    /// Moves the local clock by `seconds` (automation only: lets a run test long countdowns).
    /// The offset saturates at the clock's range; a non-finite value is ignored.
    void advanceLocalClock(double seconds);
    /// Sets the local clock so that it reads `ticks` now (clamped to the clock's range).
    void setLocalTicks(std::int64_t ticks);
    /// Stops the local clock at its current reading (it still moves by `advanceLocalClock`
    /// and `setLocalTicks`), so an automation run can hit an exact instant of a countdown.
    void freezeLocalClock();
    bool localClockFrozen() const { return frozenReading_ >= 0; }

    // Driven by the world's frame loop.
    void beginFrame(double unscaledDelta);
    void setInPhysicsStep(bool on) { inPhysicsStep_ = on; }

    /// Longest game-time frame: a stall (debugger, window drag) must not explode physics.
    static constexpr double kMaxFrameDelta = 0.1;

private:
    double gameTime_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1;
    float frameDelta_ = 0;
    float physicsStep_ = 0.02f;
    bool inPhysicsStep_ = false;
    int targetFrameRate_ = 60;
    std::uint64_t frameCount_ = 0;
    std::int64_t localOffsetTicks_ = 0;
    // The device's reading when the local clock was frozen; -1 while it runs.
    std::int64_t frozenReading_ = -1;
    std::int64_t deviceTicks() const;
};

/// Converts a local calendar time to ticks (exposed for tests).
std::int64_t ticksFromCivil(int year, int month, int day, int hour, int minute, int second);

}  // namespace engine
