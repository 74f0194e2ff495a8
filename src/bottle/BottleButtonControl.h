#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/sound/AudioClip.h"

namespace engine {
class AudioSource;
class GameObject;
class RigidBody;
}  // namespace engine

namespace tumbleseat {

class GateSensor;
class main;

/// On the catapult button: judges how the bottle lands on it. Upright, the catapult fires and
/// throws the dabbing chair toward the target; anything else costs an attempt (never the run).
class BottleButtonControl : public engine::BehaviourOf<BottleButtonControl> {
public:
    const char* typeName() const override { return "BottleButtonControl"; }
    void describe(engine::Fields& f) override;
    void start() override;
    void onTriggerEnter(engine::Collider& bottle) override;

    /// The bottle's local x angle (degrees, 0 to 360) of a good landing lies strictly between
    /// these: upright, or leaning up to 20 degrees.
    static constexpr float kUprightAbove = 269.9f;
    static constexpr float kUprightBelow = 290.0f;
    /// Whether a local x angle (degrees, as read back from a rotation) is upright enough.
    static bool isUpright(float xDegrees) {
        return xDegrees > kUprightAbove && xDegrees < kUprightBelow;
    }
    /// Whether a collider entering the button is the bottle, landing upright.
    static bool isGoodLanding(const engine::Collider& entering);

    /// Impulse (N*s) and angular impulse (N*m*s) the catapult gives the chair.
    engine::Vec3 force{0, 10, 4};
    engine::Vec3 torque{0.95f, 0, 0};
    /// Found at start from the bottle-mode group, three levels up.
    engine::RigidBody* chairRigidbody = nullptr;
    engine::GameObject* catapult = nullptr;
    GateSensor* gateSensorRef = nullptr;
    /// The catapult fired in this attempt.
    bool triggered = false;
    engine::AudioClipPtr bottleButtonSound;
    engine::AudioSource* audioSource = nullptr;

    /// Degrees the catapult's arm tips about its local x when it fires.
    static constexpr float kCatapultTip = 20.0f;

private:
    main* main_ = nullptr;
};

/// Turns an object about its own x axis (degrees).
void tipAboutLocalX(engine::GameObject& o, float degrees);

}  // namespace tumbleseat
