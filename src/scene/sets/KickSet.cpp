#include <memory>

#include "game/Main.h"
#include "kick/KickMode.h"
#include "platform/core/World.h"
#include "play/InputControl.h"
#include "scene/sets/Sets.h"

namespace tumbleseat {

void buildKickSet(engine::World& w, InputControl& input, main& m, KickModeManager& kick) {
    // The group the mode switch shows and hides, with the boss's place at child 0/0.
    engine::GameObject& group = w.createObject("KickGroup");
    engine::GameObject& stage = w.createObject("Stage", &group);
    w.createObject("Boss", &stage);
    group.setActive(false);
    input.kickGroup = &group;
    m.sets.kickGroup = &group;
    input.kickModeRef = &kick;
    m.modes.install(kKick, std::make_unique<KickMode>(input, kick, m));
}

}  // namespace tumbleseat
