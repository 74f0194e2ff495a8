#pragma once
#include "platform/core/Behaviour.h"
#include "platform/sound/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace tumbleseat {

class main;

/// A knock when something meets its object hard enough: the beats of play that have no sound
/// of their own (the bottle landing on the catapult's button, a chair off a bounce pad). It
/// only sounds, and only while the game's sound is on.
class ContactSound : public engine::BehaviourOf<ContactSound> {
public:
    const char* typeName() const override { return "ContactSound"; }
    void onCollisionEnter(const engine::Collision& c) override;

    // --- scene-set
    main* controller = nullptr;
    engine::AudioSource* source = nullptr;
    engine::AudioClipPtr clip;
    /// m/s of relative speed below which a touch makes no sound (a rest, a slide).
    float minSpeed = 1.0f;
    /// Seconds of game time that must pass between two knocks (a rattle is one knock).
    float spacing = 0.1f;

private:
    double lastKnock_ = -1e9;
};

}  // namespace tumbleseat
