#include "game/Main.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "bottle/GateSensor.h"
#include "economy/FreeCoinsTimer.h"
#include "economy/UnlockablesManager.h"
#include "game/save/SaveFile.h"
#include "kick/KickModeManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/Environment.h"
#include "platform/graphics/VideoPlayer.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "play/InputControl.h"
#include "services/AdsManager.h"

namespace tumbleseat {

namespace {

void setText(engine::GameObject* o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

void setActive(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

engine::GameObject* childAt(engine::GameObject* o, const char* path) {
    return o ? o->find(path) : nullptr;
}

}  // namespace

main* main::find(const engine::World& world) {
    engine::GameObject* cam = engine::findMainCamera(world);
    return cam ? cam->getComponent<main>() : nullptr;
}

main::main() {
    allowModeChange = true;
    chairPrices.fill(0);
}

void main::describe(engine::Fields& f) {
    f.add("watchColors", watchColors);
    f.add("watchBanners", watchBanners);
    f.add("watchFullScreens", watchFullScreens);
    f.add("currentScore", currentScore);
    f.add("bestScore", bestScore);
    f.add("bestScoreStairs", bestScoreStairs);
    f.add("bestScoreBounce", bestScoreBounce);
    f.add("bestScoreBottle", bestScoreBottle);
    f.add("bestScoreKick", bestScoreKick);
    f.add("attemptsLeft", attemptsLeft);
    f.add("rated", rated);
    f.add("extraAttempts", extraAttempts);
    f.add("lastUnlockedChairColor", lastUnlockedChairColor);
    f.add("viewedPromotedGames", viewedPromotedGames);
    f.add("timeLastAd", timeLastAd);
    f.add("unlockSeen", unlockSeen);
    f.add("userWantedAd", userWantedAd);
    f.add("understoodKickWarning", understoodKickWarning);
    f.add("cameraInitPosition", cameraInitPosition);
    f.add("allowModeChange", allowModeChange);
    f.add("shareTappedTime", shareTappedTime);
    f.add("soundOn", soundOn);
    f.add("userSharedGame", userSharedGame);
    f.add("state", state);
    f.add("mode", mode);
    f.add("tappedButtonId", tappedButtonId);
    f.add("lastUnlockedChair", lastUnlockedChair);
    f.add("recOn", recOn);
    f.add("earnedExtraAttempts", earnedExtraAttempts);
    f.add("coins", coins);
    f.addGetter("coinsQuantity",
                [this] { return engine::FieldValue(std::int64_t(getCoinsQuantity())); });
    f.add("skyChangeCount", skyChangeCount);
    f.add("gameStartTime", gameStartTime);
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
    timeLastAd = float(world().clock().gameTime());
    cameraInitPosition = object().position();
    cameraInitRotation = object().rotation();
    if (engine::GameObject* panel = sharePanel())
        if (auto* w = panel->getComponent<engine::Widget>()) {
            const engine::Display& d = engine::uiDisplay(world());
            w->setSizeWithCurrentAnchors(engine::Axis::Horizontal,
                                         float(d.width) / float(d.height) * 378.0f);
        }
    for (int i = 0; i < 30; ++i) chairPrices[i] = 20 + 2 * i;
    frameTimer = engine::WaitEndOfFrame();
    checkUnlockableChair();
    if (inputControlRef && inputControlRef->tutorial)
        if (auto* a = inputControlRef->tutorial->getComponent<engine::Animator>())
            a->setTrigger("stack");
    if (auto* env = world().service<engine::Environment>()) env->updateEnvironmentLighting();
}

// ------------------------------------------------------------------ scores and attempts

void main::playSound(int slot) {
    if (!soundOn || slot < 0 || slot >= int(sounds.size())) return;
    if (inputControlRef && inputControlRef->audioSource)
        inputControlRef->audioSource->playOneShot(sounds[slot]);
}

void main::incrementCurrentScore() {
    playSound(1);
    if (mode >= kStack && mode <= kBottle) {
        currentScore += 1;
        if (scoreText) scoreText->text = std::to_string(currentScore);
        if (currentScore % 2 == 0) addCoin(1);
    } else if (mode == kKick) {
        currentScore += (inputControlRef ? inputControlRef->chairModel : 0) + 1;
        if (scoreText) scoreText->text = std::to_string(currentScore);
    }
}

int main::getBestScore() const {
    switch (mode) {
        case kStack:
            return bestScore;
        case kStairs:
            return bestScoreStairs;
        case kBounce:
            return bestScoreBounce;
        case kBottle:
            return bestScoreBottle;
        case kKick:
            return bestScoreKick;
        default:
            return 0;
    }
}

void main::updateBestScore() {
    int* best = nullptr;
    switch (mode) {
        case kStack:
            best = &bestScore;
            break;
        case kStairs:
            best = &bestScoreStairs;
            break;
        case kBounce:
            best = &bestScoreBounce;
            break;
        case kBottle:
            best = &bestScoreBottle;
            break;
        case kKick:
            best = &bestScoreKick;
            break;
        default:
            return;
    }
    if (currentScore > *best) *best = currentScore;
}

void main::resetAttemptsLeft() {
    if (mode >= kStack && mode <= kBottle)
        attemptsLeft = 2;
    else if (mode == kKick)
        attemptsLeft = 4;
}

int main::decrementAttemptsLeft() {
    const int before = attemptsLeft;
    if (before > 0) attemptsLeft = before - 1;
    return before;
}

// ------------------------------------------------------------------ end of a run, restarts

engine::GameObject* main::sharePanel() const { return childAt(gameOverScreen, "1"); }

engine::GameObject* main::musicSource() const { return object().child(1); }

void main::showGameOver() {
    setActive(restartSceneButton, false);
    const float now = float(world().clock().unscaledTime());
    if (now - gameStartTime > 59.0f && watchBanners <= 9) {
        if (auto* ads = object().getComponent<AdsManager>()) ads->refreshBanner();
        gameStartTime = now;
    }
    setActive(gameOverScreen, true);
    if (userSharedGame) {
        setText(childAt(gameOverScreen, "1/0"), "Share");
        setActive(childAt(gameOverScreen, "1/2"), false);
    }
    if (mode >= kStack && mode <= kBottle) {
        if (currentScore > getBestScore() && earnedExtraAttempts)
            startSequence(getScreenshot(), "getScreenshot");
        else
            setActive(sharePanel(), false);
    }
}

void main::restartGame() {
    const float gameNow = float(world().clock().gameTime());
    if (gameNow - timeLastAd > 90.0f && watchFullScreens <= 14) {
        if (auto* ads = object().getComponent<AdsManager>()) ads->showInterstitial();
        timeLastAd = gameNow;
    }
    currentScore = 0;
    if (scoreText) {
        scoreText->text = "0";
        scoreText->object().setActive(false);
    }
    if (mode >= kStack && mode <= kBottle) attemptsLeft = 2;
    setActive(gameOverScreen, false);
    setActive(mainMenu, true);
    InputControl* input = inputControlRef;
    if (input) setActive(input->tutorial, true);
    auto tutorialTrigger = [&](const char* trigger) {
        if (input && input->tutorial)
            if (auto* a = input->tutorial->getComponent<engine::Animator>()) a->setTrigger(trigger);
    };
    switch (mode) {
        case kStack:
            object().setPositionAndRotation(cameraInitPosition, cameraInitRotation);
            if (input) input->resetChairs();
            tutorialTrigger("stack");
            break;
        case kStairs:
            object().setPosition({-8.7f, 4.44f, 4.0f});
            if (input) input->resetChairs();
            tutorialTrigger("stairs");
            break;
        case kBounce:
            if (input) input->resetChairs();
            tutorialTrigger("bounce");
            break;
        case kBottle:
            if (gateSensorRef) gateSensorRef->resetMode(true);
            tutorialTrigger("bottle");
            break;
        case kKick:
            attemptsLeft = 4;
            if (input && input->kickModeRef) input->kickModeRef->restartMode();
            break;
        default:
            break;
    }
    checkUnlockableChair();
    state = kIdle;
    if (!userSharedGame && shareTappedTime > 0 && gameNow - shareTappedTime > 4.0f) {
        userSharedGame = true;
        setText(childAt(gameOverScreen, "1/0"), "Share!");
        setActive(childAt(gameOverScreen, "1/2"), false);
    }
    shareTappedTime = 0;
    earnedExtraAttempts = false;
    const int n = skyChangeCount;
    skyChangeCount = n + 1;
    if (auto* env = world().service<engine::Environment>()) {
        if (n < 3) {
            env->skyMaterial()->setColor("_SkyTint", world().random().colorHSV(0, 1, 0, 1, 0, 1));
        } else {
            env->skyMaterial()->setColor("_SkyTint", engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
            skyChangeCount = 0;
        }
    }
    setActive(restartSceneButton, false);
    if (engine::GameObject* unlockButton = childAt(mainMenu, "5"))
        if (auto* m = unlockButton->getComponent<UnlockablesManager>())
            m->manageUnlockableChairColors();
    if (coinsTimerRef) coinsTimerRef->object().setActive(true);
    if (auto* env = world().service<engine::Environment>()) env->updateEnvironmentLighting();
}

void main::restartScene() {
    setActive(restartSceneButton, false);
    Save();
    startSequence(restartSceneNow(), "restartSceneNow");
}

engine::Sequence main::restartSceneNow() {
    co_await restartDelay_;
    world().reloadScene();
}

void main::goBack() {
    if (static_cast<unsigned>(state) > 1u) {
        restartGame();
        return;
    }
    if (goBackScreen && goBackScreen->activeInHierarchy()) {
        // Leaving keeps what was earned since the last game over.
        Save();
        world().quit();
        return;
    }
    if (mode == kKick && inputControlRef && inputControlRef->kickModeRef)
        inputControlRef->kickModeRef->allowTouch = false;
    if (goBackScreen) {
        setText(goBackScreen->child(0), "Exit?");
        goBackScreen->setActive(true);
    }
}

void main::hideGoBackScreen() {
    setActive(goBackScreen, false);
    if (mode == kKick) startSequence("allowTouchOn");
}

engine::Sequence main::allowTouchOn() {
    co_await touchDelay_;
    if (inputControlRef && inputControlRef->kickModeRef)
        inputControlRef->kickModeRef->allowTouch = true;
}

void main::soundOnOff() {
    engine::GameObject* music = musicSource();
    auto* source = music ? music->getComponent<engine::AudioSource>() : nullptr;
    if (soundOn) {
        if (source) source->stop();
        setActive(childAt(mainMenu, "9/0"), true);
    } else {
        if (source) source->play();
        setActive(childAt(mainMenu, "9/0"), false);
    }
    soundOn = !soundOn;
}

// ------------------------------------------------------------------ save file

void main::Load() {
    SaveFile* file = world().service<SaveFile>();
    const SaveFile::LoadResult loaded = file ? file->load() : SaveFile::LoadResult{};
    if (loaded.status != SaveFile::LoadStatus::Loaded || !loaded.record) {
        // A first start; an unreadable file was moved aside by the save file, so it starts
        // like one too and the next save writes a good file.
        if (loaded.status == SaveFile::LoadStatus::Unreadable)
            std::fprintf(stderr, "save: %s; starting afresh\n", loaded.message.c_str());
        watchColors = watchBanners = watchFullScreens = 0;
        rated = 0;
        bestScore = bestScoreStairs = bestScoreBounce = bestScoreBottle = bestScoreKick = 0;
        recOn = true;
        extraAttempts = 0;
        soundOn = true;
        userSharedGame = false;
        understoodKickWarning = true;
        coins = 0;
        lastUnlockedChair = lastUnlockedChairColor = viewedPromotedGames = 0;
        if (coinsTimerRef) coinsTimerRef->setStartTime(world().clock().localTicks());
        return;
    }
    const PlayerRecord& r = *loaded.record;
    bestScore = r.bestScore;
    bestScoreStairs = r.bestScoreStairs;
    bestScoreBounce = r.bestScoreBounce;
    bestScoreBottle = r.bestScoreBottle;
    bestScoreKick = r.bestScoreKick;
    watchColors = r.watchColors;
    watchBanners = r.watchBanners;
    watchFullScreens = r.watchFullScreens;
    rated = r.rated;
    recOn = r.recOn;
    unlockSeen = r.unlockSeen;
    userWantedAd = r.userWantedAd;
    extraAttempts = r.extraAttempts;
    soundOn = r.soundOn;
    lastUnlockedChair = r.lastUnlockedChair;
    lastUnlockedChairColor = r.lastUnlockedChairColor;
    viewedPromotedGames = r.viewedPromotedGames;

    if (viewedPromotedGames == 1) {
        if (engine::GameObject* video = childAt(newGameScreen, "1"))
            if (auto* player = video->getComponent<engine::VideoPlayer>())
                player->clip = promotedGame2;
        setText(childAt(mainMenu, "3/0/0"), "1");
    } else if (viewedPromotedGames == 2) {
        setActive(childAt(mainMenu, "3/0"), false);
    }
    if (watchColors == 5 && lastUnlockedChairColor == 0) lastUnlockedChairColor = 4;
    if (coinsTimerRef)
        coinsTimerRef->setStartTime(r.freeCoinsStartTicks != 0 ? r.freeCoinsStartTicks
                                                               : world().clock().localTicks());
    understoodKickWarning = r.understoodKickWarning;
    coins = -r.storedCoins;
    setText(childAt(coinsIndicator, "1"), std::to_string(displayedCoins()));
    userSharedGame = r.userSharedGame;
    if (userSharedGame) {
        setText(childAt(gameOverScreen, "1/0"), "Share!");
        setActive(childAt(gameOverScreen, "1/2"), false);
    }
    if (!soundOn) {
        if (engine::GameObject* music = musicSource())
            if (auto* source = music->getComponent<engine::AudioSource>()) source->stop();
        setActive(childAt(mainMenu, "9/0"), true);
    }
}

void main::Save() {
    const SaveFile* file = world().service<SaveFile>();
    // Held back: the file could not be read, and the save file has told the player once.
    if (!file || file->savesHeldBack()) return;
    PlayerRecord r;
    r.bestScore = bestScore;
    r.bestScoreStairs = bestScoreStairs;
    r.bestScoreBounce = bestScoreBounce;
    r.bestScoreBottle = bestScoreBottle;
    r.bestScoreKick = bestScoreKick;
    r.watchColors = watchColors;
    r.watchBanners = watchBanners;
    r.watchFullScreens = watchFullScreens;
    r.rated = rated;
    r.recOn = recOn;
    r.unlockSeen = unlockSeen;
    r.userWantedAd = userWantedAd;
    r.extraAttempts = extraAttempts;
    r.soundOn = soundOn;
    r.userSharedGame = userSharedGame;
    r.understoodKickWarning = understoodKickWarning;
    r.storedCoins = -coins;
    r.lastUnlockedChair = lastUnlockedChair;
    r.lastUnlockedChairColor = lastUnlockedChairColor;
    r.viewedPromotedGames = viewedPromotedGames;
    r.freeCoinsStartTicks = coinsTimerRef ? coinsTimerRef->getStartTime() : 0;
    const engine::StorageStatus status = file->save(r);
    if (!status.ok()) std::fprintf(stderr, "save: %s\n", status.message().c_str());
}

void main::onApplicationPause(bool paused) {
    if (paused) Save();
}

void main::onApplicationQuit() { Save(); }

// ------------------------------------------------------------------ coins

void main::addCoin(int value) {
    playSound(0);
    if (coinsIndicator) {
        // Switching the indicator off and on starts its hop again.
        coinsIndicator->setActive(false);
        coinsIndicator->setActive(true);
        if (auto* a = coinsIndicator->getComponent<engine::Animator>()) a->setEnabled(true);
    }
    coins += float(value == 1 ? 1 : 2) * kCoinScale;
    setText(childAt(coinsIndicator, "1"), std::to_string(displayedCoins()));
}

void main::giveFreeCoins() {
    playSound(5);
    coins += 5.0f * kCoinScale;
    setText(childAt(coinsIndicator, "1"), std::to_string(displayedCoins()));
    if (engine::GameObject* unlockButton = childAt(mainMenu, "5"))
        if (auto* m = unlockButton->getComponent<UnlockablesManager>())
            m->manageUnlockableChairColors();
    checkUnlockableChair();
}

int main::getCoinsQuantity() const { return static_cast<int>(coins / kCoinScale); }

int main::displayedCoins() const { return static_cast<int>(std::lround(coins / kCoinScale)); }

// ------------------------------------------------------------------ chairs, sharing, leaderboards

bool main::checkUnlockableChair() { return false; }
void main::buyChair() {}

engine::Sequence main::getScreenshot() { co_return; }

void main::ReportScore() {}

}  // namespace tumbleseat
