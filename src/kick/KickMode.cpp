#include "kick/KickMode.h"

#include <algorithm>

#include "game/Main.h"
#include "game/SceneEdits.h"
#include "game/ScreenPaths.h"
#include "kick/KickChairs.h"
#include "kick/KickModeManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "play/InputControl.h"

namespace tumbleseat {

void KickMode::enter(int) {
    const ModeSets& sets = main_.sets;
    if (engine::GameObject* boss = childAt(sets.kickGroup, paths::kKickBoss))
        boss->setLocalPosition({0, -1.45f, 0.13f});
    setActive(sets.kickGroup, true);
    if (!main_.understoodKickWarning) setActive(main_.kickWarningScreen, true);
    main_.object().setLocalPosition({-16.1f, 3.5f, -9.7f});
    main_.object().setRotation(engine::eulerToQuat({5, 70, 0}));
    setActive(sets.firstChair, false);
    setActive(sets.currentChair(), false);
    main_.tutorialTrigger("kickTap");
    setActive(sets.unlockableChairs, true);
    if (!main_.understoodKickWarning) setActive(main_.kickWarningScreen, true);
    // No sequence of its own to wait for.
    main_.allowModeChange = true;
}

void KickMode::leave(int to) {
    const ModeSets& sets = main_.sets;
    setActive(sets.kickGroup, false);
    setActive(sets.unlockableChairs, false);
    if (!main_.understoodKickWarning) setActive(main_.kickWarningScreen, false);
    // The bottle's entering sequence ends the switch.
    if (to == kBottle) return;
    if (to == kStack) {
        main_.object().setPositionAndRotation({-8.7f, 4.44f, -2.17f},
                                              engine::eulerToQuat({5, 70, 0}));
        setActive(main_.tutorial, true);
        main_.tutorialTrigger("stack");
    }
    main_.showChairOnPivot();
    main_.allowModeChange = true;
}

void KickMode::press() {
    InputControl& in = input_;
    const float m3 = float(main_.lastUnlockedChair) * -3.0f;
    auto moveCarousel = [&](float x) {
        if (!in.unlockableChairs) return;
        engine::Vec3 p = in.unlockableChairs->position();
        p.x = x;
        in.unlockableChairs->setPosition(p);
    };
    auto dropKickChair = [&] {
        if (manager_.kickChair) {
            in.world().destroy(*manager_.kickChair);
            manager_.kickChair = nullptr;
        }
    };
    // The chair the carousel shows becomes the kick chair; a locked one gives way to the last
    // unlocked chair.
    if (in.xTarget < m3) {
        in.xTarget = m3;
        moveCarousel(m3);
        if (main_.lastUnlockedChair != in.chairModel) {
            in.chairModel = main_.lastUnlockedChair;
            dropKickChair();
        }
    } else if (in.xTarget != float(in.chairModel) * -3.0f) {
        moveCarousel(in.xTarget);
        in.chairModel = int(in.xTarget / -3.0f);
        dropKickChair();
    }
    manager_.setEnabled(true);
    manager_.startKickMode();
    main_.tutorialTrigger("kickTutorial");
}

// The continuation after extra attempts retries the half of the stage that failed: the chair
// until it has landed, then the boss.
void KickMode::retry() { manager_.tryAgain(manager_.actionID == 2); }

void KickMode::restart() { manager_.restartMode(); }

int KickMode::pointsForSuccess() const {
    // A chair index no chair has (from a damaged save) scores as the nearest chair does.
    return std::clamp(input_.chairModel, 0, kChairCount - 1) + 1;
}

void KickMode::holdInput(bool held) { manager_.allowTouch = !held; }

ThrowOutlook KickMode::throwOutlook() const {
    // Bounded by the sensors' wait, so a wait cut short by a reload or a switch leaves no cue.
    const double since = manager_.missPlainSince;
    if (since < 0 || main_.world().clock().gameTime() - since > 2.0) return ThrowOutlook::Open;
    return ThrowOutlook::Lost;
}

}  // namespace tumbleseat
