#pragma once
#include <cstdint>
#include <optional>

#include "effects/ConfettiFall.h"
#include "game/RunListener.h"
#include "game/ThrowOutlook.h"
#include "platform/core/Behaviour.h"
#include "platform/sound/AudioClip.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

namespace tumbleseat {

class main;

/// What a run looks and sounds like beyond its rules: the attempts left as chair icons, a cue
/// at every miss (a sound, "Miss", a puff where the throw ended, the attempt's icon greyed),
/// dust and a pop of the score at every point, the run's score on the game-over card, a sound
/// at the end and a celebration for a new best. It only shows: no rule reads anything it does.
///
/// It watches the throw in flight (`ModeRules::throwOutlook`) so the player is not left
/// waiting for a judgement that is already plain: the miss cue as soon as the throw is lost
/// (the attempt's icon greys ahead of the count, and the judgement adds no second cue), and
/// "Landed!", then "Hold on…", while a throw at rest waits for its point or its next chair.
/// A press the mode does not take meanwhile shows a ring where the finger went down.
class RunFeedback : public engine::BehaviourOf<RunFeedback>, public RunListener {
public:
    const char* typeName() const override { return "RunFeedback"; }

    // --- scene-set
    main* controller = nullptr;
    /// One icon a possible attempt; the first `attempts` of the mode are shown during a run.
    engine::GameObject* attemptIcons = nullptr;
    engine::GameObject* missLabel = nullptr;
    engine::ParticleSystem* puff = nullptr;
    engine::ParticleSystem* dust = nullptr;
    /// Pieces of confetti that fall across the screen for a new best (widgets, so they show
    /// over the game-over card).
    engine::GameObject* confetti = nullptr;
    engine::Text* runScoreLabel = nullptr;
    engine::GameObject* newBestBadge = nullptr;
    engine::AudioClipPtr missSound, gameOverSound, newBestSound;
    /// A coin that flies from the landing to the coin indicator when a landing earns one (a
    /// widget of the canvas), and the indicator's icon it flies to.
    engine::GameObject* flyingCoin = nullptr;
    engine::GameObject* coinIcon = nullptr;
    /// "Landed!" and "Hold on…" while a throw at rest waits for the judgement.
    engine::Text* waitLabel = nullptr;
    /// A ring (child 0) with a word in it (child 1), at a press that came while presses are
    /// not taken.
    engine::GameObject* pressMark = nullptr;
    /// How long the coin's flight lasts, seconds.
    static constexpr float kCoinFlight = 0.6f;
    /// True while the coin is on its way to the indicator.
    bool coinInFlight() const { return coinTime_ >= 0; }

    /// How long a throw must look the same before a cue trusts it, seconds: a chair only
    /// passing through a still moment does not count.
    static constexpr float kSteadyFor = 0.2f;
    /// How long "Landed!" shows before it gives way to "Hold on…", seconds.
    static constexpr float kLandedFor = 0.7f;

    void update() override;
    void onPlayPress() override;
    void onPressRefused(engine::Vec2 at) override;
    void onScored() override;
    void onAttemptLost() override;
    void onGameOver(bool newBest) override;
    void onRestart() override;

    /// The grey of an attempt icon once its attempt is lost.
    static constexpr float kLostGrey = 0.55f;

    /// The miss cue shows for the throw in flight and its attempt is still to be taken.
    bool missShownAhead() const { return missAhead_; }

private:
    void showMiss(float lifetime);
    void watchThrow(float dt);
    void showWaitLabel(const char* text);
    void hideWaitLabel();
    void movePressMark(float dt);
    void burst(engine::ParticleSystem* system, bool atThrow, float seconds);
    void play(const engine::AudioClipPtr& clip);
    void showAttempts();
    void startCoinFlight();
    void moveCoin(float dt);

    // What the attempt icons last showed: they are redrawn only when one of these changes.
    struct AttemptsShown {
        int mode = -1;
        bool inRun = false;
        int attemptsLeft = -1;
        bool operator==(const AttemptsShown&) const = default;
    };
    std::optional<AttemptsShown> attemptsShown_;

    float missShown_ = -1;   // seconds since the miss label appeared; < 0: hidden
    float missLife_ = 0.9f;  // seconds the miss label shows in all
    bool missAhead_ = false;
    // The throw as last seen, for how long, and whether its cue has been given.
    ThrowOutlook outlook_ = ThrowOutlook::Open;
    float outlookFor_ = 0;
    bool outlookCued_ = false;
    float waitShown_ = -1;     // seconds since "Landed!" appeared; < 0: hidden
    float pressShown_ = -1;    // seconds since the press mark appeared; < 0: hidden
    bool pressWaits_ = false;  // the mark waits for the presses to be taken again
    float scorePop_ = -1;      // seconds since the score label popped
    float badgePop_ = -1;
    float burstLeft_[2] = {0, 0};
    float coinTime_ = -1;                         // seconds into the coin's flight; < 0: none
    engine::Vec2 coinFrom_{0.0f}, coinTo_{0.0f};  // fractions of the canvas, y up
    ConfettiFall confettiFall_{12345u, {}};
};

}  // namespace tumbleseat
