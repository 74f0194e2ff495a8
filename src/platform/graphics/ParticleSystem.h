#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// One live particle, in world space.
struct LiveParticle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    Color color{1};
    /// Rotation about the view axis, radians (what a camera-facing quad can show).
    float rotation = 0;
};

/// Emits particles from its object's world position while playing (a trail follows a moving
/// emitter). The simulation runs headless too, so tests can see what a player would.
class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    const char* typeName() const override { return "ParticleSystem"; }
    void describe(Fields& f) override;

    // --- main settings (what the game sets)
    Color startColor{1, 1, 1, 1};
    /// Start rotation about each axis, radians.
    Vec3 startRotation{0.0f};
    float startSize = 0.15f;
    /// Seconds a particle lives.
    float startLifetime = 0.6f;
    /// Metres per second, in a random direction scaled by `spread`.
    float startSpeed = 0.3f;
    float spread = 1.0f;
    /// Particles per second while emitting.
    float rateOverTime = 40.0f;
    /// Extra particles per metre the emitter moves.
    float rateOverDistance = 0.0f;
    bool playOnAwake = false;
    bool looping = true;
    /// Metres per second squared, scaled by 9.81 (0: particles drift).
    float gravityModifier = 0.0f;
    std::size_t maxParticles = 300;

    void play();
    /// Stops emitting; live particles fade out on their own.
    void stop();
    /// Freezes the simulation where it is.
    void pause();
    void clear() { particles_.clear(); }
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_; }
    /// How many times `play` was called (lets tests and the log see a trail start).
    int playCount() const { return playCount_; }

    /// Advances by `dt` seconds of game time.
    void simulate(float dt);
    const std::vector<LiveParticle>& particles() const { return particles_; }

protected:
    void onActiveChanged(bool active) override;
    void onDestroyed() override;

private:
    float random01();
    void emit(const Vec3& at);

    std::vector<LiveParticle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    int playCount_ = 0;
    float owed_ = 0;
    Vec3 lastPosition_{0.0f};
    bool hasLastPosition_ = false;
    std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace engine
