/*
 * Switches a loaded world to bottle mode directly, without the menu or any frames run here. It
 * swaps the chairs for the bottle set, sets up the first platform distance, then moves the main
 * object and sets its mode and attempts.
 */
#include "app/autoplay/BottleStage.h"

#include "bottle/BottlePaths.h"
#include "bottle/PlatformDistances.h"
#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/dynamics/RigidBody.h"
#include "play/InputControl.h"

namespace tumbleseat {

void stageBottleMode(engine::World& world) {
    main* m = main::find(world);
    InputControl* in = world.findComponent<InputControl>();
    // Returns before changing anything if an essential part is absent; the chairs, platform and
    // bottle below are each optional.
    if (!m || !in || !in->bottleModeGroup) return;
    if (in->chair) in->chair->setActive(false);
    if (in->firstChair) in->firstChair->setActive(false);
    in->bottleModeGroup->setActive(true);
    const PlatformDistance& nearest = platformDistances().front();
    if (engine::GameObject* platform = in->bottleModeGroup->find(paths::kButtonPlatform))
        platform->setLocalPosition(platformPosition(nearest));
    if (engine::GameObject* bottle = in->bottleModeGroup->find(paths::kBottle))
        if (auto* rb = bottle->getComponent<engine::RigidBody>())
            rb->setAngularDrag(nearest.bottleAngularDrag);
    m->object().setPositionAndRotation({-8.7f, 4.44f, 3.01f}, engine::eulerToQuat({5, 120, 0}));
    m->mode = kBottle;
    m->attemptsLeft = 2;
}

}  // namespace tumbleseat
