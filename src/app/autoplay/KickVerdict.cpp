/*
 * Rules a claimed chair lost once no `checkChair` is left running on the next platform's sensors.
 */
#include "app/autoplay/KickVerdict.h"

#include "kick/KickModeManager.h"
#include "kick/StairSensor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/World.h"

namespace tumbleseat {

bool kickCertainlyLost(const KickModeManager& kick, engine::World& world) {
    if (!kick.kickChairDetected) return false;
    const engine::GameObject* platform = kick.nextPlatform;
    if (!platform) return false;
    // Only direct children are searched, and one check still running is enough to keep the verdict
    // open.
    for (std::size_t i = 0; i < platform->childCount(); ++i)
        if (const StairSensor* sensor = platform->child(i)->getComponent<StairSensor>())
            if (world.scheduler().runningCountOf(*sensor, "checkChair") > 0) return false;
    return true;
}

}  // namespace tumbleseat
