#include "play/stairs/StairsMode.h"

#include <algorithm>

#include "game/CameraMoves.h"
#include "game/Main.h"
#include "game/SceneEdits.h"
#include "platform/core/World.h"
#include "platform/dynamics/FixedJoint.h"
#include "platform/dynamics/RigidBody.h"
#include "platform/graphics/ParticleSystem.h"
#include "play/ChairPaths.h"
#include "play/InputControl.h"

namespace tumbleseat {

namespace {

void holdOnPivot(InputControl& in) {
    if (auto* joint = in.pivot->getComponent<engine::FixedJoint>())
        joint->setConnectedBody(bodyOf(in.chair));
}

engine::Vec3 launchPoint(const InputControl& in, int k) {
    return in.projectileChairPosition +
           engine::Vec3(0, StairsMode::kStepUp * float(k), -StairsMode::kStepAlong * float(k));
}

bool inPlace(const engine::GameObject& o, const engine::Vec3& target) {
    return glm::distance(o.position(), target) <= StairsMode::kGlideSettled;
}

engine::Vec3 pivotPoint(int k) {
    return {0, StairsMode::kStepUp * float(k) + 2.5f, -StairsMode::kStepAlong * float(k)};
}

}  // namespace

void StairsMode::enter(int) {
    if (engine::GameObject* stair = main_.sets.stair) {
        stair->setPosition({0, 0.09f, -6});
        stair->setActive(true);
    }
    main_.slideSet(kStairs, slideIn());
}

void StairsMode::leave(int to) { main_.slideSet(kStairs, slide(false, to)); }

engine::Sequence StairsMode::slide(bool in, int other) {
    if (in) return slideIn();
    return other == kStack ? slideOutTowardStack() : slideAway();
}

// Entering ends once both the stair and the camera are in place: a switch that takes over a
// slide can find the camera still far away.
engine::Sequence StairsMode::slideIn() {
    engine::GameObject& cam = main_.object();
    engine::GameObject* stair = main_.sets.stair;
    while ((stair && stair->position().z < -1.39f) ||
           !camera::nearViewpoint(cam, camera::kRaisedViewZ)) {
        const float t = camera::stepFactor(main_.world());
        camera::stepZ(stair, 0, 0.09f, -1.38f, t);
        camera::stepCamera(cam, -8.7f, camera::kRaisedViewZ, 5, 120, t);
        co_await main_.frameTimer;
    }
    setActive(main_.tutorial, true);
    main_.tutorialTrigger("stairs");
    setActive(main_.sets.firstChair, false);
    main_.allowModeChange = true;
}

engine::Sequence StairsMode::slideOutTowardStack() {
    engine::GameObject& cam = main_.object();
    engine::GameObject* stair = main_.sets.stair;
    const camera::Approach toStack(cam, camera::kStackView);
    while (!toStack.arrived(cam)) {
        const float t = camera::stepFactor(main_.world());
        camera::stepZ(stair, 0, 0.09f, -6.1f, t);
        camera::stepCamera(cam, -8.7f, toStack.target(), 5, 70, t);
        co_await main_.frameTimer;
    }
    setActive(stair, false);
    setActive(main_.tutorial, true);
    main_.tutorialTrigger("stack");
    main_.allowModeChange = true;
}

engine::Sequence StairsMode::slideAway() {
    engine::GameObject* stair = main_.sets.stair;
    while (stair && stair->position().z > -12.5f) {
        camera::stepZ(stair, 0, 0.09f, -12.51f, camera::stepFactor(main_.world()));
        co_await main_.frameTimer;
    }
    setActive(stair, false);
}

void StairsMode::press() { input_.pressChair(); }

engine::GameObject* StairsMode::landingTarget() const { return input_.stair; }

// Between the release and the judgement the chair is in the air and the touch is locked; at
// rest, its height already says what the judgement will.
ThrowOutlook StairsMode::throwOutlook() const {
    engine::GameObject* chair = input_.chair;
    engine::GameObject* stair = input_.stair;
    if (input_.touchAllowed || input_.playing || !chair || !stair || !bodyAtRest(bodyOf(chair)))
        return ThrowOutlook::Open;
    return chair->position().y > stair->position().y + kLandedHeight ? ThrowOutlook::Landed
                                                                     : ThrowOutlook::Lost;
}

void StairsMode::release() {
    input_.releaseChair();
    input_.startSequence(input_.manageStairsMode(), "manageStairsMode");
}

engine::Sequence StairsMode::manageStairsMode() {
    InputControl& in = input_;
    co_await judgeDelay_;
    setKinematic(in.chair, true);
    if (auto* ps = in.chair->getComponent<engine::ParticleSystem>()) ps->stop();
    if (!(in.chair->position().y > in.stair->position().y + kLandedHeight)) {
        if (main_.decrementAttemptsLeft() <= 0)
            runGameOver();
        else
            in.tryStairsAgain();
        co_return;
    }

    main_.incrementCurrentScore();
    const int k = main_.getCurrentScore();
    const engine::Vec3 reached = in.stair->position();
    const engine::Vec3 nextStairPosition{0, reached.y + kStepUp, reached.z - kStepAlong};
    engine::GameObject& cam = main_.object();
    const engine::Vec3 nextCameraPosition = cam.position() + engine::Vec3(0, kStepUp, -kStepAlong);
    const engine::Vec3 nextChairPosition = launchPoint(in, k);
    engine::GameObject* container =
        in.stairsGroup ? in.stairsGroup->find(paths::kStairContainer) : nullptr;
    in.stair = &in.world().instantiate(
        *in.stairPrefab, {0, kStepUp * float(k) + 0.09f, -kStepAlong * float(k) - 9.0f},
        engine::Quat(1, 0, 0, 0), container);

    // The glide: the new stair slides in from far out while the chair and the camera move one
    // step along. It ends when all three are in place, not when the chair alone has reached
    // the launch height: a chair that came to rest at about that height would end it at once,
    // leaving the new stair far out and the next throw starting from where the chair landed.
    while (!inPlace(*in.stair, nextStairPosition) || !inPlace(cam, nextCameraPosition) ||
           !inPlace(*in.chair, nextChairPosition)) {
        const float t = std::min(1.0f, in.world().clock().physicsStep() * 10.0f);
        in.stair->setPosition(glm::mix(in.stair->position(), nextStairPosition, t));
        cam.setPosition(glm::mix(cam.position(), nextCameraPosition, t));
        in.chair->setPositionAndRotation(
            glm::mix(in.chair->position(), nextChairPosition, t),
            glm::slerp(in.chair->rotation(), in.projectileChairRotation, t));
        co_await physicsStep_;
    }
    in.pivot->setPosition(pivotPoint(k));
    holdOnPivot(in);
    setKinematic(in.chair, false);
    main_.resetAttemptsLeft();
    in.touchAllowed = true;
}

void StairsMode::retry() {
    InputControl& in = input_;
    const int k = main_.getCurrentScore();
    in.chair->setPositionAndRotation(launchPoint(in, k), in.projectileChairRotation);
    in.pivot->setPosition(pivotPoint(k));
    holdOnPivot(in);
    setKinematic(in.chair, false);
    in.touchAllowed = true;
}

void StairsMode::runGameOver() { main_.runGameOver(); }

engine::GameObject* StairsMode::thrownObject() const { return input_.chair; }

void StairsMode::cancelHold() { input_.putChairBack(); }

void StairsMode::restart() {
    main_.object().setPosition({-8.7f, 4.44f, 4.0f});
    InputControl& in = input_;
    // A fresh container for the stairs the run built, and the first stair to land on.
    if (in.stairsGroup) {
        if (engine::GameObject* old = in.stairsGroup->find(paths::kStairContainer))
            in.world().destroy(*old);
        in.world().createObject("Stairs", in.stairsGroup);
        if (in.pivot) in.pivot->setPosition({0, 2.5f, 0});
        in.stair = in.stairsGroup->find(paths::kFirstStair);
    }
    in.resetChairs();
}

}  // namespace tumbleseat
