#include <memory>

#include "game/Main.h"
#include "play/InputControl.h"
#include "play/bounce/BounceMode.h"
#include "scene/sets/Sets.h"

namespace tumbleseat {

void buildBounceSet(engine::World&, InputControl& input, main& m) {
    m.modes.install(kBounce, std::make_unique<BounceMode>(input, m));
}

}  // namespace tumbleseat
