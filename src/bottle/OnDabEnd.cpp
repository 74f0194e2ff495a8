/*
 * Starts the next attempt once the chair's animator is enabled: it resets the set through the
 * object tagged Gate, then moves the button platform to a drawn place. update() switches off both
 * the animator and itself, so each enabling gives one reset and one draw.
 */
#include "bottle/OnDabEnd.h"

#include "bottle/BottlePaths.h"
#include "bottle/GateSensor.h"
#include "bottle/PlatformDistances.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/dynamics/RigidBody.h"

namespace tumbleseat {

void OnDabEnd::start() { animatorRef = object().getComponent<engine::Animator>(); }

void OnDabEnd::update() {
    if (!animatorRef || !animatorRef->enabled()) return;
    if (engine::GameObject* gate = world().findWithTag("Gate"))
        if (auto* sensor = gate->getComponent<GateSensor>()) sensor->resetMode(false);
    animatorRef->setEnabled(false);
    setEnabled(false);

    // The same distance may come again.
    const PlatformDistance* d = platformForDraw(world().random().range(-6, -2));
    engine::GameObject* group = object().parent();
    engine::GameObject* platform = group ? group->find(paths::kButtonPlatform) : nullptr;
    if (!d || !platform) return;
    // A draw of -4 puts the platform at z -4.7 and gives the bottle a drag of 0.3.
    platform->setLocalPosition(platformPosition(*d));
    if (bottle) bottle->setAngularDrag(d->bottleAngularDrag);
}

}  // namespace tumbleseat
