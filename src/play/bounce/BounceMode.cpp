/*
 * Runs a bounce throw from press to verdict, and slides the mode's group and the camera on a mode
 * switch. After a release two sequences run side by side: one pushes the chair down, the other
 * waits and then judges its height and tilt once a second. The verdict changes the score or the
 * attempts, after which retry seats the chair for the next throw or the game ends. Spin, joint and
 * touch state stay in InputControl.
 */
#include "play/bounce/BounceMode.h"

#include "game/CameraMoves.h"
#include "game/Main.h"
#include "game/SceneEdits.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/ParticleSystem.h"
#include "play/InputControl.h"

namespace tumbleseat {

namespace {

// The chair is modelled standing on its local y axis; the rules read its angles in the frame
// of a model that stands on its z axis (upright reads 270 about x), so both are turned into
// that frame before reading.
const engine::Quat kRulesFrame = engine::eulerToQuat({-90, 0, 0});

void setChairDrag(engine::GameObject* chair, float drag) {
    if (auto* rb = bodyOf(chair)) rb->setDrag(drag);
}

}  // namespace

void BounceMode::enter(int) {
    setActive(main_.sets.bounceGroup, true);
    main_.slideSet(kBounce, slideIn());
}

void BounceMode::leave(int to) { main_.slideSet(kBounce, slide(false, to)); }

engine::Sequence BounceMode::slide(bool in, int other) {
    if (in) return slideIn();
    return other == kStack ? slideOutTowardStack() : slideAway();
}

// Entering ends once both the group and the camera are in place: a switch that takes over a
// slide can find the group nearly up and the camera still far away.
engine::Sequence BounceMode::slideIn() {
    engine::GameObject& cam = main_.object();
    engine::GameObject* group = main_.sets.bounceGroup;
    while ((group && group->position().y < 1.1f) ||
           !camera::nearViewpoint(cam, camera::kRaisedViewZ)) {
        const float t = camera::stepFactor(main_.world());
        // The goal of 1.11 lies just past the 1.1 the loop tests, so steps that only close in on
        // it can still end the loop.
        camera::stepY(group, 0, 1.11f, -1, t);
        camera::stepCamera(cam, -11.88f, camera::kRaisedViewZ, 4.958f, 117.61f, t);
        co_await main_.frameTimer;
    }
    setChairDrag(main_.sets.currentChair(), 0.3f);
    setActive(main_.tutorial, true);
    main_.tutorialTrigger("bounce");
    setActive(main_.sets.firstChair, false);
    // The animator comes on only once the camera has arrived, so it does not pull against the
    // steps above.
    if (engine::Animator* a = main_.cameraAnimator()) a->setEnabled(true);
    main_.allowModeChange = true;
}

engine::Sequence BounceMode::slideOutTowardStack() {
    engine::GameObject& cam = main_.object();
    engine::GameObject* group = main_.sets.bounceGroup;
    if (engine::Animator* a = main_.cameraAnimator()) a->setEnabled(false);
    const camera::Approach toStack(cam, camera::kStackView);
    // Only the camera decides the end; the group is then hidden at whatever height it has reached.
    while (!toStack.arrived(cam)) {
        const float t = camera::stepFactor(main_.world());
        camera::stepY(group, 0, -2, -1, t);
        camera::stepCamera(cam, -8.7f, toStack.target(), 5, 70, t);
        co_await main_.frameTimer;
    }
    setActive(group, false);
    setChairDrag(main_.sets.currentChair(), 0);
    setActive(main_.tutorial, true);
    main_.tutorialTrigger("stack");
    main_.allowModeChange = true;
}

engine::Sequence BounceMode::slideAway() {
    engine::GameObject* group = main_.sets.bounceGroup;
    if (engine::Animator* a = main_.cameraAnimator()) a->setEnabled(false);
    while (group && group->position().y > -7) {
        camera::stepY(group, 0, -7.01f, -1, camera::stepFactor(main_.world()));
        co_await main_.frameTimer;
    }
    setActive(group, false);
    setChairDrag(main_.sets.currentChair(), 0);
}

float BounceMode::uprightAngle(const engine::Quat& chairRotation) {
    // An unrotated chair leaves just the frame's -90 about x, which reads as 270, the upright
    // value judge looks for.
    return engine::quatToEuler(chairRotation * kRulesFrame).x;
}

BounceMode::Look BounceMode::judge(float height, float eulerX, int secondsPassed) {
    // Falling is tested first, so time never turns a miss into a point. At height 1.32, an angle
    // of 270 lands at once, while 300 is undecided at 5 seconds and lands at 7; height 1.2 is a
    // miss at any time.
    if (height < kFallenBelow) return Look::Fallen;
    if ((height < kStandingBelow && eulerX > 269 && eulerX < 271) || secondsPassed >= 7)
        return Look::Landed;
    return Look::Undecided;
}

void BounceMode::press() { input_.pressChair(); }

void BounceMode::release() {
    input_.releaseChair();
    input_.startSequence(input_.pushDownChair(), "pushDownChair");
    input_.startSequence(input_.manageBounceMode(), "manageBounceMode");
}

engine::Sequence BounceMode::pushDownChair() {
    engine::GameObject* chair = input_.chair;
    if (auto* rb = bodyOf(chair)) rb->addForce({0, -1, 0}, engine::ForceMode::Impulse);
    int countdown = 10;
    do {
        // Pushed 0.2 ahead of its origin, the chair also turns about x.
        if (auto* rb = bodyOf(chair))
            rb->addForceAtPosition({0, -11, 4}, chair->position() + engine::Vec3(0, 0, 0.2f));
        // One push per physics step, whatever the frame rate: the countdown from 10 to 0 gives
        // ten.
        co_await physicsStep_;
        --countdown;
    } while (countdown >= 1);
}

engine::Sequence BounceMode::manageBounceMode() {
    InputControl& in = input_;
    co_await firstLookDelay_;
    // The 2 second delay plus the loop's first 1 second wait makes 3. The looks fall at 3, 4, 5, 6
    // and 7, and judge always decides at 7, so the loop ends.
    int secondsPassed = 3;
    bool waitChair = true;
    bool gameOver = false;
    do {
        co_await lookDelay_;
        if (auto* ps = in.chair->getComponent<engine::ParticleSystem>()) ps->stop();
        const Look look =
            judge(in.chair->position().y, uprightAngle(in.chair->rotation()), secondsPassed);
        if (look == Look::Fallen) {
            // Each miss costs an attempt; the last one ends the run and skips the retry below.
            if (main_.decrementAttemptsLeft() <= 0) {
                runGameOver();
                gameOver = true;
            }
            waitChair = false;
        } else if (look == Look::Landed) {
            main_.incrementCurrentScore();
            main_.resetAttemptsLeft();
            waitChair = false;
        }
        ++secondsPassed;
    } while (waitChair);
    if (!gameOver) in.tryBounceAgain();
    engine::Clock& clock = in.world().clock();
    // Reached after a game over too, so a slow motion does not outlast its throw.
    if (clock.timeScale() < 1) {
        if (engine::Animator* camera = main_.cameraAnimator()) camera->setTrigger("GoBack");
        clock.setTimeScale(1);
    }
}

void BounceMode::retry() {
    InputControl& in = input_;
    // The chair is kinematic while it is moved, so forces cannot disturb it. The pivot is placed
    // before the joint takes the chair, and touch opens last, once the chair is ready.
    setKinematic(in.chair, true);
    in.pivot->setPosition({0, 2.5f, 0});
    in.seatChairOnPivot();
    setKinematic(in.chair, false);
    in.touchAllowed = true;
}

void BounceMode::runGameOver() { main_.runGameOver(); }

engine::GameObject* BounceMode::thrownObject() const { return input_.chair; }

engine::GameObject* BounceMode::landingTarget() const {
    return main_.sets.bounceGroup ? main_.sets.bounceGroup->find("Target") : nullptr;
}

// At rest, the last look (which counts any pose that stayed up) already has its answer.
ThrowOutlook BounceMode::throwOutlook() const {
    engine::GameObject* chair = input_.chair;
    if (input_.touchAllowed || input_.playing || !chair || !bodyAtRest(bodyOf(chair)))
        return ThrowOutlook::Open;
    // Passing 7 rules out Undecided, so a resting chair that has not fallen counts as landed.
    return judge(chair->position().y, uprightAngle(chair->rotation()), 7) == Look::Fallen
               ? ThrowOutlook::Lost
               : ThrowOutlook::Landed;
}

// The looks start only on a release, so a cancelled hold costs no attempt.
void BounceMode::cancelHold() { input_.putChairBack(); }

void BounceMode::restart() { input_.resetChairs(); }

}  // namespace tumbleseat
