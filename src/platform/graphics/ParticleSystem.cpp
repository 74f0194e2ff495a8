/*
 * Simulates a particle emitter on the CPU. Activation joins the world's active set, whose members
 * are stepped each frame through `simulate`; that ages and moves live particles first, then emits
 * new ones if playing. Fractions of a particle are carried over in `owed_`, so the rate holds at
 * any frame length.
 */
#include "platform/graphics/ParticleSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

void ParticleSystem::describe(Fields& f) {
    f.addGetter("isPlaying", [this] { return FieldValue(isPlaying()); });
    f.addGetter("isPaused", [this] { return FieldValue(paused_); });
    f.addGetter("particleCount", [this] { return FieldValue(std::int64_t(particles_.size())); });
    f.add("playCount", playCount_);
    f.add("startColor", startColor);
    f.add("startRotation", startRotation);
}

void ParticleSystem::play() {
    // Forgets the old position on a fresh start, so no trail is drawn from where the emitter last
    // stopped. Calling this while already playing keeps the trail unbroken.
    if (!playing_) hasLastPosition_ = false;
    playing_ = true;
    paused_ = false;
    ++playCount_;
}

void ParticleSystem::stop() {
    playing_ = false;
    paused_ = false;
}

void ParticleSystem::pause() { paused_ = true; }

void ParticleSystem::onActiveChanged(bool active) {
    if (active)
        world().activeSet<ParticleSystem>().join(*this);
    else
        world().activeSet<ParticleSystem>().leave(*this);
    if (active && playOnAwake) play();
    if (!active) {
        playing_ = false;
        particles_.clear();
    }
}

void ParticleSystem::onDestroyed() { world().activeSet<ParticleSystem>().leave(*this); }

float ParticleSystem::random01() {
    // xorshift: cheap, and each system has its own so runs stay deterministic
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The low 24 bits over 2^24 give a value from 0 up to but not including 1.
    return float(seed_ & 0xffffff) / float(0x1000000);
}

void ParticleSystem::emit(const Vec3& at) {
    if (particles_.size() >= maxParticles) return;
    LiveParticle p;
    p.position = at;
    const Vec3 dir(random01() * 2 - 1, random01() * 2 - 1, random01() * 2 - 1);
    p.velocity = dir * (startSpeed * spread);
    // Varies the life by up to a fifth either way: 0.6 s gives 0.48 to 0.72 s.
    p.lifetime = startLifetime * (0.8f + 0.4f * random01());
    p.size = startSize;
    p.color = startColor;
    // A quad facing the camera can only show the tilt about the view axis; the tilt about x
    // is what the game turns with its emitter, so that is the one drawn.
    p.rotation = startRotation.x;
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (paused_ || dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= 9.81f * gravityModifier * dt;
        p.position += p.velocity * dt;
        const float life = std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
        // Computed from `startColor` each time, not from the last alpha, so the fade is linear in
        // age.
        p.color.a = startColor.a * life;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const LiveParticle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Comes after the ageing above, so a stopped emitter's particles still fade out.
    if (!playing_) return;
    const Vec3 here = object().position();
    owed_ += rateOverTime * dt;
    if (rateOverDistance > 0 && hasLastPosition_)
        owed_ += glm::length(here - lastPosition_) * rateOverDistance;
    const Vec3 from = hasLastPosition_ ? lastPosition_ : here;
    // At 40 per second and steps of 0.016 s, the first step owes 0.64 and emits none; the second
    // owes 1.28, emits one and keeps 0.28.
    const int n = int(owed_);
    // Spreads the particles along the path moved: two land at its middle and its end. With n = 0
    // the loop body, and so the division, is not reached.
    for (int i = 0; i < n; ++i) emit(glm::mix(from, here, (i + 1.0f) / float(n)));
    owed_ -= float(n);
    lastPosition_ = here;
    hasLastPosition_ = true;
}

}  // namespace engine
