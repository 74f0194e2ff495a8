/*
 * Watches for a chair entering the trigger at the right angle and spin, and answers with a slowed
 * clock, a camera cue and, with sound on, a clip. The world's time scale is the state that guards
 * it: onTriggerEnter works at exactly 1, drops it to kBegun, and startSlowMotion takes it down to
 * kSlow after the settle wait.
 */
#include "play/bounce/BounceSlowMotion.h"

#include "game/Main.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/RigidBody.h"
#include "play/bounce/BounceMode.h"

namespace tumbleseat {

void BounceSlowMotion::describe(engine::Fields& f) {
    f.sequence("startSlowMotion", [this](const engine::SequenceArg&) { return startSlowMotion(); });
}

bool BounceSlowMotion::onCourse(float eulerX, float spinX) {
    // All four bounds are exclusive: 25 degrees with a spin of -5.6 passes, while a spin of -5.4
    // fails.
    return eulerX > 22.0f && eulerX < 33.5f && spinX < -5.4f && spinX > -5.8f;
}

void BounceSlowMotion::onTriggerEnter(engine::Collider& other) {
    engine::Clock& clock = world().clock();
    if (clock.timeScale() != 1.0f) return;
    // The chair's contact trigger sits two levels under the chair.
    engine::GameObject* parent = other.object().parent();
    engine::GameObject* chair = parent ? parent->parent() : nullptr;
    engine::RigidBody* body = other.attachedRigidbody();
    if (!chair || !body) return;
    // Read in the judgement's frame, where an upright chair reads 270 about x.
    if (!onCourse(BounceMode::uprightAngle(chair->rotation()), body->angularVelocity().x)) return;
    // Lowered before the sequence starts, so another collider entering during its wait fails the
    // test for 1 above.
    clock.setTimeScale(kBegun);
    main* m = main::find(world());
    if (m)
        if (engine::Animator* camera = m->cameraAnimator()) camera->setTrigger("Go");
    startSequence(startSlowMotion(), "startSlowMotion");
}

engine::Sequence BounceSlowMotion::startSlowMotion() {
    main* m = main::find(world());
    if (m && m->soundOn)
        if (auto* source = m->object().getComponent<engine::AudioSource>()) {
            source->clip = m->sounds[2];
            source->play();
        }
    co_await settle_;
    world().clock().setTimeScale(kSlow);
}

}  // namespace tumbleseat
