#include "bottle/GateSensor.h"

#include "game/NotBuiltYet.h"

namespace tumbleseat {

void GateSensor::resetMode(bool) { notBuiltYet("GateSensor.resetMode"); }

}  // namespace tumbleseat
