/*
 * Prepares the controller at start-up and keeps the books of a run: state, score, best score and
 * attempts. awake() loads the progress and starts the sign-in, while start() resets the counters,
 * records the camera's pose and fills in the chair prices. The first press takes the state from
 * idle to in run; successes then raise the score, lost attempts lower the count, and both end by
 * telling the listeners. What differs between modes comes from the mode's table row and rules,
 * looked up from `mode` at each call. Once `runEnded_` is set, late successes neither score nor
 * refill attempts.
 */
#include "game/Main.h"

#include <string>

#include "game/RunListener.h"
#include "game/SavedFields.h"
#include "game/SceneEdits.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/Environment.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace tumbleseat {

main* main::find(const engine::World& world) {
    engine::GameObject* cam = engine::findMainCamera(world);
    return cam ? cam->getComponent<main>() : nullptr;
}

main::main() {
    allowModeChange = true;
    chairPrices.fill(0);
}

void main::describe(engine::Fields& f) {
    // The row holds a pointer to member, so `this->*` reaches the field itself; the lambda is
    // generic because saved fields differ in type.
    forEachSavedField([this, &f](const auto& row) { f.add(row.name, this->*row.field); });
    f.add("currentScore", currentScore);
    f.add("attemptsLeft", attemptsLeft);
    f.add("timeLastAd", timeLastAd);
    f.add("cameraInitPosition", cameraInitPosition);
    f.add("allowModeChange", allowModeChange);
    f.add("shareTappedTime", shareTappedTime);
    f.add("state", state);
    f.add("mode", mode);
    f.add("tappedButtonId", tappedButtonId);
    f.add("earnedExtraAttempts", earnedExtraAttempts);
    f.addGetter("coinsQuantity",
                [this] { return engine::FieldValue(std::int64_t(getCoinsQuantity())); });
    f.add("skyChangeCount", skyChangeCount);
    f.add("gameStartTime", gameStartTime);
    // The texture id is unsigned 32-bit, so the 64-bit signed value holds its whole range.
    f.addGetter("screenS", [this] { return engine::FieldValue(std::int64_t(screenS)); });
    // What a tester follows from the controller to the scene.
    f.addObject("gameOverScreen", gameOverScreen);
    f.addObject("mainMenu", mainMenu);
    f.addObject("goBackScreen", goBackScreen);
    f.addObject("newGameScreen", newGameScreen);
    f.addObject("kickWarningScreen", kickWarningScreen);
    f.addObject("unlockScreen", unlockScreen);
    f.addObject("restartSceneButton", restartSceneButton);
    f.addObject("coinsIndicator", coinsIndicator);
    f.addObject("tutorial", tutorial);
    f.addObjectOf("scoreText", scoreText);
    f.addObjectOf("bestScoreText", bestScoreText);
    f.addList("chairPrices", chairPrices);
    // A slot with no clip gives an empty name rather than dereferencing null.
    f.addList("sounds", sounds, [](const engine::AudioClipPtr& clip) {
        return engine::FieldValue(clip ? clip->name() : std::string());
    });
    f.sequence("restartSceneNow", [this](const engine::SequenceArg&) { return restartSceneNow(); });
    f.sequence("allowTouchOn", [this](const engine::SequenceArg&) { return allowTouchOn(); });
    f.sequence("getScreenshot", [this](const engine::SequenceArg&) { return getScreenshot(); });
}

// ------------------------------------------------------------------ start-up

void main::awake() {
    Load();
    if (auto* services = world().service<engine::GameServices>()) {
        services->activate();
        services->authenticate([this](bool ok) { ProcessAuthentication(ok); });
    }
}

void main::ProcessAuthentication(bool) {
    // A failed sign-in only means that scores are not sent.
}

void main::start() {
    world().clock().setTargetFrameRate(60);
    currentScore = 0;
    attemptsLeft = 2;
    // The ad interval counts from the start of the scene, as if an ad had just been shown.
    timeLastAd = float(world().clock().gameTime());
    cameraInitPosition = object().position();
    cameraInitRotation = object().rotation();
    if (engine::GameObject* panel = sharePanel())
        if (auto* w = panel->getComponent<engine::Widget>()) {
            const engine::Display& d = engine::uiDisplay(world());
            // The casts come before the division: as integers, a portrait ratio such as 800 / 1600
            // would truncate to 0. In floats it is 0.5, a width of 189.
            w->setSizeWithCurrentAnchors(engine::Axis::Horizontal,
                                         float(d.width) / float(d.height) * 378.0f);
        }
    // Prices rise by 2 per chair: index 0 costs 20, index 5 costs 30.
    for (int i = 0; i < kChairCount; ++i) chairPrices[std::size_t(i)] = 20 + 2 * i;
    frameTimer = engine::WaitEndOfFrame();
    // Must follow the price loop, since the constructor leaves each price at 0 and the check
    // compares coins with a price.
    checkUnlockableChair();
    tutorialTrigger("stack");
    if (auto* env = world().service<engine::Environment>()) env->updateEnvironmentLighting();
}

// ------------------------------------------------------------------ a run

void main::hideMenuForPlay() {
    if (mainMenu) mainMenu->setActive(false);
    for (RunListener* l : listeners_) l->onPlayPress();
}

void main::pressRefused(engine::Vec2 at) {
    // Kick taps are read by the kick mode itself: they are never refused here.
    if (!runInPlay() || mode == kKick) return;
    // A callback must not call addListener(): growing the vector during this loop can invalidate
    // its iterators.
    for (RunListener* l : listeners_) l->onPressRefused(at);
}

void main::enterRun() {
    // Later presses change nothing, and a run continued after a video keeps its game-over state.
    if (state != kIdle) return;
    state = kInRun;
    if (scoreText) scoreText->object().setActive(true);
    if (restartSceneButton) restartSceneButton->setActive(true);
}

void main::showRestartButtonInRun() {
    // The menu's rewarded videos come back to the menu, which has no restart button.
    if (state != kIdle) setActive(restartSceneButton, true);
}

void main::playSound(int slot) {
    // Slots run from 0 to 5; one outside that range is ignored, as is any slot while sound is off.
    if (!soundOn || slot < 0 || slot >= int(sounds.size())) return;
    if (oneShotSource) oneShotSource->playOneShot(sounds[std::size_t(slot)]);
}

void main::tutorialTrigger(const char* trigger) {
    if (tutorial)
        if (auto* a = tutorial->getComponent<engine::Animator>()) a->setTrigger(trigger);
}

// ------------------------------------------------------------------ scores and attempts

void main::incrementCurrentScore() {
    if (runEnded_) return;
    playSound(1);
    const ModeRow* row = modeRow(mode);
    if (!row) return;
    const ModeRules* rules = currentRules();
    currentScore += rules ? rules->pointsForSuccess() : 1;
    if (scoreText) scoreText->text = std::to_string(currentScore);
    // Parity is tested on the new total: going from 3 to 4 pays a coin, from 4 to 5 does not. With
    // two points per success from 0, each success would pay.
    if (row->coinsOnEvenScores && currentScore % 2 == 0) addCoin(1);
    for (RunListener* l : listeners_) l->onScored();
}

int main::getBestScore() const {
    const ModeRow* row = modeRow(mode);
    return row ? this->*(row->best) : 0;
}

void main::updateBestScore() {
    const ModeRow* row = modeRow(mode);
    // A tie leaves the record alone. This changes the field in memory and does not save it.
    if (row && currentScore > this->*(row->best)) this->*(row->best) = currentScore;
}

void main::resetAttemptsLeft() {
    if (runEnded_) return;
    // The count is set to the row's value, not added to; a mode without a row leaves it as it was.
    if (const ModeRow* row = modeRow(mode)) attemptsLeft = row->attempts;
}

int main::decrementAttemptsLeft() {
    const int before = attemptsLeft;
    if (before > 0) attemptsLeft = before - 1;
    // Listeners hear of the loss even when the count was already 0. With 2 left, they see 1 and
    // the caller gets 2, so a returned 1 means the last attempt was just used.
    for (RunListener* l : listeners_) l->onAttemptLost();
    return before;
}

}  // namespace tumbleseat
