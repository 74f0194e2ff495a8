#include "kick/KickMode.h"

#include <algorithm>

#include "game/Main.h"
#include "kick/KickChairs.h"
#include "kick/KickModeManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "play/InputControl.h"

namespace tumbleseat {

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

}  // namespace tumbleseat
