// The kick mode's flights: the chair's kick, the boss's jump with the camera's orbit, and the
// boss's step forward with the camera's sway while a magnitude is chosen.
#include <algorithm>

#include "game/Main.h"
#include "kick/KickFlight.h"
#include "kick/KickModeManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/dynamics/RigidBody.h"
#include "play/InputControl.h"

namespace tumbleseat {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kDegToRad = 0.017453292f;

// Turns an object about a world vertical axis through a point: its position and rotation.
void rotateAroundVertical(GameObject& o, const Vec3& point, float degrees) {
    const engine::Quat q = glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0));
    o.setPositionAndRotation(point + q * (o.position() - point), q * o.rotation());
}

void launch(GameObject* o, const KickFlight& f, float spin) {
    auto* rb = o ? o->getComponent<engine::RigidBody>() : nullptr;
    if (!rb) return;
    rb->setKinematic(false);
    rb->addForce({0, f.Fy, -f.Fx}, engine::ForceMode::Impulse);
    rb->setAngularVelocity({spin, 0, 0});
}

}  // namespace

engine::Sequence KickModeManager::throwChair() {
    if (mainRef) mainRef->playSound(3);
    co_await arrowForceTimer;
    chairMagnitude = magnitude;
    angle = (angle - 270.0f) * kDegToRad;
    const float yDelta = currentPlatform->position().y - nextPlatform->position().y;
    const KickFlight f = kickFlight(chairLaunchSpeed(magnitude), angle, yDelta);
    if (kickChair) {
        lastChairPos = kickChair->position();
        lastChairRot = kickChair->rotation();
    }
    launch(kickChair, f, flightSpin(chairTurn(yDelta), f.flightTime));
}

engine::Sequence KickModeManager::bossJump() {
    if (mainRef) mainRef->playSound(2);
    if (auto* a = bossAnimator()) a->setTrigger("jump");
    // One bar either way still matches the chair's kick.
    if (magnitude == chairMagnitude - 1 || magnitude == chairMagnitude + 1)
        magnitude = chairMagnitude;
    const float yDelta = currentPlatform->position().y - nextPlatform->position().y;
    const KickFlight f = kickFlight(bossLaunchSpeed(magnitude), angle, yDelta);

    // The holder is centred on the boss, so that the boss turns about itself.
    GameObject* bp = bossParent();
    GameObject* b = boss();
    if (bp && b) {
        const Vec3 at = b->position();
        bp->setPosition({0, at.y + 1.4f, at.z - 0.3f});
        b->setLocalPosition({0, b->localPosition().y, 0.3f});
    }
    launch(bp, f, flightSpin(6.28f, f.flightTime));
    startSequence(watchBossFlight(), "watchBossFlight");

    GameObject* rig = cameraParent();
    const Vec3 cameraPivot = nextPlatform->position() + Vec3(0, 0, 3);
    const float newCameraHeight = followCameraHeight(nextPlatform->position().y);
    const engine::WaitPhysicsStep fixedUpdateTimer;
    if (magnitude != chairMagnitude || !rig || !cameraTransform) co_return;

    // Around the landing platform, to the far side of the course and back at the next stage.
    const float direction = rig->eulerAngles().y < 240.0f ? 1.0f : -1.0f;
    auto going = [&] {
        const float yaw = rig->eulerAngles().y;
        return direction > 0 ? yaw < 240.0f : yaw > 2.0f;
    };
    while (going()) {
        const float dt = world().clock().deltaTime();
        rotateAroundVertical(*rig, cameraPivot, dt * 100.0f * direction);
        Vec3 local = cameraTransform->localPosition();
        local.y = engine::lerpClamped(local.y, newCameraHeight, dt * 0.5f);
        cameraTransform->setLocalPosition(local);
        co_await fixedUpdateTimer;
    }
}

engine::Sequence KickModeManager::watchBossFlight() {
    co_await bossFlightLimit_;
    GameObject* bp = bossParent();
    auto* rb = bp ? bp->getComponent<engine::RigidBody>() : nullptr;
    if (!rb || rb->isKinematic() || actionID != 3) co_return;
    rb->setKinematic(true);
    tryAgain(false);
}

engine::Sequence KickModeManager::cameraWaitForce(engine::Vec3 bossPosition) {
    GameObject* rig = cameraParent();
    GameObject* b = boss();
    GameObject* bp = bossParent();
    if (!rig || !b || !bp) co_return;
    const float deltaTime5 = 5.0f * world().clock().deltaTime();
    auto stepBoss = [&] {
        b->setLocalPosition(engine::lerpClamped(b->localPosition(), bossPosition, deltaTime5));
        const float yaw = engine::lerpClamped(b->eulerAngles().y, 180.0f, deltaTime5);
        b->setRotation(engine::eulerToQuat({0, yaw, 0}));
    };
    auto swayRig = [&](float toward) {
        const float dt = world().clock().deltaTime();
        const float yaw = engine::lerpClamped(rig->eulerAngles().y, toward, dt * 0.1f);
        rig->setRotation(engine::eulerToQuat({0, yaw, 0}));
    };
    if (bp->position().z > 3.0f) {
        // On the first platform the rig sways slowly between yaw 1 and 22 while the boss walks
        // up to its place.
        while (waitForce) {
            while (waitForce && rig->eulerAngles().y < 22.0f) {
                swayRig(32.0f);
                stepBoss();
                co_await endOfFrame_;
            }
            while (waitForce && rig->eulerAngles().y > 1.0f) {
                swayRig(-10.0f);
                co_await endOfFrame_;
            }
        }
    } else {
        while (waitForce && (b->localPosition().x >= 0.01f || b->localPosition().x <= -0.01f)) {
            stepBoss();
            co_await endOfFrame_;
        }
    }
}

}  // namespace tumbleseat
