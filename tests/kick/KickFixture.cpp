/*
 * Puts the scene into kick mode by setting its objects and fields directly, then plays it through
 * pointer events and counted frames. enterKickMode() comes first; kickChair() then builds on
 * tap(), and both move time on only through frames().
 */
#include "KickFixture.h"

#include <stdexcept>

#include "platform/core/World.h"
#include "platform/dynamics/PhysicsMaterial.h"

namespace tumbleseat::test {

KickFixture::KickFixture(std::uint64_t seed) : GameFixture(seed) {}

KickModeManager& KickFixture::kick() {
    KickModeManager* k = KickModeManager::find(world());
    if (!k) throw std::runtime_error("the scene has no KickModeManager");
    return *k;
}

void KickFixture::enterKickMode() {
    main& m = game();
    InputControl& in = input();
    KickModeManager& k = kick();
    k.boss()->setLocalPosition({0, -1.45f, 0.13f});
    in.kickGroup->setActive(true);
    m.object().setLocalPosition({-16.1f, 3.5f, -9.7f});
    m.object().setRotation(engine::eulerToQuat({5, 70, 0}));
    in.firstChair->setActive(false);
    in.chair->setActive(false);
    if (in.unlockableChairs) in.unlockableChairs->setActive(true);
    if (m.chairPhysMaterial) m.chairPhysMaterial->setBounciness(0.3f);
    m.mode = kKick;
    m.attemptsLeft = 4;
    m.allowModeChange = true;
    frames(1);
}

void KickFixture::tap() {
    const auto at = host().playAreaPoint();
    if (!at) throw std::runtime_error("no play area to tap");
    host().pointerDown(*at);
    frames(1);
    host().pointerUp(*at);
    frames(1);
}

// Sixty frames count as a second, so 2 s allows 120. The check after the loop catches a condition
// met by the last frame.
bool KickFixture::runUntil(const std::function<bool()>& done, double seconds) {
    const int limit = int(seconds * 60.0);
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        frames(1);
    }
    return done();
}

void KickFixture::kickChair(int aimFrames, int magnitudeFrames) {
    // Any actionID other than -1 means the run has already started, so the opening tap is left
    // out.
    if (kick().actionID == -1) tap();
    frames(aimFrames);
    tap();
    frames(magnitudeFrames);
    tap();
}

}  // namespace tumbleseat::test
