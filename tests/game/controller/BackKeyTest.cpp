// The back key as a player presses it (through the script's `key back`): the exit prompt in
// the menu and during a run, a quit on the second press, a restart at the game-over screen,
// and the kick mode's touches held while the prompt is up.
#include <gtest/gtest.h>

#include "game/ScreenPaths.h"
#include "kick/KickModeManager.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "play/ChairPaths.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

// Runs the back-key cases in a full game scene: a scripted `key back` goes in, and the exit
// prompt, the controller's state and the world's quit flag are read afterwards. Each case gets its
// own fixture, so a prompt or quit left by one cannot reach the next.
class BackKey : public ::testing::Test {
protected:
    engine::GameObject& prompt() { return *m.goBackScreen; }
    std::string promptText() {
        return prompt().find(paths::kExitLabel)->getComponent<engine::Text>()->text;
    }

    GameFixture g;
    // Bound to the controller inside `g`, so `g` has to stay declared above it: members are
    // initialised in declaration order.
    main& m = g.game();
};

// Adds only the parameter interface, since BackKey already brings in ::testing::Test;
// TestWithParam would add a second Test base.
class BackKeyBeforeGameOver : public BackKey, public ::testing::WithParamInterface<int> {};

TEST_P(BackKeyBeforeGameOver, AsksBeforeQuittingAndTheSecondPressQuits) {
    m.state = GetParam();
    // Blanked so that the "Exit?" checked below must have been written by the key press and not
    // left there by the scene.
    prompt().find(paths::kExitLabel)->getComponent<engine::Text>()->text = "";

    ASSERT_EQ(g.play("key back"), 0);
    EXPECT_TRUE(prompt().activeInHierarchy());
    EXPECT_EQ(promptText(), "Exit?");
    EXPECT_FALSE(g.world().quitRequested());

    // The prompt is still up from the first press, and that is what turns this one into a quit.
    ASSERT_EQ(g.play("key back"), 0);
    EXPECT_TRUE(g.world().quitRequested());
}

INSTANTIATE_TEST_SUITE_P(MenuAndRun, BackKeyBeforeGameOver, ::testing::Values(kIdle, kInRun));

TEST_F(BackKey, AtTheGameOverScreenRestartsWithoutAsking) {
    // The game over is set up by hand, state and screen, without running the end-of-run routine.
    m.state = kGameOver;
    m.gameOverScreen->setActive(true);
    ASSERT_EQ(g.play("key back"), 0);
    EXPECT_EQ(m.state, kIdle);
    EXPECT_FALSE(m.gameOverScreen->activeSelf());
    EXPECT_FALSE(prompt().activeSelf());
    // One sky change shows that the press went through restartGame, which counts its tints.
    EXPECT_EQ(m.skyChangeCount, 1);
    EXPECT_FALSE(g.world().quitRequested());
}

TEST_F(BackKey, GoesToAnAdvertOnScreenInstead) {
    g.runtime().ads().setInterstitialReady(true);
    g.runtime().ads().showInterstitial();
    ASSERT_EQ(g.play("key back"), 0);
    EXPECT_FALSE(prompt().activeSelf());
}

TEST_F(BackKey, TheNoButtonDismissesThePrompt) {
    ASSERT_EQ(g.play("key back"), 0);
    ASSERT_TRUE(prompt().activeSelf());
    // Tapped by its scene path, which covers the button's wiring as well as the handler behind it.
    ASSERT_EQ(g.play("tap Canvas/ExitPrompt/No"), 0);
    EXPECT_FALSE(prompt().activeSelf());
    EXPECT_FALSE(g.world().quitRequested());
}

TEST_F(BackKey, InKickModeHoldsKickTouchesUntilATenthOfASecondAfterTheDismissal) {
    KickModeManager& kick = *m.inputControlRef->kickModeRef;
    m.mode = kKick;
    ASSERT_TRUE(kick.allowTouch);

    ASSERT_EQ(g.play("key back"), 0);
    EXPECT_TRUE(prompt().activeSelf());
    EXPECT_FALSE(kick.allowTouch);
    // Half a second, five times the delay, so a timer started by the key press would have run out
    // by now.
    g.frames(30);
    EXPECT_FALSE(kick.allowTouch) << "only the dismissal gives the touches back";

    m.hideGoBackScreen();
    EXPECT_FALSE(prompt().activeSelf());
    g.frames(5);  // 0.083 s
    EXPECT_FALSE(kick.allowTouch);
    g.frames(2);  // 0.117 s
    EXPECT_TRUE(kick.allowTouch);
}

TEST_F(BackKey, OutsideKickModeLeavesKickTouchesAlone) {
    KickModeManager& kick = *m.inputControlRef->kickModeRef;
    ASSERT_EQ(g.play("key back"), 0);
    EXPECT_TRUE(kick.allowTouch);
    // Closed by hand: outside kick mode the dismissal must not open it, even after 10 frames (0.17
    // s), well past the tenth of a second.
    kick.allowTouch = false;
    m.hideGoBackScreen();
    g.frames(10);
    EXPECT_FALSE(kick.allowTouch);
}

}  // namespace
}  // namespace tumbleseat::test
