/*
 * Turns the trigger contacts of a flying boss into at most one of two endings, each played out by
 * a sequence over several frames. The handler makes the body kinematic first, so the sequence can
 * then move the holder by hand to its resting height and a level pitch. A boss on the chair ends
 * in the bridge to the next stage; one on a bare platform ends in a failed attempt reported to the
 * kick manager.
 */
#include "kick/SeatBoss.h"

#include <cmath>

#include "game/Main.h"
#include "kick/KickModeManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/RigidBody.h"
#include "play/InputControl.h"

namespace tumbleseat {

namespace {

using engine::GameObject;
using engine::Vec3;

// Pitch read back in [0, 360) as a signed angle, so that easing it to 0 takes the short way
// round: from 350 it eases through 355, not backwards through 180.
float signedPitch(const GameObject& o) {
    const float x = o.eulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
}

// The animator sits on the holder's first child, not on the holder itself; null when either is
// absent, so callers test the result.
engine::Animator* animatorOfChild(GameObject& o) {
    GameObject* b = o.childCount() > 0 ? o.child(0) : nullptr;
    return b ? b->getComponent<engine::Animator>() : nullptr;
}

}  // namespace

void SeatBoss::describe(engine::Fields& f) {
    f.sequence("seatTheBoss", [this](const engine::SequenceArg&) { return seatTheBoss(); });
    f.sequence("landBoss", [this](const engine::SequenceArg& a) {
        // An argument that is not a float counts as platform height 0, so callers must pass
        // exactly that type.
        const float* y = std::get_if<float>(&a);
        return landBoss(y ? *y : 0.0f);
    });
}

void SeatBoss::onTriggerEnter(engine::Collider& other) {
    auto* rb = object().getComponent<engine::RigidBody>();
    // Only a flying boss is judged.
    if (!rb || rb->isKinematic()) return;
    KickModeManager* kick = KickModeManager::find(world());
    if (!kick) return;
    const std::string& name = other.object().name();
    if (name == "PlatformSensor") {
        // Later contacts now fail the kinematic check above, so one flight gets one verdict.
        rb->setKinematic(true);
        GameObject* platform = other.object().parent();
        startSequence("landBoss", platform ? platform->position().y : 0.0f);
    } else if (name == "BossHelper" && kick->magnitude == kick->chairMagnitude) {
        rb->setKinematic(true);
        // Must be set before the sequence starts, which gives up without a chair.
        chair = kick->kickChair;
        startSequence("seatTheBoss");
        if (kick->coinParent) kick->coinParent->setActive(false);
        if (kick->mainRef) kick->mainRef->addCoin(2);
    }
}

engine::Sequence SeatBoss::seatTheBoss() {
    KickModeManager* kick = KickModeManager::find(world());
    if (!kick || !kick->nextPlatform || !chair) co_return;
    const int model = kick->inputControlRef ? kick->inputControlRef->chairModel : 0;
    const float yTarget = kick->nextPlatform->position().y + (model == 28 ? 1.1f : 1.2f);
    // Easing towards the stopping height itself would only creep up on it; aiming a little lower
    // lets the loop end. With the platform at 2.0 and model 28 the boss eases towards 3.099 and
    // stops at 3.1 or below.
    const float yWhileTarget = yTarget - 0.001f;
    // Read once, before the first wait, so the loop does not depend on the chair still existing.
    const float zTarget = chair->position().z - 0.5f;
    if (auto* a = animatorOfChild(object())) a->setTrigger("seated");
    co_await physicsStep_;
    GameObject& self = object();
    // Until the boss is both upright and down on the seat: stopping at the first of the two
    // would leave it tilted, or hovering over the chair.
    while (std::abs(signedPitch(self)) > 0.01f || self.position().y > yTarget) {
        const float dt = world().clock().deltaTime();
        const Vec3 p = self.position();
        self.setPosition({0, engine::lerpClamped(p.y, yWhileTarget, dt * 10),
                          engine::lerpClamped(p.z, zTarget, dt * 5)});
        // The 0.001 goal lies inside the loop's 0.01 degree tolerance, so the pitch test can be
        // met.
        const float pitch = engine::lerpClamped(signedPitch(self), 0.001f, dt * 20);
        self.setRotation(engine::eulerToQuat({pitch, 0, 0}));
        co_await timer;
    }
    co_await standUpTimer;
    kick->bringBridge();
}

engine::Sequence SeatBoss::landBoss(float platformY) {
    GameObject& self = object();
    GameObject* boss = self.childCount() > 0 ? self.child(0) : nullptr;
    const float yTarget = platformY + 1.53f;
    const float yWhileTarget1 = yTarget + 0.01f;
    const float yWhileTarget2 = yTarget - 0.01f;
    co_await physicsStep_;
    // The height may be approached from either side, hence a band: a platform at 0 gives 1.52 to
    // 1.54. At dt * 100 a frame of 10 ms or longer covers the whole distance in one step.
    while (self.position().y > yWhileTarget1 || self.position().y < yWhileTarget2) {
        const float dt = world().clock().deltaTime();
        const Vec3 p = self.position();
        const float bossZ = boss ? boss->position().z : p.z;
        self.setPosition(
            {0, engine::lerpClamped(p.y, yTarget, dt * 100), engine::lerpClamped(p.z, bossZ, dt)});
        const float pitch = engine::lerpClamped(signedPitch(self), 0.0f, dt * 100);
        self.setRotation(engine::eulerToQuat({pitch, 0, 0}));
        co_await timer;
    }
    if (auto* a = animatorOfChild(self)) a->setTrigger("land");
    co_await secondsTimer;
    // False charges the miss to the boss's half, so the jump is retried rather than the chair's
    // kick.
    if (KickModeManager* kick = KickModeManager::find(world())) kick->tryAgain(false);
}

}  // namespace tumbleseat
