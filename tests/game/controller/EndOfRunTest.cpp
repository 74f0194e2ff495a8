// What the controller does around the end of a run: the game-over screen, the return to the
// menu (`restartGame`: sky tint, sharing, advert pacing) and the reload of the scene.
#include <gtest/gtest.h>

#include "economy/FreeCoinsTimer.h"
#include "game/ScreenPaths.h"
#include "platform/core/World.h"
#include "platform/graphics/Environment.h"
#include "platform/ui/Text.h"
#include "play/ChairPaths.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

using engine::Color;
using engine::GameObject;

// Puts the controller into a chosen end-of-run state by writing its fields, calls showGameOver,
// runGameOver, restartGame or restartScene, and reads back the screens, counters and sky. Pacing
// is tested by moving the stored time of the last event into the past, so no case has to play
// through a minute of frames. Several cases loop over a table in one scene, so each pass first
// resets what the call before it changed.
class EndOfRun : public ::testing::Test {
protected:
    GameObject* screenChild(const char* path) { return m.gameOverScreen->find(path); }
    // Read from the sky material at each call, so it gives the tint now in force and not a
    // remembered one.
    Color skyTint() { return g.runtime().environment().skyMaterial()->getColor("_SkyTint"); }
    // Frames until game time has passed `seconds`.
    void runFor(double seconds) {
        // Steps whole frames, so it may end a fraction of a frame late; the cases therefore read
        // the clock afterwards and do not assume the round number.
        const double end = g.world().clock().gameTime() + seconds;
        while (g.world().clock().gameTime() < end) g.frames(1);
    }

    GameFixture g;
    main& m = g.game();
};

// --- the game-over screen

TEST_F(EndOfRun, ShowGameOverHidesTheShareOfANewBestWithoutExtraAttemptsInTheChairModes) {
    const struct {
        int mode;
        int score;
        bool shareShownAfter;
    } cases[] = {
        {kStack, 5, false},   // a new best
        {kBottle, 5, false},  // a new best
        {kStack, 1, false},   // not a new best
        {kKick, 5, true},     // kick leaves the share panel as it was
    };
    for (const auto& c : cases) {
        m.mode = c.mode;
        // All three bests are 2, so whichever one the mode reads, a score of 5 beats it and a
        // score of 1 does not.
        m.bestScore = m.bestScoreBottle = m.bestScoreKick = 2;
        m.currentScore = c.score;
        m.earnedExtraAttempts = false;
        // Panel and button start shown and the screen hidden, the opposite of what most rows
        // expect, so a pass shows that showGameOver did the change. In the kick row the panel has
        // to survive the call.
        screenChild(paths::kSharePanel)->setActive(true);
        m.restartSceneButton->setActive(true);
        m.gameOverScreen->setActive(false);

        m.showGameOver();

        EXPECT_TRUE(m.gameOverScreen->activeSelf()) << "mode " << c.mode;
        EXPECT_FALSE(m.restartSceneButton->activeSelf()) << "mode " << c.mode;
        EXPECT_EQ(screenChild(paths::kSharePanel)->activeSelf(), c.shareShownAfter)
            << "mode " << c.mode;
    }
}

TEST_F(EndOfRun, ShowGameOverTellsAPlayerWhoSharedThatTheShareIsDone) {
    m.userSharedGame = true;
    m.showGameOver();
    // This text differs from the "Share!" that a restart writes once a share has counted.
    EXPECT_EQ(screenChild(paths::kShareLabel)->getComponent<engine::Text>()->text, "Share");
    EXPECT_FALSE(screenChild(paths::kShareHint)->activeSelf());
}

TEST_F(EndOfRun, TheBannerIsRefreshedAtMostOnceAMinuteAndNotAfterTenBannerVideos) {
    // The time is read once and no frame runs in the loop, so `now` stays the current time for all
    // three rows.
    runFor(1.0);
    const float now = float(g.world().clock().unscaledTime());
    const struct {
        float lastRefresh;
        int watchBanners;
        bool refreshed;
    } cases[] = {{now - 60, 9, true}, {now - 58, 9, false}, {now - 60, 10, false}};
    // gameStartTime holds the time of the last banner refresh and jumps to `now` when one happens.
    // At 60 s with 9 videos it moves; at 58 s it stays, and so it does at 60 s with 10 videos.
    for (const auto& c : cases) {
        m.gameStartTime = c.lastRefresh;
        m.watchBanners = c.watchBanners;
        m.showGameOver();
        EXPECT_FLOAT_EQ(m.gameStartTime, c.refreshed ? now : c.lastRefresh)
            << "last refresh " << now - c.lastRefresh << " s ago, " << c.watchBanners
            << " banner videos";
    }
}

// --- restartGame

TEST_F(EndOfRun, RestartsTintTheSkyAtRandomThreeTimesThenGrey) {
    const Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    // Starts as the scene's own tint, so even the first restart has to change the colour.
    Color last = skyTint();
    for (int restart = 1; restart <= 5; ++restart) {
        m.restartGame();
        const Color tint = skyTint();
        // The count goes 1, 2, 3, then the fourth restart gives grey and sets it back to 0, so the
        // fifth is random again and leaves 1.
        if (restart == 4) {
            EXPECT_EQ(tint, grey);
            EXPECT_EQ(m.skyChangeCount, 0);
        } else {
            EXPECT_NE(tint, grey) << "restart " << restart;
            EXPECT_NE(tint, last) << "restart " << restart;
            EXPECT_FLOAT_EQ(tint.a, 1.0f) << "restart " << restart;
            // Only red, green and blue are random within 0 to 1; alpha was checked above to be
            // exactly 1.
            for (int i = 0; i < 3; ++i) {
                EXPECT_GE(tint[i], 0.0f);
                EXPECT_LE(tint[i], 1.0f);
            }
            EXPECT_EQ(m.skyChangeCount, restart == 5 ? 1 : restart);
        }
        // The ambient light follows the new tint.
        EXPECT_EQ(g.runtime().environment().ambientTint(), tint) << "restart " << restart;
        last = tint;
    }
}

TEST_F(EndOfRun, AShareTappedMoreThanFourSecondsBeforeTheRestartCounts) {
    // Five seconds in, a tap 4.5 s ago lies at about 0.5 s, a time above zero. Zero is what the
    // field is reset to, and it stands for no tap.
    runFor(5.0);
    const float now = float(g.world().clock().gameTime());
    m.shareTappedTime = now - 4.5f;
    m.restartGame();
    EXPECT_TRUE(m.userSharedGame);
    EXPECT_EQ(screenChild(paths::kShareLabel)->getComponent<engine::Text>()->text, "Share!");
    EXPECT_FALSE(screenChild(paths::kShareHint)->activeSelf());
    EXPECT_FLOAT_EQ(m.shareTappedTime, 0.0f);
}

TEST_F(EndOfRun, AShareTappedJustBeforeTheRestartIsForgotten) {
    runFor(5.0);
    const float now = float(g.world().clock().gameTime());
    const std::string labelBefore =
        screenChild(paths::kShareLabel)->getComponent<engine::Text>()->text;
    // 3.5 s is under the four that count, so the restart drops the tap: no share is recorded, and
    // label and hint stay as they were.
    m.shareTappedTime = now - 3.5f;
    m.restartGame();
    EXPECT_FALSE(m.userSharedGame);
    EXPECT_EQ(screenChild(paths::kShareLabel)->getComponent<engine::Text>()->text, labelBefore);
    EXPECT_TRUE(screenChild(paths::kShareHint)->activeSelf());
    EXPECT_FLOAT_EQ(m.shareTappedTime, 0.0f);
    // The next restart, long after, does not count the forgotten tap either.
    runFor(5.0);
    // By now the tap is 8.5 s old and would count had its time been kept. The zero left by the
    // first restart must not pass for a tap made ten seconds ago either.
    m.restartGame();
    EXPECT_FALSE(m.userSharedGame);
}

TEST_F(EndOfRun, InterstitialsArePacedNinetySecondsApartAndStopAfterFifteenVideos) {
    runFor(1.0);
    const float now = float(g.world().clock().gameTime());
    const struct {
        float lastAd;
        int watchFullScreens;
        bool shown;
    } cases[] = {{now - 91, 14, true}, {now - 89, 14, false}, {now - 91, 15, false}};
    for (const auto& c : cases) {
        m.timeLastAd = c.lastAd;
        m.watchFullScreens = c.watchFullScreens;
        m.restartGame();
        // The advert is seen through timeLastAd, which moves to `now` only when one is shown:
        // after 91 s with 14 videos it moves, after 89 s or with 15 videos it keeps the old value.
        EXPECT_FLOAT_EQ(m.timeLastAd, c.shown ? now : c.lastAd)
            << "last advert " << now - c.lastAd << " s ago, " << c.watchFullScreens
            << " full-screen videos";
    }
}

TEST_F(EndOfRun, RestartKeepsTheModeAndClearsTheRun) {
    // Each field starts away from its expected value, so a reset that restartGame leaves out fails
    // its own check below. The mode is not touched and must still be kStack.
    m.state = kGameOver;
    m.currentScore = 6;
    m.attemptsLeft = 0;
    m.earnedExtraAttempts = true;
    m.gameOverScreen->setActive(true);
    m.mainMenu->setActive(false);
    m.inputControlRef->tutorial->setActive(false);
    m.scoreText->object().setActive(true);

    m.restartGame();

    EXPECT_EQ(m.state, kIdle);
    EXPECT_EQ(m.mode, kStack);
    EXPECT_EQ(m.currentScore, 0);
    EXPECT_EQ(m.attemptsLeft, 2);
    EXPECT_FALSE(m.earnedExtraAttempts);
    EXPECT_EQ(m.scoreText->text, "0");
    EXPECT_FALSE(m.scoreText->object().activeSelf());
    EXPECT_FALSE(m.gameOverScreen->activeSelf());
    EXPECT_TRUE(m.mainMenu->activeSelf());
    EXPECT_TRUE(m.inputControlRef->tutorial->activeSelf());
    // Checked through the hierarchy: the coins timer has to be on together with all its parents.
    EXPECT_TRUE(m.coinsTimerRef->object().activeInHierarchy());
}

// Whatever reaches the controller after the game over (a chair or a bottle landing late) counts
// for nothing, and the run ends once; the continuation after a video and the restart play on.
TEST_F(EndOfRun, NothingCountsAfterTheGameOverUntilTheRunGoesOnOrRestarts) {
    for (int mode : {kStack, kStairs, kBounce, kBottle, kKick}) {
        SCOPED_TRACE(mode);
        m.mode = mode;
        m.state = kInRun;
        m.currentScore = 3;
        m.attemptsLeft = 0;
        // Ends the run the regular way, so the state comes from the controller; the calls that
        // follow play the part of a late landing.
        m.runGameOver();
        ASSERT_EQ(m.state, kGameOver);
        const float coins = m.coins;

        m.incrementCurrentScore();
        m.resetAttemptsLeft();
        EXPECT_EQ(m.currentScore, 3);
        EXPECT_EQ(m.attemptsLeft, 0);
        EXPECT_EQ(m.coins, coins);
        // A marker text: the game-over routine rewrites this label, so finding it untouched after
        // the second call proves the routine did not run again.
        m.bestScoreText->text = "seen once";
        m.runGameOver();
        EXPECT_EQ(m.bestScoreText->text, "seen once") << "no second game-over routine";

        // The tapped button has to be set before videoWatched, which goes by it to choose the
        // reward; with 3 the player gets new attempts and the ended run goes on.
        m.tappedButtonId = 3;
        m.videoWatched();
        EXPECT_GT(m.attemptsLeft, 0);
        m.incrementCurrentScore();
        EXPECT_GT(m.currentScore, 3) << "the continued run scores";
        m.attemptsLeft = 0;
        m.runGameOver();
        EXPECT_NE(m.bestScoreText->text, "seen once") << "the continued run ends again";

        m.restartGame();
        // The restart leaves the controller idle in the menu, so the next run is started by hand
        // before scoring.
        m.state = kInRun;
        m.incrementCurrentScore();
        EXPECT_GT(m.currentScore, 0) << "the next run scores";
        // Clears the score and the state again before the next mode takes its turn in the same
        // scene.
        m.restartGame();
    }
}

TEST_F(EndOfRun, StairsRestartPutsTheCameraAtTheStairsView) {
    m.mode = kStairs;
    const engine::Quat rotation = m.object().rotation();
    m.restartGame();
    const engine::Vec3 p = m.object().position();
    EXPECT_NEAR(p.x, -8.7f, 1e-4f);
    EXPECT_NEAR(p.y, 4.44f, 1e-4f);
    EXPECT_NEAR(p.z, 4.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1. The restart moves the camera but must not turn it.
    EXPECT_GT(std::abs(glm::dot(m.object().rotation(), rotation)), 1.0f - 1e-6f);
}

// --- restartScene

TEST_F(EndOfRun, RestartSceneReloadsTheSceneAfterAFifthOfASecond) {
    // Kept as a plain number, because the reload replaces the controller object and `m` must not
    // be used after it.
    const std::uint64_t before = m.object().id();
    m.state = kInRun;
    m.currentScore = 7;
    m.restartSceneButton->setActive(true);

    m.restartScene();
    EXPECT_FALSE(m.restartSceneButton->activeSelf());
    g.frames(10);  // 0.17 s: not yet
    EXPECT_EQ(g.game().object().id(), before);

    // 15 frames in all make 0.25 s, past the fifth of a second.
    g.frames(5);
    // Fetched again from the fixture: this is the controller of the reloaded scene.
    main& fresh = g.game();
    EXPECT_NE(fresh.object().id(), before);
    EXPECT_EQ(fresh.state, kIdle);
    EXPECT_EQ(fresh.currentScore, 0);
    EXPECT_EQ(fresh.attemptsLeft, 2);
    EXPECT_TRUE(fresh.mainMenu->activeInHierarchy());
}

TEST(RestartScene, SavesFirstSoTheReloadedGameKeepsItsProgress) {
    const TempFolder dir("ts-controller");
    // Declared after the folder and before the fixture. Destruction runs in reverse, so the game
    // goes first, then the save it points to, then the folder.
    SaveFile save(dir.path() / SaveFile::kFileName);
    GameFixture g(1, &save);
    const std::uint64_t before = g.game().object().id();
    // Set in memory only; it can reach the reloaded controller only if restartScene writes the
    // save before the reload.
    g.game().bestScore = 9;
    g.game().restartScene();
    g.frames(15);
    // Without this check the next one would also pass on the old controller, which still holds the
    // 9.
    ASSERT_NE(g.game().object().id(), before);
    EXPECT_EQ(g.game().bestScore, 9);
}

}  // namespace
}  // namespace tumbleseat::test
