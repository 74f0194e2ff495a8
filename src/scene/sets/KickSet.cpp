#include <memory>

#include "game/Main.h"
#include "kick/KickMode.h"
#include "play/InputControl.h"
#include "scene/sets/Sets.h"

namespace tumbleseat {

void buildKickSet(engine::World&, InputControl& input, main& m, KickModeManager& kick) {
    input.kickModeRef = &kick;
    m.modes.install(kKick, std::make_unique<KickMode>(input, kick, m));
}

}  // namespace tumbleseat
