#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/ContentSizes.h"
#include "game/GameMode.h"
#include "game/ModeSets.h"
#include "game/ModeTable.h"
#include "game/OutwardLinks.h"
#include "game/save/SaveCause.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"
#include "platform/dynamics/PhysicsMaterial.h"
#include "platform/sound/AudioClip.h"

namespace engine {
class Animator;
class AudioSource;
class World;
class GameObject;
class Text;
class RawImage;
}  // namespace engine

namespace tumbleseat {

class Adverts;
class InputControl;
class GateSensor;
class FreeCoinsTimer;
class RunListener;

/// The game controller: modes and states, attempts, scores and best scores, the game-over
/// routine, restarts, the back key and the sound switch. One instance, on the main camera.
///
/// It is the bottom floor of the game: the modes, the economy, the services and the effects
/// sit above it and reach it here; it reaches them only through the mode table, its
/// listeners and the advertising interface that the scene wires.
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
    std::array<int, kChairCount> chairPrices{};
    std::array<engine::AudioClipPtr, 6> sounds;
    FreeCoinsTimer* coinsTimerRef = nullptr;
    int skyChangeCount = 0;
    /// Real time of the last banner refresh.
    float gameStartTime = 0;
    std::string promotedGame2;

    // --- what the chair input shares with the controller (scene-set, the same objects)
    /// The tutorial hint of the menu.
    engine::GameObject* tutorial = nullptr;
    /// The best-score line of the game-over card.
    engine::Text* bestScoreText = nullptr;
    /// The source that plays the one-shot sounds.
    engine::AudioSource* oneShotSource = nullptr;
    /// A line at the top of the screen that tells the player something once (progress that
    /// cannot be saved); hidden a few seconds after it shows.
    engine::Text* notice = nullptr;

    // --- mode switching (ModeSwitch.cpp)
    /// The play objects the switch moves (scene-set).
    ModeSets sets;
    /// A mode button: the current mode leaves, the new one enters, and the new mode's row sets
    /// the chair's bounciness and the attempts. Ignored while a switch runs and for the mode
    /// in play.
    void switchMode(int newMode);
    /// The buttons of the five modes, each `switchMode` of its mode.
    void stackButton();
    void stairsButton();
    void bounceButton();
    void bottleModeButton();
    void ShowKickMode();
    /// Leaving kick mode for `newMode`: the kick mode's `leave`.
    void hideKickMode(int newMode);
    void setKickWarning();
    void showHideNewGameScreen();
    engine::Sequence manageFirstStair(bool sState);
    engine::Sequence hideFirstStair();
    engine::Sequence manageBounceGroup(bool sState);
    engine::Sequence hideBounceGroup();
    engine::Sequence manageBottleMode(bool sState, int newMode);
    /// The camera animation: the animator on the camera or on its nearest ancestor; null
    /// without one.
    engine::Animator* cameraAnimator() const;
    /// Starts the sequence that slides the set of `setOfMode`, stopping the one that slid it
    /// before.
    void slideSet(int setOfMode, engine::Sequence s);
    /// The flicked chair shown and held by the pivot again.
    void showChairOnPivot();

    // --- the floors above (scene-set)
    ModeTable modes;
    Adverts* adverts = nullptr;
    void addListener(RunListener& listener) { listeners_.push_back(&listener); }
    /// The rules of the current mode; null when none are installed.
    ModeRules* currentRules() const { return modes.rules(mode); }

    // --- steps
    void awake() override;
    void start() override;

    // --- scores and attempts
    int getCurrentScore() const { return currentScore; }
    /// A point for a success; none once the run has ended (see `runGameOver`).
    void incrementCurrentScore();
    /// Best score of the current mode; 0 for a mode outside 0 to 4.
    int getBestScore() const;
    void updateBestScore();
    /// The attempts of a success; none once the run has ended.
    void resetAttemptsLeft();
    /// Returns the attempts as they were before the call; never goes below 0.
    int decrementAttemptsLeft();
    int isRated() const { return rated; }

    // --- the end of a run and restarts
    /// The game-over routine of the current mode, from the best label to state 2. It ends the
    /// run once: from then on, until the restart or the continuation after a watched video,
    /// what comes late (a chair or a bottle that lands after the judgement) counts for nothing.
    void runGameOver();
    /// The run goes on after the extra-attempts video, from the game-over screen.
    void continueRun();
    /// A run is being played: in run, or continued after the extra-attempts video, which
    /// keeps the game-over state.
    bool runInPlay() const { return state == kInRun || (state == kGameOver && !runEnded_); }
    /// The extra-attempts offer of the game-over routine, for a score above `minScore`.
    void offerExtraAttempts(int minScore, bool hideSharePanel = true);
    void showGameOver();
    void restartGame();
    void restartScene();
    engine::Sequence restartSceneNow();
    void goBack();
    void hideGoBackScreen();
    engine::Sequence allowTouchOn();
    void soundOnOff();
    void ProcessAuthentication(bool success);
    /// A play press hides the menu and the free-coins countdown.
    void hideMenuForPlay();
    /// A press on the play area that the chair input did not take (`at` in pixels): the
    /// listeners show it was seen, during a run of a mode whose throws start with a press.
    void pressRefused(engine::Vec2 at);
    /// The first press of a run: state "in run", the score label and the restart button.
    void enterRun();
    /// The restart button back after a rewarded video, when the video continued a run.
    void showRestartButtonInRun();

    // --- save file
    void Load();
    /// Writes the progress; `cause` names the moment in the event log.
    void Save(SaveCause cause);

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

    // --- chairs (Coins.cpp)
    /// Offers the next chair when the shown coins reach its price; true when it did.
    bool checkUnlockableChair();
    /// Pays for the next chair and takes its box off offer; the carousel opens it. False (and
    /// nothing paid) when there is no next chair or the coins do not reach its price.
    bool buyChair();
    /// Spends coins on a chair colour; a next chair no longer affordable is offered no more.
    void buyChairColor(int chairColorValue);
    void setUnlockedChairColor(int unlockedChairColorNumber) {
        lastUnlockedChairColor = unlockedChairColorNumber;
    }

    // --- sharing, leaderboards and links (Sharing.cpp)
    /// Gives the screenshot texture back: the controller owns it.
    ~main() override;
    /// Leaderboard identifiers and addresses (scene-set, from the services' settings).
    OutwardLinks links;
    /// Hides the share panel for a frame, captures the screen into `screenS` and the
    /// thumbnail, and shows the panel again.
    engine::Sequence getScreenshot();
    /// The current mode's best score to its leaderboard, when signed in.
    void ReportScore();
    void ShowLeaderboard();
    /// The share text of a mode with that mode's best score; empty outside 0 to 4.
    std::string shareText(int forMode) const;
    void MultiShare();
    void ShowTwitter();
    /// The social app's link, then the web page if the app did not take over in time.
    void ShowFacebook();
    engine::Sequence ShowFacebook2(float timeA);
    void ShowInstagram();
    /// Opens the game's store page (the store app's, else the web's); `rated` becomes 1 only
    /// when one of them opened.
    void RateGame();
    /// The store page of the promoted game on view: the second when one was viewed, else the
    /// first.
    void MoreGames();
    /// The store page that lists all of the maker's games.
    void showMakerGames();

    /// Runs a sound slot as a one-shot on the chair input's source, if sound is on.
    void playSound(int slot);
    /// Fires a trigger on the tutorial hint's animation.
    void tutorialTrigger(const char* trigger);

    // --- rewarded videos and the viewing tracks (Rewards.cpp)
    int getWatchColors() const { return watchColors; }
    int getWatchBanners() const { return watchBanners; }
    void showUnlockScreen();
    void hideUnlockScreen();
    /// The viewing tracks' taps: colours, banners, full screens.
    void watchColorsButton();
    void watchBannersButton();
    void watchFullscreensButton();
    /// The extra-attempts button of the game-over screen.
    void earnExtraButton();
    /// The advertising manager's reports: a video can be shown, or no longer.
    void videoBecameAvailable();
    void videoBecameUnavailable();
    /// A rewarded video was watched to its end: the control tapped last gets its reward.
    void videoWatched();

private:
    void writeBestLabel();
    /// The guard of every mode button; when it passes, the switch is under way and the
    /// buttons show the new mode.
    bool beginModeChange(int newMode);
    void tintModeButtons(int selected);
    /// The slide of a mode's set, from the rules of that mode.
    engine::Sequence slideOf(int setOfMode, bool in, int other);
    void showCoins();
    engine::GameObject* sharePanel() const;
    engine::GameObject* musicSource() const;

    std::vector<RunListener*> listeners_;
    bool runEnded_ = false;
    // Made at the first report of each mode and reused.
    std::array<std::function<void(bool)>, kModeCount> reportDone_;
    engine::WaitSeconds facebookDelay_{0.3};
    engine::WaitSeconds restartDelay_{0.2};
    engine::WaitSeconds touchDelay_{0.1};
    engine::WaitSeconds noticeTime_{6.0};
    engine::Sequence hideNotice();
    void showNotice(std::string_view text);
    std::array<engine::SequenceId, kModeCount> setSlides_{};
};

}  // namespace tumbleseat
