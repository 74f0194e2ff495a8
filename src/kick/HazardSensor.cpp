#include "kick/HazardSensor.h"

#include <cstdio>

#include "kick/KickModeManager.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"

namespace tumbleseat {

void HazardSensor::onTriggerEnter(engine::Collider& other) {
    KickModeManager* kick = KickModeManager::find(world());
    if (!kick) return;
    if (const std::optional<bool> isChair = kick->hazardEntered(other)) {
        std::fprintf(stderr, "DBG hazard %s by %s\n", object().name().c_str(),
                     other.object().path().c_str());
        startSequence(kick->tryAgainTimer(tryTimer, *isChair), "tryAgainTimer");
    }
}

}  // namespace tumbleseat
