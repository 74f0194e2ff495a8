/*
 * Handles a collider entering the button's trigger: a good landing frees the chair and launches
 * it, anything else costs an attempt and has the gate sensor put the set back. The chair's
 * kinematic flag links the two classes: it is cleared here and set again by GateSensor::resetMode,
 * so one attempt fires the catapult at most once.
 */
#include "bottle/BottleButtonControl.h"

#include "bottle/BottlePaths.h"
#include "bottle/GateSensor.h"
#include "game/Main.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/RigidBody.h"

namespace tumbleseat {

void tipAboutLocalX(engine::GameObject& o, float degrees) {
    o.setLocalRotation(o.localRotation() *
                       glm::angleAxis(glm::radians(degrees), engine::Vec3(1, 0, 0)));
}

bool BottleButtonControl::isGoodLanding(const engine::Collider& entering) {
    const engine::GameObject& o = entering.object();
    // A bottle standing at local x -90 reads back as 270, just inside the lower bound; 290 itself
    // already fails.
    return isUpright(o.localEulerAngles().x) && o.name() == "bottle";
}

void BottleButtonControl::describe(engine::Fields& f) {
    f.add("triggered", triggered);
    f.add("force", force);
    f.add("torque", torque);
}

void BottleButtonControl::start() {
    main_ = main::find(world());
    engine::GameObject* group = &object();
    for (int i = 0; i < paths::kButtonLevelsBelowGroup && group; ++i) group = group->parent();
    if (!group) return;
    engine::GameObject* chair = group->find(paths::kDabbingChair);
    chairRigidbody = chair ? chair->getComponent<engine::RigidBody>() : nullptr;
    catapult = group->find(paths::kCatapult);
}

void BottleButtonControl::onTriggerEnter(engine::Collider& bottle) {
    // Once the chair flies, the button has done its work for this attempt.
    if (!chairRigidbody || !chairRigidbody->isKinematic()) return;
    if (isGoodLanding(bottle)) {
        if (main_ && main_->soundOn && audioSource && bottleButtonSound)
            audioSource->playOneShot(bottleButtonSound);
        // The chair must be dynamic before the impulses, since a kinematic body does not respond
        // to them.
        chairRigidbody->setKinematic(false);
        chairRigidbody->addForce(force, engine::ForceMode::Impulse);
        chairRigidbody->addTorque(torque, engine::ForceMode::Impulse);
        // The tip adds to the present rotation; without the reset to zero between attempts, 20
        // degrees would become 40.
        if (catapult) tipAboutLocalX(*catapult, kCatapultTip);
        triggered = true;
    } else {
        // A bad landing costs an attempt while any is left, and never ends the run.
        if (main_) main_->decrementAttemptsLeft();
        if (gateSensorRef) gateSensorRef->resetMode(false);
    }
}

}  // namespace tumbleseat
