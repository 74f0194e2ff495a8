/*
 * Passes a collider that enters the volume to the kick mode, which decides whether the attempt is
 * lost.
 */
#include "kick/HazardSensor.h"

#include "kick/KickModeManager.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"

namespace tumbleseat {

void HazardSensor::onTriggerEnter(engine::Collider& other) {
    KickModeManager* kick = KickModeManager::find(world());
    if (!kick) return;
    // Tests for a value, not for true: false means the boss and still starts the wait.
    if (const std::optional<bool> isChair = kick->hazardEntered(other)) {
        startSequence(kick->tryAgainTimer(tryTimer, *isChair), "tryAgainTimer");
    }
}

}  // namespace tumbleseat
