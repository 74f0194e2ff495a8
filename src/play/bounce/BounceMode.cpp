#include "play/bounce/BounceMode.h"

#include "game/NotBuiltYet.h"
#include "play/InputControl.h"

namespace tumbleseat {

void BounceMode::press() { input_.pressChair(); }

void BounceMode::release() { notBuiltYet("BounceMode.release"); }

void BounceMode::retry() { notBuiltYet("BounceMode.retry"); }

engine::GameObject* BounceMode::thrownObject() const { return input_.chair; }

void BounceMode::cancelHold() { input_.putChairBack(); }

void BounceMode::restart() { input_.resetChairs(); }

}  // namespace tumbleseat
