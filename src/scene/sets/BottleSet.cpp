#include <memory>

#include "bottle/BottleMode.h"
#include "bottle/GateSensor.h"
#include "game/Main.h"
#include "platform/core/World.h"
#include "play/InputControl.h"
#include "scene/sets/Sets.h"

namespace tumbleseat {

GateSensor& buildBottleSet(engine::World& w, InputControl& input, main& m) {
    engine::GameObject& bottleMode = w.createObject("BottleMode");
    GateSensor& gate = bottleMode.addComponent<GateSensor>();
    bottleMode.setActive(false);
    m.gateSensorRef = &gate;
    m.modes.install(kBottle, std::make_unique<BottleMode>(input, gate));
    return gate;
}

}  // namespace tumbleseat
