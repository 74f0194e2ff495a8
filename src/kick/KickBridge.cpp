// The step to the next stage (the bridge and the platforms' leapfrog), the boss's reset after
// its kick, and the kick side of the course's hazards.
#include <algorithm>

#include "game/Main.h"
#include "game/SceneEdits.h"
#include "kick/KickModeManager.h"
#include "kick/KickPaths.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/RigidBody.h"
#include "play/InputControl.h"

namespace tumbleseat {

namespace {

using engine::GameObject;
using engine::Vec3;

}  // namespace

// The boss returns to a fixed local position either way, but aiming reopens only while
// kickChairDetected is false.
void KickModeManager::resetBossHelper() {
    if (GameObject* b = boss()) b->setLocalPosition({0, -1.45f, 0.13f});
    if (kickChairDetected) return;
    reopenAiming();
}

void KickModeManager::bringBridge() {
    if (bridgePlatform && nextPlatform) {
        // Must run before the swap below, while nextPlatform still means the platform being
        // stepped to: the bridge starts at its height, 10 further toward -z.
        const Vec3 n = nextPlatform->position();
        bridgePlatform->setPosition({0, n.y, n.z - 10.0f});
        bridgePlatform->setActive(true);
    }
    GameObject* second = kickGroup ? kickGroup->find(paths::kSecondPlatform) : nullptr;
    // Two platforms take turns. With A current, B next and S the second platform, successive calls
    // give B and S, then S and B, then B and S; A drops out after the first. In the else branch
    // nextPlatform must take the old current before currentPlatform is overwritten.
    if (nextPlatform != second) {
        currentPlatform = nextPlatform;
        nextPlatform = second;
    } else {
        nextPlatform = currentPlatform;
        currentPlatform = second;
    }
    if (nextPlatform && currentPlatform) {
        const int h = world().random().range(0, 9);
        nextPlatform->setPosition({0, float(h), currentPlatform->position().z - 9.0f});
        nextPlatform->setActive(true);
    }
    // Hidden while the bridge travels; moveBridge shows it again at its new place.
    setActive(kickChair, false);
    startSequence("moveBridge");
}

engine::Sequence KickModeManager::moveBridge() {
    if (mainRef && mainRef->coinsIndicator)
        if (auto* a = mainRef->coinsIndicator->getComponent<engine::Animator>())
            a->setEnabled(false);
    GameObject* b = boss();
    GameObject* bp = bossParent();
    GameObject* rig = cameraParent();
    if (!b || !bp || !rig || !bridgePlatform || !currentPlatform || !cameraTransform) co_return;
    const float zTarget = b->position().z - 1.38f;
    // While dt * 3 is below 1, lerpClamped closes only a share of the gap, so aiming at zTarget
    // itself would creep up to it; the extra 0.01 carries the bridge past and ends the loop.
    const float zTarget2 = zTarget + 0.01f;
    const float yTarget = currentPlatform->position().y + 1.53f;
    float cameraRotY = 88.0f;
    float cameraParentZ = bp->position().z + 4.3f;
    if (cameraTransform->position().x > 0) {
        cameraRotY = 275.0f;
        cameraParentZ = bp->position().z + 3.3f;
    }
    while (bridgePlatform->position().z < zTarget) {
        const float dt = world().clock().deltaTime();
        const float currentY = currentPlatform->position().y;
        bridgePlatform->setPosition(
            {0, currentY, engine::lerpClamped(bridgePlatform->position().z, zTarget2, dt * 3)});
        // Only the height is eased and z is kept, so cameraParentZ, worked out from this z before
        // the loop, still fits.
        const Vec3 p = bp->position();
        bp->setPosition({0, engine::lerpClamped(p.y, yTarget, dt * 15), p.z});
        const Vec3 r = rig->position();
        rig->setPosition({engine::lerpClamped(r.x, 0, dt * 3), 2.334871f,
                          engine::lerpClamped(r.z, cameraParentZ, dt * 2)});
        const float yaw = engine::lerpClamped(cameraTransform->eulerAngles().y, cameraRotY, dt * 4);
        cameraTransform->setRotation(engine::eulerToQuat({5, yaw, 0}));
        co_await frameTimer;
    }
    if (kickChair) {
        lastChairPos = {0, kickChair->position().y, bp->position().z - 2.6f};
        kickChair->setPosition(lastChairPos);
        kickChair->setActive(true);
        // Kinematic, so that the chair stands here until throwChair launches it.
        if (auto* rb = kickChair->getComponent<engine::RigidBody>()) rb->setKinematic(true);
        playKickChairTrail();
    }
    // A chairMagnitude above 22 uses bar 22: 25 gives 22, while 18 stays 18.
    setActive(markerBar(std::min(chairMagnitude, 22)), false);
    setActive(markerArrow(), false);
    if (arrow) {
        const float z = kickChair ? kickChair->localPosition().z : arrow->localPosition().z;
        arrow->setLocalPosition({0, currentPlatform->localPosition().y + 0.79f, z - 0.08f});
        if (GameObject* bars = arrow->find(paths::kLiveBars)) bars->setLocalPosition({0, 0.72f, 0});
        if (GameObject* bars = arrow->find(paths::kMarkerBars))
            bars->setLocalPosition({0, 0.72f, 0});
        // Seen from the other side of the course at every stage.
        const Vec3 s = arrow->localScale();
        arrow->setLocalScale({-s.x, 1, 1});
        arrow->setActive(true);
        setArrowSpeed(1);
    }
    if (mainRef) mainRef->attemptsLeft = 4;
    actionID = 0;
    allowTouch = true;
}

// ------------------------------------------------------------------ the hazards

std::optional<bool> KickModeManager::hazardEntered(engine::Collider& other) {
    GameObject& o = other.object();
    if (o.tag() == "boss") {
        engine::RigidBody* rb = other.attachedRigidbody();
        // A falling boss stops where it is; a rising one passes through, and one that stands
        // (kinematic) is not moving at all.
        if (rb && !rb->isKinematic() && rb->velocity().y < 0) {
            // Going kinematic also makes a fall count once: another hazard fails the test above,
            // and watchBossFlight returns without a second tryAgain.
            rb->setKinematic(true);
            return false;
        }
    }
    if (mainRef && mainRef->mode == kKick && actionID == 2 && o.tag() == "chair" &&
        !kickChairDetected) {
        // The condition above tests this flag, so a second hazard touched by the same chair
        // returns no value and starts no further wait.
        kickChairDetected = true;
        return true;
    }
    return std::nullopt;
}

// The sequence holds `wait` by reference, so it must still exist when co_await is reached;
// HazardSensor passes its own field, not a temporary.
engine::Sequence KickModeManager::tryAgainTimer(const engine::WaitSeconds& wait, bool isChair) {
    missPlainSince = world().clock().gameTime();
    co_await wait;
    tryAgain(isChair);
}

}  // namespace tumbleseat
