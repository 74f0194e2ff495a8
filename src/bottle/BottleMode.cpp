/*
 * Switches the scene into and out of the bottle throw and turns press and release into the throw
 * itself. enter() and leave() hand slide() to the controller as a sequence, and each path through
 * slide() ends by allowing mode changes again. Press and release work on the pivot and its joint;
 * the gate sensor's reset connects the bottle again, so it has to run between two throws.
 */
#include "bottle/BottleMode.h"

#include "bottle/BottlePaths.h"
#include "bottle/GateSensor.h"
#include "bottle/PlatformDistances.h"
#include "effects/BottleParticlesManager.h"
#include "game/CameraMoves.h"
#include "game/Main.h"
#include "game/SceneEdits.h"
#include "game/ScreenPaths.h"
#include "platform/core/GameObject.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/ParticleSystem.h"
#include "play/InputControl.h"

namespace tumbleseat {

void BottleMode::enter(int from) {
    const ModeSets& sets = main_.sets;
    setActive(sets.currentChair(), false);
    setActive(sets.firstChair, false);
    setActive(sets.bottleModeGroup, true);
    // The nearest row of platformDistances(), with its drag below: the first throw after entering
    // gets no release impulse. The z must equal the row's exactly, because release() looks the row
    // up by it.
    if (engine::GameObject* platform = childAt(sets.bottleModeGroup, paths::kBottleButtonPlatform))
        platform->setLocalPosition({-1, -0.1f, -3.7f});
    if (auto* bottle = bodyOf(childAt(sets.bottleModeGroup, paths::kSwitchedBottle)))
        bottle->setAngularDrag(0.05f);
    // The sequence's code for where the camera comes from: 2 beyond the viewpoint, -1 below it.
    const bool fromRaisedView = from == kStairs || from == kBounce;
    // Both values lie within slide()'s range of -1 to 2, so entering through here moves the camera
    // whichever mode came before.
    main_.slideSet(kBottle, slide(true, fromRaisedView ? 2 : -1));
}

void BottleMode::leave(int to) { main_.slideSet(kBottle, slide(false, to)); }

engine::Sequence BottleMode::slide(bool in, int other) {
    engine::GameObject& cam = main_.object();
    const ModeSets& sets = main_.sets;
    if (in) {
        // After a switch that took over a slide, the camera is wherever that slide left it.
        if (other >= -1 && other <= 2) {
            const camera::Approach toBottle(cam, camera::kBottleView);
            // One step per frame until the camera has arrived; if it is already there, the loop
            // ends without waiting a frame.
            while (!toBottle.arrived(cam)) {
                camera::stepCamera(cam, -8.7f, toBottle.target(), 5, 120,
                                   camera::stepFactor(main_.world()));
                co_await main_.frameTimer;
            }
        }
        setActive(main_.tutorial, true);
        main_.tutorialTrigger("bottle");
        setActive(sets.firstChair, false);
        // Set only once the camera is in place, so that a mode change is not allowed by this
        // sequence while it still moves the camera.
        main_.allowModeChange = true;
        co_return;
    }
    setActive(sets.bottleModeGroup, false);
    // Toward kick the chair is not put on the pivot, and the camera is left alone.
    if (other == kKick) {
        main_.allowModeChange = true;
        co_return;
    }
    main_.showChairOnPivot();
    if (other != kStack) {
        // The entering sequence of the new mode moves the camera.
        main_.allowModeChange = true;
        co_return;
    }
    // Stack is the one mode whose camera move is made here, so mode changes stay off until it
    // ends.
    const camera::Approach toStack(cam, camera::kStackView);
    while (!toStack.arrived(cam)) {
        camera::stepCamera(cam, -8.7f, toStack.target(), 5, 70, camera::stepFactor(main_.world()));
        co_await main_.frameTimer;
    }
    setActive(main_.tutorial, true);
    main_.tutorialTrigger("stack");
    main_.allowModeChange = true;
}

void BottleMode::press() {
    InputControl& in = input_;
    if (in.tutorial) in.tutorial->setActive(false);
    // The pivot is kinematic after a release and has to be made dynamic again for the next swing.
    if (auto* rb = bodyOf(in.bottlePivot)) rb->setKinematic(false);
    in.startSequence(in.rotateBottlePivot(), "rotateBottlePivot");
    if (main_.userSharedGame && in.bottleModeGroup) {
        engine::GameObject* bottle = in.bottleModeGroup->find(paths::kBottle);
        if (auto* ps = bottle ? bottle->getComponent<engine::ParticleSystem>() : nullptr)
            ps->play();
        if (auto* tilt = bottle ? bottle->getComponent<BottleParticlesManager>() : nullptr)
            tilt->setEnabled(true);
    }
}

void BottleMode::release() {
    InputControl& in = input_;
    if (!in.bottlePivot || !in.bottleModeGroup) return;
    // The bottle is let go before the pivot freezes; the other way round, the joint would tie it
    // to a body that no longer moves.
    if (auto* joint = in.bottlePivot->getComponent<engine::FixedJoint>())
        joint->setConnectedBody(nullptr);
    if (auto* rb = bodyOf(in.bottlePivot)) rb->setKinematic(true);
    engine::GameObject* platform = in.bottleModeGroup->find(paths::kButtonPlatform);
    engine::GameObject* bottle = in.bottleModeGroup->find(paths::kBottle);
    if (!platform) return;
    // Only the exact places get a push: the bottle keeps the swing's velocity in any case.
    const PlatformDistance* d = platformAtZ(platform->localPosition().z);
    // With the platform at z -4.7 the bottle gets the impulse (0, 1, -1); at -3.7 the row's
    // impulse is zero and nothing is added.
    if (d && d->releaseImpulse != engine::Vec3(0.0f))
        if (auto* rb = bodyOf(bottle)) rb->addForce(d->releaseImpulse, engine::ForceMode::Impulse);
}

// Passing false keeps the chair's colour; only restart() lets the reset draw a new one.
void BottleMode::retry() { gate_.resetMode(false); }

void BottleMode::restart() { gate_.resetMode(true); }

engine::GameObject* BottleMode::landingTarget() const {
    return childAt(main_.sets.bottleModeGroup, paths::kCatapultButton);
}

}  // namespace tumbleseat
