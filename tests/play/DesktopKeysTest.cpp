// Keys a desktop player has beyond the finger and Escape.
#include <gtest/gtest.h>

#include "support/GameFixture.h"
#include "platform/core/World.h"
#include "platform/ui/InputSystem.h"

namespace tumbleseat::test {
namespace {

using test::GameFixture;

// Runs one frame after the key so that the game has reacted to it by the time the caller checks.
void press(GameFixture& g, engine::Key key) {
    g.world().service<engine::InputSystem>()->pressKey(key);
    g.frames(1);
}

TEST(DesktopKeys, ConfirmRetriesOnlyFromTheGameOverScreen) {
    GameFixture g;
    press(g, engine::Key::Confirm);  // in the menu: nothing
    EXPECT_EQ(g.game().state, kIdle);
    EXPECT_TRUE(g.game().mainMenu->activeSelf());

    // A throw with no hold misses. A run starts with attemptsLeft at 2, so the misses take it to
    // 1, then 0, and the third ends the run.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(g.throwChair(0.0));
    ASSERT_EQ(g.game().state, kGameOver);
    press(g, engine::Key::Confirm);
    // Retrying leads back to the menu, not straight into a new run.
    EXPECT_EQ(g.game().state, kIdle);
    EXPECT_FALSE(g.game().gameOverScreen->activeSelf());
    EXPECT_TRUE(g.game().mainMenu->activeSelf());
}

TEST(DesktopKeys, TheSoundKeySwitchesTheSoundBothWays) {
    GameFixture g;
    // The checks below assume the sound starts on.
    ASSERT_TRUE(g.game().soundOn);
    press(g, engine::Key::SoundSwitch);
    EXPECT_FALSE(g.game().soundOn);
    press(g, engine::Key::SoundSwitch);
    EXPECT_TRUE(g.game().soundOn);
}

}  // namespace
}  // namespace tumbleseat::test
