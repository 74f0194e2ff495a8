#include "bottle/ObjectInWater.h"

#include "bottle/BottleButtonControl.h"
#include "bottle/GateSensor.h"
#include "game/Main.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/Collision.h"
#include "platform/graphics/ParticleSystem.h"
#include "play/InputControl.h"

namespace tumbleseat {

void ObjectInWater::describe(engine::Fields& f) { f.add("collided", collided); }

void ObjectInWater::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.other || collision.other->object().name() != "bottle" || collided) return;
    GateSensor* gate = gateSensorRef;
    if (!gate || !gate->mainRef) return;
    // After the catapult fired the bottle has done its part; where it ends up is no matter.
    if (gate->bottleButtonCtrl && gate->bottleButtonCtrl->triggered) return;
    collided = true;
    main& m = *gate->mainRef;
    splashAt(collision.other->object().position());
    // The controller's own count: the same attempts as the other misses, and the same cue.
    if (m.decrementAttemptsLeft() <= 0) {
        if (gate->inputControlRef) gate->inputControlRef->showBottleGameOver();
    } else {
        gate->resetMode(false);
    }
    // A reset has already ended the fall: the bottle is back on its pivot.
    if (collided) startSequence(resetCollided(), "resetCollided");
}

// Spray where the bottle went in, at the water's surface, for a moment.
void ObjectInWater::splashAt(const engine::Vec3& where) {
    if (splash) {
        splash->object().setPosition({where.x, object().position().y + 0.3f, where.z});
        splash->play();
        startSequence(endSplash(), "endSplash");
    }
    main* m = gateSensorRef ? gateSensorRef->mainRef : nullptr;
    if (m && m->soundOn && m->oneShotSource && splashSound)
        m->oneShotSource->playOneShot(splashSound);
}

engine::Sequence ObjectInWater::endSplash() {
    co_await splashLength_;
    if (splash) splash->stop();
}

void ObjectInWater::clearFall() {
    collided = false;
    stopSequence("resetCollided");
}

engine::Sequence ObjectInWater::resetCollided() {
    co_await collidedTimer_;
    collided = false;
}

}  // namespace tumbleseat
