/*
 * Turns presses, drags and releases on the play area into calls on the current mode's rules, the
 * chair carousel or the controller. A press is tested against the carousel's colliders first, and
 * only then can it start a throw. Two flags carry the throw: a press needs touchAllowed and sets
 * playing, a release clears both, and putChairBack or resetChairs opens touch again. The pivot's
 * spin runs only while touchAllowed holds. The start step has to come first, because it records
 * the launch pose that seating the chair restores.
 */
#include "play/InputControl.h"

#include "game/Main.h"
#include "game/SceneEdits.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/PhysicsSystem.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/Tintable.h"
#include "platform/services/AdsSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/PointerEvent.h"
#include "play/ChairPaths.h"
#include "play/bounce/BounceMode.h"
#include "play/stack/StackMode.h"
#include "play/stairs/StairsMode.h"

namespace tumbleseat {

namespace {}  // namespace

void InputControl::describe(engine::Fields& f) {
    f.add("pivotAngVelocity", pivotAngVelocity);
    f.add("xTarget", xTarget);
    f.add("chairContact", chairContact);
    f.add("playing", playing);
    f.add("chairBoxTap", chairBoxTap);
    f.add("upForce", upForce);
    f.add("angularDrag", angularDrag);
    f.add("timeOut", timeOut);
    f.add("stackChairColorCounter", stackChairColorCounter);
    f.add("touchAllowed", touchAllowed);
    f.add("chairModel", chairModel);
    f.add("firstChairPosition", firstChairPosition);
    f.add("projectileChairPosition", projectileChairPosition);
    // The chair in play and the landed ones are copies named like their template: a tester
    // follows these references to them.
    f.addObject("chair", chair);
    f.addObject("chairPrefab", chairPrefab);
    f.addObject("firstChair", firstChair);
    f.addObject("lowerChair", lowerChair);
    f.addObject("stair", stair);
    f.addObject("pivot", pivot);
    f.addObject("chairsGroup", chairsGroup);
    f.addObject("stairsGroup", stairsGroup);
    f.addObject("bounceGroup", bounceGroup);
    f.addObject("bottleModeGroup", bottleModeGroup);
    f.addObject("bottlePivot", bottlePivot);
    f.addObject("kickGroup", kickGroup);
    f.addObject("boxBase", boxBase);
    f.addList("chairPrefabs", chairPrefabs);
    f.sequence("moveUnlockableChairs",
               [this](const engine::SequenceArg&) { return moveUnlockableChairs(); });
}

// ------------------------------------------------------------------ start-up

void InputControl::start() {
    mainRef = main::find(world());
    if (auto* rb = bodyOf(pivot)) rb->setMaxAngularVelocity(100);
    if (auto* rb = bodyOf(chair)) rb->setMaxAngularVelocity(100);
    stackChairColorCounter = mainRef ? mainRef->getUnlockedChairColor() : 0;
    xTarget = 0;
    pivotAngVelocity = 4.5f;
    upForce = 0.195f;
    angularDrag = 0;
    chairContact = false;
    playing = false;
    touchAllowed = true;
    chairBoxTap = false;
    if (lowerChair) {
        firstChairPosition = lowerChair->position();
        firstChairRotation = lowerChair->rotation();
    }
    // This is the launch pose that seatChairOnPivot brings the chair back to, so it is read before
    // a press can swing the chair away from it.
    if (chairTransform) {
        projectileChairPosition = chairTransform->position();
        projectileChairRotation = chairTransform->rotation();
    }
    timeOut = 2;
    cameraAdjustX = 0.113f;
    cameraAdjustY = 0.0756f;
    cameraAdjustZ = 0.0433f;
    // The colour channels are written as 255, not 1: a renderer clamps them to white.
    if (engine::GameObject* hint = tutorial ? tutorial->find(paths::kTutorialHint) : nullptr)
        for (auto& c : hint->components())
            if (auto* t = dynamic_cast<engine::Tintable*>(c.get())) {
                t->setTint({255, 255, 255, 0.5f});
                break;
            }
    chairModel = mainRef ? mainRef->lastUnlockedChair : 0;
    // The row shifts by 3 units toward negative x per chair: model 4 gives x = -12.
    xTarget = float(chairModel) * -3.0f;
    if (unlockableChairs) {
        engine::Vec3 p = unlockableChairs->position();
        p.x = xTarget;
        unlockableChairs->setPosition(p);
        // Slot 0 is skipped and keeps its scene state. With chairModel 2 and five children, slots
        // 1 and 2 lose their box and show their model; the child count stops a chair number larger
        // than the row.
        for (int i = 1; i <= chairModel && i < int(unlockableChairs->childCount()); ++i) {
            engine::GameObject* slot = unlockableChairs->child(std::size_t(i));
            setActive(slot->find(paths::kCarouselBox), false);
            setActive(slot->find(paths::kCarouselModel), true);
        }
    }
    chairParticle = chair ? chair->getComponent<engine::ParticleSystem>() : nullptr;
}

void InputControl::update() {
    auto* input = world().service<engine::InputSystem>();
    if (!input || !input->keyDown(engine::Key::Back)) return;
    auto* ads = world().service<engine::AdsSdk>();
    // An ad that takes the back press uses it up; otherwise the same press would also move the
    // game back.
    if (ads && ads->onBackPressed()) return;
    if (mainRef) mainRef->goBack();
}

// ------------------------------------------------------------------ the press

bool InputControl::onPointerDown(const engine::PointerEvent& e) {
    if (!mainRef) return true;
    auto* input = world().service<engine::InputSystem>();
    engine::Vec2 at = e.position;
    if (input && input->touchCount() > 0) at = input->touch(0).position;

    // Without a camera or physics the count stays 0, so the press is treated as one on the play
    // area.
    std::size_t hits = 0;
    engine::GameObject* camObject = engine::findMainCamera(world());
    auto* cam = camObject ? camObject->getComponent<engine::Camera>() : nullptr;
    auto* physics = world().service<engine::PhysicsSystem>();
    if (cam && physics) {
        const engine::Ray ray = cam->screenPointToRay(at, engine::uiDisplay(world()));
        hits = physics->raycastAll(ray.origin, ray.direction, 100.0f, 1u << kCarouselLayer).size();
    }
    // The number of colliders under the finger picks the case: one is a carousel press, two a
    // purchase attempt, and none or more than two falls through to play. The chair is unlocked
    // only if buyChair returns true.
    if (hits == 1) {
        carousel.press();
    } else if (hits == 2) {
        if (mainRef->buyChair()) unlockChairNow();
    } else if (touchAllowed) {
        playPress();
    } else {
        mainRef->pressRefused(at);
    }
    return true;
}

void InputControl::playPress() {
    main& m = *mainRef;
    m.hideMenuForPlay();
    if (ModeRules* rules = m.currentRules()) rules->press();
    m.enterRun();
    // From here onPointerUp treats a lift as a throw; the lift of a press that never got this far
    // is ignored.
    playing = true;
}

void InputControl::pressChair() {
    setActive(tutorial, false);
    // releaseChair leaves the pivot kinematic, and a kinematic body is not turned by an angular
    // velocity, so both bodies are made dynamic before the spin starts.
    setKinematic(chair, false);
    setKinematic(pivot, false);
    startSequence(rotatePivot(), "rotatePivot");
    if (mainRef && mainRef->userSharedGame) {
        if (chairTransform != chair) {
            chairTransform = chair;
            chairParticle = chair ? chair->getComponent<engine::ParticleSystem>() : nullptr;
        }
        if (auto* ps = chair ? chair->getComponent<engine::ParticleSystem>() : nullptr) ps->play();
    }
}

engine::Sequence InputControl::rotatePivot() {
    while (touchAllowed) {
        // Written anew every frame, so the swing keeps its speed against gravity and the chair's
        // weight.
        if (auto* rb = bodyOf(pivot)) rb->setAngularVelocity({pivotAngVelocity, 0, 0});
        co_await frameTimer_;
    }
}

bool InputControl::onPointerDrag(const engine::PointerEvent& e) {
    if (chairBoxTap) carousel.drag(e.delta);
    return true;
}

// ------------------------------------------------------------------ the release

bool InputControl::onPointerUp(const engine::PointerEvent&) {
    if (chairBoxTap) {
        carousel.release();
        return true;
    }
    if (!playing || !mainRef) return true;
    // Both flags drop before the mode's release runs: rotatePivot then stops driving the pivot,
    // and a second lift finds playing false and does nothing.
    touchAllowed = false;
    playing = false;
    if (ModeRules* rules = mainRef->currentRules()) rules->release();
    return true;
}

bool InputControl::onPointerCancel(const engine::PointerEvent& e) {
    // Only a hold in play is undone; a carousel press ends as a normal release does.
    if (chairBoxTap || !playing || !mainRef) return onPointerUp(e);
    playing = false;
    if (ModeRules* rules = mainRef->currentRules()) rules->cancelHold();
    return true;
}

void InputControl::putChairBack() {
    // A cancelled hold leaves touchAllowed true, so rotatePivot would keep spinning the pivot; it
    // has to be stopped by the name pressChair started it under.
    stopSequence("rotatePivot");
    setKinematic(pivot, true);
    if (auto* rb = bodyOf(pivot)) rb->setAngularVelocity(engine::Vec3(0.0f));
    seatChairOnPivot();
    touchAllowed = true;
}

void InputControl::seatChairOnPivot() {
    // The chair is moved before the joint takes it, so it is held at the launch pose and not where
    // it landed. Motion left from the throw is stopped last.
    chair->setPositionAndRotation(projectileChairPosition, projectileChairRotation);
    if (auto* joint = pivot->getComponent<engine::FixedJoint>())
        joint->setConnectedBody(bodyOf(chair));
    stopBody(chair);
}

void InputControl::releaseChair() {
    if (!pivot) return;
    // The joint lets go first, so the stopping pivot does not take the chair's swing with it.
    if (auto* joint = pivot->getComponent<engine::FixedJoint>()) joint->setConnectedBody(nullptr);
    setKinematic(pivot, true);
}

// ------------------------------------------------------------------ shared by the chair modes

engine::Sequence InputControl::createChair() { return stackMode->createChair(); }

void InputControl::setChairContact() {
    if (stackMode) stackMode->setChairContact();
}

void InputControl::tryStackAgain() {
    if (stackMode) stackMode->retry();
}

void InputControl::runStackGameOver() {
    if (mainRef) mainRef->runGameOver();
}

void InputControl::showWatchAdButton(int minScore) {
    if (mainRef) mainRef->offerExtraAttempts(minScore);
}

void InputControl::resetChairs() {
    // Unlike putChairBack, this leaves the pivot's body and spin alone; after a throw,
    // releaseChair has already stopped it.
    seatChairOnPivot();
    setKinematic(chair, false);
    touchAllowed = true;
}

// ------------------------------------------------------------------ the bottle mode

engine::Sequence InputControl::rotateBottlePivot() {
    // Shares touchAllowed with rotatePivot, so the same release in onPointerUp ends it.
    while (touchAllowed) {
        if (auto* rb = bodyOf(bottlePivot)) rb->setAngularVelocity({pivotAngVelocity, 0, 0});
        co_await frameTimer_;
    }
}

void InputControl::showBottleGameOver() {
    if (mainRef) mainRef->runGameOver();
}

// ------------------------------------------------------------------ stairs and bounce

engine::Sequence InputControl::manageStairsMode() { return stairsMode->manageStairsMode(); }

void InputControl::tryStairsAgain() {
    if (stairsMode) stairsMode->retry();
}

// BounceMode::release starts this and manageBounceMode through here, so both run as sequences of
// this component.
engine::Sequence InputControl::pushDownChair() { return bounceMode->pushDownChair(); }

engine::Sequence InputControl::manageBounceMode() { return bounceMode->manageBounceMode(); }

void InputControl::tryBounceAgain() {
    if (bounceMode) bounceMode->retry();
}

// ------------------------------------------------------------------ the carousel

engine::Sequence InputControl::moveUnlockableChairs() { return carousel.move(); }

void InputControl::unlockChairNow() { carousel.unlockNow(); }

}  // namespace tumbleseat
