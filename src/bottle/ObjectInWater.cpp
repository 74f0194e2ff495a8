#include "bottle/ObjectInWater.h"

#include "bottle/BottleButtonControl.h"
#include "bottle/GateSensor.h"
#include "game/Main.h"
#include "platform/core/GameObject.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/Collision.h"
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
    if (m.attemptsLeft <= 0) {
        if (gate->inputControlRef) gate->inputControlRef->showBottleGameOver();
    } else {
        m.attemptsLeft -= 1;
        gate->resetMode(false);
    }
    // A reset has already ended the fall: the bottle is back on its pivot.
    if (collided) startSequence(resetCollided(), "resetCollided");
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
