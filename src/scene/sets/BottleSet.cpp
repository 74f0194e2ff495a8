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
    // The group the mode switch shows and hides: its button platform at child 1, the bottle
    // at child 2.
    engine::GameObject& group = w.createObject("BottleModeGroup");
    for (const char* name : {"BottlePivot", "ButtonPlatform", "Bottle"})
        w.createObject(name, &group);
    group.setActive(false);
    input.bottleModeGroup = &group;
    m.sets.bottleModeGroup = &group;
    m.modes.install(kBottle, std::make_unique<BottleMode>(input, gate));
    return gate;
}

}  // namespace tumbleseat
