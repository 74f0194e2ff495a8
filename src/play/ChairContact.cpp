/*
 * Passes a trigger contact with an object named "Sensor" to the linked InputControl, which tells
 * the stack mode.
 */
#include "play/ChairContact.h"

#include "platform/core/GameObject.h"
#include "platform/dynamics/Collider.h"
#include "play/InputControl.h"

namespace tumbleseat {

void ChairContact::onTriggerEnter(engine::Collider& other) {
    if (other.object().name() == "Sensor" && inputControlRef) inputControlRef->setChairContact();
}

}  // namespace tumbleseat
