#include "kick/StairSensor.h"

#include "game/Main.h"
#include "kick/KickModeManager.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"

namespace tumbleseat {

bool StairSensor::landed(float pitch, float chairY, float nextPlatformY, bool onNextPlatform) {
    return onNextPlatform && pitch > kMinPitch && pitch < kMaxPitch && chairY > nextPlatformY;
}

void StairSensor::onTriggerEnter(engine::Collider& other) {
    KickModeManager* kick = KickModeManager::find(world());
    if (!kick || other.object().tag() == "boss" || kick->kickChairDetected) return;
    // Only a chair in flight is judged: a chair put back on a platform for a retry, or for the
    // next stage, re-enters the sensor it sits in.
    if (kick->actionID != 2) return;
    engine::GameObject* part = other.object().parent();
    engine::GameObject* chair = part ? part->parent() : nullptr;
    if (!chair) return;
    kick->kickChairDetected = true;
    startSequence(checkChair(chair->id()), "checkChair");
}

engine::Sequence StairSensor::checkChair(std::uint64_t chairId) {
    co_await checkTimer;
    KickModeManager* kick = KickModeManager::find(world());
    engine::GameObject* chair = world().objectById(chairId);
    if (!kick || !kick->nextPlatform) co_return;
    // A chair that fell back onto the platform it was kicked from is a miss, however high
    // that platform stands.
    const bool onNext = object().parent() == kick->nextPlatform;
    if (chair && landed(chair->eulerAngles().x, chair->position().y,
                        kick->nextPlatform->position().y, onNext)) {
        kick->incrementScore();
        if (kick->mainRef) kick->mainRef->resetAttemptsLeft();
        kick->setSprint();
    } else {
        kick->tryAgain(true);
    }
}

}  // namespace tumbleseat
