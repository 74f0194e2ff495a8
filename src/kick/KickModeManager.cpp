#include "kick/KickModeManager.h"

namespace tumbleseat {

// The kick mode is not playable yet: its flow arrives with its own work.
void KickModeManager::startKickMode() {}
void KickModeManager::restartMode() {}

}  // namespace tumbleseat
