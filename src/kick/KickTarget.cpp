#include "kick/KickTarget.h"

#include <cmath>

#include "game/Main.h"
#include "kick/KickModeManager.h"
#include "platform/core/World.h"

namespace tumbleseat {

bool KickTarget::shown() const {
    if (!kick || !kick->enabled() || !kick->mainRef || kick->mainRef->state != kInRun) return false;
    const engine::GameObject* next = kick->nextPlatform;
    if (!next || !next->activeInHierarchy()) return false;
    // Once the chair has landed, the coin over it is the boss's mark.
    const bool coinShown = kick->coinParent && kick->coinParent->activeSelf();
    return kick->actionID >= 0 && kick->actionID <= 2 && !coinShown;
}

void KickTarget::update() {
    const bool on = shown();
    if (bullseye) bullseye->setActive(on);
    if (pin) pin->setActive(on);
    if (!on) return;
    time_ += float(world().clock().deltaTime());
    const engine::Vec3 p = kick->nextPlatform->position();
    object().setPosition({p.x, p.y + platformTop, p.z});
    // A slow swell on the bullseye and a bob on the pin draw the eye without hurrying it.
    const float swell = 1.0f + 0.06f * std::sin(time_ * 4.0f);
    if (bullseye) bullseye->setLocalScale({swell, 1, swell});
    if (pin) pin->setLocalPosition({0, 1.6f + 0.25f * std::sin(time_ * 3.0f), 0});
}

}  // namespace tumbleseat
