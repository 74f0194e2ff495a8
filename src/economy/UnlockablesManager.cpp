#include "economy/UnlockablesManager.h"

#include "game/NotBuiltYet.h"

namespace tumbleseat {

void UnlockablesManager::manageUnlockableChairColors() {
    notBuiltYet("UnlockablesManager.manageUnlockableChairColors");
}

}  // namespace tumbleseat
