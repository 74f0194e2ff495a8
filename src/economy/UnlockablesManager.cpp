#include "economy/UnlockablesManager.h"

namespace tumbleseat {

// The unlock screen's offers arrive with the unlock screen itself.
void UnlockablesManager::manageUnlockableChairColors() {}

}  // namespace tumbleseat
