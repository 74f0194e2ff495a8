/*
 * Puts the bottle set back for a new attempt and turns a hit on the gate into a lost one. A
 * collision raises the collided flag and starts gateContact(), which flashes the gate, takes the
 * attempt and then either resets the set or shows the game over. The button, the water, the end of
 * the dab and the mode's retry and restart use the same resetMode(), so whatever an attempt
 * changes has to be restored there.
 */
#include "bottle/GateSensor.h"

#include "bottle/BottleButtonControl.h"
#include "bottle/BottlePaths.h"
#include "bottle/ObjectInWater.h"
#include "game/Main.h"
#include "game/SceneEdits.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/MeshRenderer.h"
#include "play/InputControl.h"

namespace tumbleseat {

namespace {

using engine::Vec3;

// Where each attempt starts, in the bottle-mode group's space (rotations in degrees).
const Vec3 kChairStart{2.51f, 1.22f, -9.76f};
const Vec3 kChairStartEuler{0, 180, 0};
const Vec3 kBottleStart{-1, 1.92f, -1.5f};
const Vec3 kBottleStartEuler{-90, 0, 0};
const Vec3 kPivotStartEuler{-90, 0, -180};

const engine::Color kFlashRed{1, 0, 0, 1};
const engine::Color kFlashWhite{1, 1, 1, 1};

// The colours viewing track is complete at this many videos.
constexpr int kColourVideos = 5;

// Null when the catapult, its block or the collider is missing. The collider is on only from a
// game over at the gate until the next reset.
engine::Collider* catapultBlock(engine::GameObject* catapult) {
    engine::GameObject* block = catapult ? catapult->find(paths::kCatapultBlock) : nullptr;
    return block ? block->getComponent<engine::Collider>() : nullptr;
}

}  // namespace

void GateSensor::describe(engine::Fields& f) {
    f.add("collided", collided);
    f.addObject("bottle", bottle);
    f.addObject("catapult", catapult);
    f.addObjectOf("dabbingChair", dabbingChair);
}

void GateSensor::resetMode(bool gameOver) {
    if (catapult) catapult->setEulerAngles({0, 0, 0});
    if (dabbingChair) {
        dabbingChair->setKinematic(true);
        dabbingChair->setVelocity(Vec3(0.0f));
        dabbingChair->setAngularVelocity(Vec3(0.0f));
        engine::GameObject& chair = dabbingChair->object();
        chair.setEulerAngles(kChairStartEuler);
        chair.setLocalPosition(kChairStart);
    }
    if (bottle) {
        bottle->setLocalPosition(kBottleStart);
        bottle->setLocalEulerAngles(kBottleStartEuler);
        // The bottle is held again at once: whatever speed it came back with would only make
        // the joint jerk and the next throw differ from the last.
        stopBody(bottle);
    }
    if (bottlePivot) {
        bottlePivot->setEulerAngles(kPivotStartEuler);
        // Undoes the disconnect in BottleMode::release(). It comes after the bottle and the pivot
        // are back at their start poses, so the joint takes hold of them there and not where the
        // last throw ended.
        if (auto* joint = bottlePivot->getComponent<engine::FixedJoint>())
            joint->setConnectedBody(bottle ? bottle->getComponent<engine::RigidBody>() : nullptr);
    }
    if (inputControlRef) inputControlRef->touchAllowed = true;
    collided = false;
    // Also stops the water's pending timer, which could otherwise clear the flag of a fall in the
    // next attempt.
    if (water) water->clearFall();
    // While this is set, the water ignores the bottle; cleared, a fall costs an attempt again.
    if (bottleButtonCtrl) bottleButtonCtrl->triggered = false;
    if (engine::Collider* block = catapultBlock(catapult)) block->setEnabled(false);
    if (targetCollider) targetCollider->setEnabled(true);

    // With 4 videos watched the colour stays as it is; from 5 on, each restart draws a new one.
    if (gameOver && mainRef && mainRef->watchColors >= kColourVideos && dabbingChair) {
        engine::GameObject* figure = dabbingChair->object().find(paths::kDabbingFigure);
        auto* r = figure ? figure->getComponent<engine::MeshRenderer>() : nullptr;
        // Unlike the gate's flash, this changes the shared material, so whatever else uses it
        // takes the colour too.
        if (r && r->sharedMaterial())
            r->sharedMaterial()->color = world().random().colorHSV(0, 1, 1, 1, 0.5f, 1);
    }
}

void GateSensor::onCollisionEnter(const engine::Collision&) {
    // The flag stays up through the flashes, and after a game over until the restart, so further
    // contacts cost nothing.
    if (collided) return;
    collided = true;
    startSequence(gateContact(), "gateContact");
    if (targetCollider) targetCollider->setEnabled(false);
}

engine::Sequence GateSensor::gateContact() {
    // The renderer's own copy of the material: other objects that share it do not flash.
    auto* r = object().getComponent<engine::MeshRenderer>();
    // Red, white, red, white, each held for 0.15 s: the gate ends white after about 0.6 s.
    for (int flash = 0; flash < 4; ++flash) {
        if (r) r->material().color = flash % 2 == 0 ? kFlashRed : kFlashWhite;
        co_await flashTimer_;
    }
    if (!mainRef) co_return;
    // At zero or below, the set stays as it lies, with the block's collider on, until a restart
    // resets it.
    if (mainRef->decrementAttemptsLeft() <= 0) {
        if (inputControlRef) inputControlRef->showBottleGameOver();
        if (engine::Collider* block = catapultBlock(catapult)) block->setEnabled(true);
    } else {
        resetMode(false);
    }
}

}  // namespace tumbleseat
