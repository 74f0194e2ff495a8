#include "bottle/BottleMode.h"

#include "bottle/GateSensor.h"
#include "game/NotBuiltYet.h"
#include "platform/core/GameObject.h"
#include "play/InputControl.h"

namespace tumbleseat {

void BottleMode::press() {
    if (input_.tutorial) input_.tutorial->setActive(false);
    notBuiltYet("BottleMode.press");
}

void BottleMode::release() { notBuiltYet("BottleMode.release"); }

void BottleMode::retry() { notBuiltYet("BottleMode.retry"); }

void BottleMode::restart() { gate_.resetMode(true); }

}  // namespace tumbleseat
