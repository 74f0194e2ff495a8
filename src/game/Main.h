#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"
#include "platform/dynamics/PhysicsMaterial.h"
#include "platform/sound/AudioClip.h"

namespace engine {
class World;
class GameObject;
class Text;
class RawImage;
}  // namespace engine

namespace tumbleseat {

class InputControl;
class GateSensor;
class FreeCoinsTimer;

/// Game states held in `main::state`.
enum GameState : int { kIdle = 0, kInRun = 1, kGameOver = 2 };
/// Game modes held in `main::mode`.
enum GameMode : int { kStack = 0, kStairs = 1, kBounce = 2, kBottle = 3, kKick = 4 };

/// The game controller: modes and states, attempts, scores and best scores, the game-over
/// routine, restarts, the back key and the sound switch. One instance, on the main camera.
// The class keeps the lower-case name the scene and the save format know it by.
class main : public engine::BehaviourOf<main> {
public:
    main();
    /// The controller, found on the main camera as every other class finds it; null without one.
    static main* find(const engine::World& world);
    const char* typeName() const override { return "main"; }
    void describe(engine::Fields& f) override;

    /// The coin scale: `coins` holds the coin count times this. A power of two, so whole
    /// coins add and subtract exactly in a float.
    static constexpr float kCoinScale = -0.5f;

    // --- progress (saved)
    int watchColors = 0;
    int watchBanners = 0;
    int watchFullScreens = 0;
    int currentScore = 0;
    int bestScore = 0;
    int bestScoreStairs = 0;
    int bestScoreBounce = 0;
    int bestScoreBottle = 0;
    int bestScoreKick = 0;
    int attemptsLeft = 0;
    int rated = 0;
    int extraAttempts = 0;
    int lastUnlockedChairColor = 0;
    int viewedPromotedGames = 0;
    /// Game time of the last interstitial or rewarded video.
    float timeLastAd = 0;
    bool unlockSeen = false;
    bool userWantedAd = false;
    bool understoodKickWarning = false;
    /// Texture id of the last screenshot (0: none).
    std::uint32_t screenS = 0;
    engine::Vec3 cameraInitPosition{0.0f};
    engine::Quat cameraInitRotation{1, 0, 0, 0};
    bool allowModeChange = true;
    /// Game time at which the share control was tapped; 0 when not tapped.
    float shareTappedTime = 0;
    engine::WaitEndOfFrame frameTimer;
    bool soundOn = true;
    bool userSharedGame = false;
    engine::PhysicsMaterialRef chairPhysMaterial;
    int state = kIdle;
    int mode = kStack;
    int tappedButtonId = 0;
    int lastUnlockedChair = 0;
    bool recOn = true;

    // --- scene references
    engine::GameObject* gameOverScreen = nullptr;
    engine::GameObject* mainMenu = nullptr;
    engine::GameObject* goBackScreen = nullptr;
    engine::GameObject* newGameScreen = nullptr;
    engine::GameObject* kickWarningScreen = nullptr;
    engine::GameObject* unlockScreen = nullptr;
    engine::GameObject* restartSceneButton = nullptr;
    InputControl* inputControlRef = nullptr;
    engine::Text* scoreText = nullptr;
    engine::RawImage* thumbnailRawImage = nullptr;
    GateSensor* gateSensorRef = nullptr;
    bool earnedExtraAttempts = false;
    engine::GameObject* coinsIndicator = nullptr;
    float coins = 0;
    std::array<int, 30> chairPrices{};
    std::array<engine::AudioClipPtr, 6> sounds;
    FreeCoinsTimer* coinsTimerRef = nullptr;
    int skyChangeCount = 0;
    /// Real time of the last banner refresh.
    float gameStartTime = 0;
    std::string promotedGame2;

    // --- steps
    void awake() override;
    void start() override;

    // --- scores and attempts
    int getCurrentScore() const { return currentScore; }
    void incrementCurrentScore();
    /// Best score of the current mode; 0 for a mode outside 0 to 4.
    int getBestScore() const;
    void updateBestScore();
    void resetAttemptsLeft();
    /// Returns the attempts as they were before the call; never goes below 0.
    int decrementAttemptsLeft();
    int isRated() const { return rated; }

    // --- the end of a run and restarts
    void showGameOver();
    void restartGame();
    void restartScene();
    engine::Sequence restartSceneNow();
    void goBack();
    void hideGoBackScreen();
    engine::Sequence allowTouchOn();
    void soundOnOff();
    void ProcessAuthentication(bool success);

    // --- save file
    void Load();
    void Save();

    /// Progress since the last save is kept when the player leaves.
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    // --- coins
    /// One coin for a value of 1, two for any other value.
    void addCoin(int value);
    /// Five coins from the free-coins countdown.
    void giveFreeCoins();
    /// The coin count rounded, as the coin indicator shows it.
    int displayedCoins() const;
    int getCoinsQuantity() const;
    int getUnlockedChairColor() const { return lastUnlockedChairColor; }

    // --- chairs, sharing, leaderboards
    bool checkUnlockableChair();
    void buyChair();
    engine::Sequence getScreenshot();
    void ReportScore();

    /// Runs a sound slot as a one-shot on the chair input's source, if sound is on.
    void playSound(int slot);

private:
    engine::GameObject* sharePanel() const;
    engine::GameObject* musicSource() const;

    engine::WaitSeconds restartDelay_{0.2};
    engine::WaitSeconds touchDelay_{0.1};
};

}  // namespace tumbleseat
