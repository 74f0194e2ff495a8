// The end of a run, the return to the menu, the back key and the sound switch.
#include <string>

#include "game/Adverts.h"
#include "game/Main.h"
#include "game/RunListener.h"
#include "game/SceneEdits.h"
#include "game/ScreenPaths.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/graphics/Environment.h"
#include "platform/ui/Text.h"

namespace tumbleseat {

engine::GameObject* main::sharePanel() const { return childAt(gameOverScreen, paths::kSharePanel); }

engine::GameObject* main::musicSource() const { return object().find(paths::kMusicSource); }

// ------------------------------------------------------------------ the game-over routine

void main::runGameOver() {
    const ModeRow* row = modeRow(mode);
    // `runEnded_` lets the routine through once per run; `continueRun` and `restartGame` clear it.
    if (!row || runEnded_) return;
    runEnded_ = true;
    const GameOverStyle& style = row->gameOver;
    // Must be read before `updateBestScore`. `writeBestLabel` and `showGameOver` also compare with
    // the previous best, so they too stay ahead of that call.
    const bool newBest = currentScore > getBestScore();
    if (style.offerFirst) offerExtraAttempts(style.offerAbove, style.offerHidesSharePanel);
    writeBestLabel();
    if (!style.offerFirst) offerExtraAttempts(style.offerAbove, style.offerHidesSharePanel);
    showGameOver();
    updateBestScore();
    ReportScore();
    Save(SaveCause::GameOver);
    state = kGameOver;
    // Listeners come last: the screen is up, the state is game over and `newBest` still holds the
    // earlier comparison.
    for (RunListener* l : listeners_) l->onGameOver(newBest);
}

// Resumes the same run, so the score stays. The attempts are refilled before the rules and
// listeners are called, with fixed counts rather than the mode row's.
void main::continueRun() {
    runEnded_ = false;
    setActive(gameOverScreen, false);
    attemptsLeft = mode == kKick ? 5 : 4;
    if (ModeRules* rules = currentRules()) rules->retry();
    for (RunListener* l : listeners_) l->onRunContinued();
}

void main::writeBestLabel() {
    const int cur = getCurrentScore();
    const int best = getBestScore();
    engine::GameObject* ratePrompt = childAt(gameOverScreen, paths::kRatePrompt);
    // A record is announced only over an earlier best above zero: 7 against 5 names 5 as the
    // previous best, while a tie takes the plain branch.
    if (cur > best && best > 0) {
        if (bestScoreText)
            bestScoreText->text = "New Best Score!\nPrevious Best: " + std::to_string(best);
        if (isRated() == 0) setActive(ratePrompt, cur >= 5);
    } else {
        if (bestScoreText) bestScoreText->text = "Best: " + std::to_string(best);
        setActive(ratePrompt, false);
    }
}

void main::offerExtraAttempts(int minScore, bool hideSharePanel) {
    // The limit is exclusive: with `minScore` 3 the offer needs a score of 4. Once extra attempts
    // are earned there is no second offer until `restartGame` clears the flag.
    if (getCurrentScore() > minScore && adverts && adverts->isVideoReady() &&
        !earnedExtraAttempts) {
        if (hideSharePanel) setActive(sharePanel(), false);
        setActive(childAt(gameOverScreen, paths::kExtraAttemptsButton), true);
    }
}

void main::showGameOver() {
    setActive(restartSceneButton, false);
    const float now = float(world().clock().unscaledTime());
    // `gameStartTime` also marks the last refresh, so refreshes from here are more than 59 seconds
    // of real time apart.
    if (now - gameStartTime > 59.0f && watchBanners <= 9) {
        if (adverts) adverts->refreshBanner();
        gameStartTime = now;
    }
    setActive(gameOverScreen, true);
    if (userSharedGame) {
        setText(childAt(gameOverScreen, paths::kShareLabel), "Share");
        setActive(childAt(gameOverScreen, paths::kShareHint), false);
    }
    const ModeRow* row = modeRow(mode);
    if (row && row->gameOver.screenshotOnNewBest) {
        if (currentScore > getBestScore() && earnedExtraAttempts)
            startSequence(getScreenshot());
        else
            setActive(sharePanel(), false);
    }
}

// ------------------------------------------------------------------ back to the menu

void main::restartGame() {
    const float gameNow = float(world().clock().gameTime());
    // This gap is in game time, so slow motion stretches the 90 seconds; the banner's gap above
    // uses real time.
    if (gameNow - timeLastAd > 90.0f && watchFullScreens <= 14) {
        if (adverts) adverts->showInterstitial();
        timeLastAd = gameNow;
    }
    runEnded_ = false;
    currentScore = 0;
    if (scoreText) {
        scoreText->text = "0";
        scoreText->object().setActive(false);
    }
    const ModeRow* row = modeRow(mode);
    if (row) attemptsLeft = row->attempts;
    setActive(gameOverScreen, false);
    setActive(mainMenu, true);
    setActive(tutorial, true);
    // Score and attempts are reset by now, so the rules restart from fresh values.
    if (ModeRules* rules = currentRules()) rules->restart();
    if (row && row->tutorialTrigger) tutorialTrigger(row->tutorialTrigger);
    checkUnlockableChair();
    state = kIdle;
    // Zero means no share was tapped. A tap at 100 counts as shared on a return at 105 but not at
    // 103, and the time is cleared either way.
    if (!userSharedGame && shareTappedTime > 0 && gameNow - shareTappedTime > 4.0f) {
        userSharedGame = true;
        setText(childAt(gameOverScreen, paths::kShareLabel), "Share!");
        setActive(childAt(gameOverScreen, paths::kShareHint), false);
    }
    shareTappedTime = 0;
    earnedExtraAttempts = false;
    const int n = skyChangeCount;
    skyChangeCount = n + 1;
    if (auto* env = world().service<engine::Environment>()) {
        // Counts 0, 1 and 2 draw a random tint; 3 gives plain grey and starts the cycle again.
        if (n < 3) {
            env->skyMaterial()->setColor("_SkyTint", world().random().colorHSV(0, 1, 0, 1, 0, 1));
        } else {
            env->skyMaterial()->setColor("_SkyTint", engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
            skyChangeCount = 0;
        }
    }
    setActive(restartSceneButton, false);
    for (RunListener* l : listeners_) l->onRestart();
    // Has to follow the tint change, or the ambient light would still match the old sky.
    if (auto* env = world().service<engine::Environment>()) env->updateEnvironmentLighting();
}

void main::restartScene() {
    setActive(restartSceneButton, false);
    // Saved before the delayed reload is started, so progress is handed over before the scene
    // goes.
    Save(SaveCause::RestartScene);
    startSequence(restartSceneNow(), "restartSceneNow");
}

engine::Sequence main::restartSceneNow() {
    co_await restartDelay_;
    world().reloadScene();
}

// ------------------------------------------------------------------ the back key, the sound

void main::goBack() {
    // A sheet over the screens (leaderboards, share) closes first.
    for (RunListener* l : listeners_)
        if (l->onBackKey()) return;
    // The cast folds two tests into one: a negative state would wrap to a large number and go to
    // the menu too.
    if (static_cast<unsigned>(state) > 1u) {
        restartGame();
        return;
    }
    // The first press opens the exit screen further down; a second press while it is showing
    // quits.
    if (goBackScreen && goBackScreen->activeInHierarchy()) {
        // Leaving keeps what was earned since the last game over.
        Save(SaveCause::Leaving);
        world().quit();
        return;
    }
    // Input is held while the exit screen is open; in kick mode `hideGoBackScreen` starts the
    // sequence that releases it.
    if (ModeRules* rules = currentRules()) rules->holdInput(true);
    if (goBackScreen) {
        setText(childAt(goBackScreen, paths::kExitLabel), "Exit?");
        goBackScreen->setActive(true);
    }
}

void main::hideGoBackScreen() {
    setActive(goBackScreen, false);
    if (mode == kKick) startSequence("allowTouchOn");
}

engine::Sequence main::allowTouchOn() {
    co_await touchDelay_;
    // Asks for the kick rules by key rather than the current ones, as the mode may have changed
    // during the wait.
    if (ModeRules* rules = modes.rules(kKick)) rules->holdInput(false);
}

void main::soundOnOff() {
    engine::GameObject* music = musicSource();
    auto* source = music ? music->getComponent<engine::AudioSource>() : nullptr;
    if (soundOn) {
        if (source) source->stop();
        setActive(childAt(mainMenu, paths::kSoundOffMark), true);
    } else {
        if (source) source->play();
        setActive(childAt(mainMenu, paths::kSoundOffMark), false);
    }
    // Flipped last because both branches above go by the old value; the flag and the mark change
    // even when there is no music source.
    soundOn = !soundOn;
}

}  // namespace tumbleseat
