#include <memory>

#include "game/Main.h"
#include "play/InputControl.h"
#include "play/stairs/StairsMode.h"
#include "scene/sets/Sets.h"

namespace tumbleseat {

void buildStairsSet(engine::World&, InputControl& input, main& m) {
    m.modes.install(kStairs, std::make_unique<StairsMode>(input, m));
}

}  // namespace tumbleseat
