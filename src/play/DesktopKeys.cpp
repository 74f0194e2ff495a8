/*
 * Polls two keys each frame and turns them into calls on the game controller.
 */
#include "play/DesktopKeys.h"

#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/ui/InputSystem.h"

namespace tumbleseat {

void DesktopKeys::update() {
    auto* input = world().service<engine::InputSystem>();
    main* m = main::find(world());
    if (!input || !m) return;
    // The screen must be active as well as the state set, so Confirm does nothing before it shows.
    if (input->keyDown(engine::Key::Confirm) && m->state == kGameOver && m->gameOverScreen &&
        m->gameOverScreen->activeInHierarchy())
        m->restartGame();
    if (input->keyDown(engine::Key::SoundSwitch)) m->soundOnOff();
}

}  // namespace tumbleseat
