/*
 * Runs the stacking game from throw to judgement. release lets the chair go, sets
 * awaitingJudgement_ and starts the createChair sequence; setChairContact may score and freeze the
 * chair before the time limit ends, and the sequence then either makes the next chair or takes an
 * attempt away. The chair, the one below and the chairContact flag are shared through
 * InputControl, so the order in which they change matters. restart puts back the flag, the camera
 * and the stack before the chairs are reset.
 */
#include "play/stack/StackMode.h"

#include <cmath>

#include "effects/ChairTrail.h"
#include "game/Main.h"
#include "game/SceneEdits.h"
#include "platform/core/World.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/ImageWidget.h"
#include "play/ChairContact.h"
#include "play/ChairPaths.h"
#include "play/InputControl.h"

namespace tumbleseat {

void StackMode::enter(int) { setActive(main_.sets.firstChair, true); }

float StackMode::stackImpulse(float upForce, int score) {
    // Grows with the score and levels off: with upForce 0.195, score 0 gives about 0.22, score 124
    // about 17.3, and the limit is 27.3.
    return upForce * 140.0f * (1.0f - std::exp(-(float(score) + 1.0f) / 125.0f));
}

float StackMode::angularDragStep(int s) {
    // Tested from the highest band down, so the first match is the score's own band; 45, for
    // example, gives 0.00075.
    if (s >= 70) return 0.00001f;
    if (s >= 60) return 0.0001f;
    if (s >= 50) return 0.00003f;
    if (s >= 40) return 0.00075f;
    if (s >= 1) return 0.0004f;
    return 0.0f;
}

void StackMode::press() { input_.pressChair(); }

void StackMode::release() {
    input_.releaseChair();
    if (auto* rb = bodyOf(input_.chair))
        rb->addForce({0, stackImpulse(input_.upForce, main_.getCurrentScore()), 0},
                     engine::ForceMode::Impulse);
    // Set before the sequence starts, since setChairContact turns away any contact while it is
    // false.
    awaitingJudgement_ = true;
    input_.startSequence(input_.createChair(), "createChair");
}

engine::GameObject* StackMode::thrownObject() const { return input_.chair; }

engine::GameObject* StackMode::landingTarget() const { return input_.lowerChair; }

ThrowOutlook StackMode::throwOutlook() const {
    if (!awaitingJudgement_) return ThrowOutlook::Open;
    if (input_.chairContact) return ThrowOutlook::Landed;
    engine::GameObject* chair = input_.chair;
    engine::GameObject* lower = input_.lowerChair;
    const engine::RigidBody* rb = bodyOf(chair);
    if (!chair || !lower || !rb) return ThrowOutlook::Open;
    // Well below the top chair and still dropping: the contact trigger under its seat only
    // moves further from the sensor above.
    if (chair->position().y < lower->position().y - 0.5f && rb->velocity().y < -0.5f)
        return ThrowOutlook::Lost;
    return ThrowOutlook::Open;
}

void StackMode::cancelHold() { input_.putChairBack(); }

void StackMode::restart() {
    // Cleared first, so that a chair still touching a sensor can no longer score.
    awaitingJudgement_ = false;
    main_.object().setPositionAndRotation(main_.cameraInitPosition, main_.cameraInitRotation);
    resetStack();
    input_.resetChairs();
}

// The restart's own part: an empty stack on the bottom chair, the throw's rules from the start.
void StackMode::resetStack() {
    InputControl& in = input_;
    in.upForce = 0.195f;
    in.angularDrag = 0;
    // createChair adds 0.025 for each landing, so ten landings into a run the limit is 2.25
    // seconds.
    in.timeOut = 2;
    if (auto* rb = bodyOf(in.chair)) rb->setAngularDrag(0);
    in.stackChairColorCounter = main_.getUnlockedChairColor();
    // The first landing switches this sensor off; without it a new run could not register its
    // first landing.
    setActive(in.firstChair->find(paths::kChairSensor), true);
    in.lowerChair = in.firstChair;
    in.lowerChair->setPositionAndRotation(in.firstChairPosition, in.firstChairRotation);
    stopBody(in.lowerChair);
    setActive(in.boxBase, false);
    if (in.boxBase) in.boxBase->setLocalScale({37, 28, 32});
    if (in.chairsGroup) {
        // Landed chairs hang under the group's first child, so replacing that child clears the
        // stack and gives the next run an empty parent.
        if (in.chairsGroup->childCount() > 0) in.world().destroy(*in.chairsGroup->child(0));
        in.world().createObject("Stack", in.chairsGroup);
    }
}

engine::Sequence StackMode::createChair() {
    InputControl& in = input_;
    engine::World& world = in.world();
    if (in.pivot) in.pivot->setPosition({0, 2.5f, 0});
    // Taken at the throw, so the longer limit set further down applies from the next one.
    const engine::WaitSeconds limit(in.timeOut);
    co_await limit;
    // From here a late contact no longer counts, whichever way the judgement goes.
    awaitingJudgement_ = false;
    setKinematic(in.chair, true);
    if (in.chairContact) {
        if (engine::GameObject* trigger = in.chair->find(paths::kChairContactTrigger))
            if (auto* cc = trigger->getComponent<ChairContact>()) world.destroy(*cc);
        if (auto* trail = in.chair->getComponent<ChairTrail>()) world.destroy(*trail);
        if (auto* ps = in.chair->getComponent<engine::ParticleSystem>()) world.destroy(*ps);
        // Must come before chairTransform moves on to the new chair, or that chair would become
        // its own landing target.
        in.lowerChair = in.chairTransform;

        in.chair = &world.instantiate(*in.chairPrefab, in.projectileChairPosition,
                                      in.projectileChairRotation);
        in.chairTransform = in.chair;
        if (auto* rb = bodyOf(in.chair)) rb->setMaxAngularVelocity(100);
        in.chairParticle = in.chair->getComponent<engine::ParticleSystem>();

        if (in.stackChairColorCounter == -1)
            in.stackChairColorCounter = main_.getUnlockedChairColor();
        engine::Color colour(1.0f);
        if (in.chairColorsGroup && in.stackChairColorCounter >= 0 &&
            std::size_t(in.stackChairColorCounter) < in.chairColorsGroup->childCount())
            if (auto* swatch = in.chairColorsGroup->child(std::size_t(in.stackChairColorCounter))
                                   ->getComponent<engine::ImageWidget>())
                colour = swatch->color;
        if (auto* r = in.chair->getComponent<engine::MeshRenderer>()) r->material().color = colour;
        // Down to swatch 0, then -1 to start again; a colour below every swatch (from a
        // damaged save) starts again at once instead of counting on down past the end.
        in.stackChairColorCounter =
            in.stackChairColorCounter > 0 ? in.stackChairColorCounter - 1 : -1;
        if (in.chairParticle) in.chairParticle->startColor = colour;

        if (auto* joint = in.pivot->getComponent<engine::FixedJoint>())
            joint->setConnectedBody(bodyOf(in.chair));
        if (engine::GameObject* trigger = in.chair->find(paths::kChairContactTrigger))
            if (auto* cc = trigger->getComponent<ChairContact>()) cc->inputControlRef = &in;

        const int s = main_.getCurrentScore();
        // Adds up over the run: score 1 adds 0.0004 and score 2 adds 0.0008, so the third throw
        // flies with 0.0012.
        in.angularDrag += float(s) * angularDragStep(s);
        if (auto* rb = bodyOf(in.chair)) rb->setAngularDrag(in.angularDrag);
        // Left true, it would make setChairContact refuse the next landing and this sequence take
        // a miss for one.
        in.chairContact = false;
        engine::GameObject& cam = main_.object();
        cam.setPosition(cam.position() +
                        engine::Vec3(-in.cameraAdjustX, in.cameraAdjustY, -in.cameraAdjustZ));
        in.timeOut += 0.025f;
        main_.resetAttemptsLeft();
        in.touchAllowed = true;
    } else {
        if (auto* ps = in.chair->getComponent<engine::ParticleSystem>()) ps->stop();
        if (main_.decrementAttemptsLeft() <= 0)
            in.runStackGameOver();
        else
            in.tryStackAgain();
    }
}

void StackMode::setChairContact() {
    InputControl& in = input_;
    // One landing a throw: the chair is frozen on the stack at the first contact.
    if (!awaitingJudgement_ || in.chairContact || !in.lowerChair || !in.chairTransform) return;
    in.chairContact = true;
    main_.incrementCurrentScore();
    const int s = main_.getCurrentScore();
    // From the second landing the chair below is one made during the run, so its body and sensor
    // can go for good. The first landing is on the scene's bottom chair, which a restart uses
    // again, so that one is only frozen and its sensor switched off.
    if (s >= 2) {
        if (auto* rb = bodyOf(in.lowerChair)) in.world().destroy(*rb);
        if (engine::GameObject* sensor = in.lowerChair->find(paths::kChairSensor))
            in.world().destroy(*sensor);
    } else {
        setKinematic(in.lowerChair, true);
        setActive(in.lowerChair->find(paths::kChairSensor), false);
        // Put back before its position is read below, because the landed chair is placed 0.2 above
        // it.
        in.lowerChair->setPositionAndRotation(in.firstChairPosition, in.firstChairRotation);
        setActive(in.boxBase, true);
    }
    // The chair is snapped into its place at once; the picture eases it there from the touch.
    const engine::Vec3 touchedAt = in.chairTransform->position();
    const engine::Quat touchedTurn = in.chairTransform->rotation();
    const engine::Vec3 below = in.lowerChair->position();
    in.chairTransform->setPositionAndRotation({0, below.y + 0.2f, below.z}, in.firstChairRotation);
    setKinematic(in.chairTransform, true);
    if (in.chairsGroup && in.chairsGroup->childCount() > 0)
        in.chairTransform->setParent(in.chairsGroup->child(0));
    if (in.boxBase) {
        const engine::Vec3 sc = in.boxBase->localScale();
        // One step of 10 a landing: 32 becomes 42, then 52, until a restart sets it back.
        in.boxBase->setLocalScale({37, 28, sc.z + 10});
    }
    landingCues.landed(*in.chairTransform, touchedAt, touchedTurn);
}

void StackMode::retry() {
    InputControl& in = input_;
    in.chair->setPositionAndRotation(in.projectileChairPosition, in.projectileChairRotation);
    if (auto* joint = in.pivot->getComponent<engine::FixedJoint>())
        joint->setConnectedBody(bodyOf(in.chair));
    // Before the first landing the bottom chair is not yet frozen, so a miss may have knocked it
    // away; later the chair below is fixed.
    if (main_.getCurrentScore() == 0) {
        in.lowerChair->setPositionAndRotation(in.firstChairPosition, in.firstChairRotation);
        stopBody(in.lowerChair);
    }
    in.touchAllowed = true;
}

}  // namespace tumbleseat
