#include "kick/KickModeManager.h"

#include "game/NotBuiltYet.h"

namespace tumbleseat {

void KickModeManager::startKickMode() { notBuiltYet("KickModeManager.startKickMode"); }
void KickModeManager::restartMode() { notBuiltYet("KickModeManager.restartMode"); }

}  // namespace tumbleseat
