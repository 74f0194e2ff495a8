#include "bottle/GateSensor.h"

namespace tumbleseat {

// The bottle mode is not playable yet: its reset arrives with the mode.
void GateSensor::resetMode(bool) {}

}  // namespace tumbleseat
