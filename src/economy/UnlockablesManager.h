#pragma once
#include <functional>

#include "game/RunListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace tumbleseat {

class main;

/// What the chair colours paint. The chairs live on the floors above (the chair play, the
/// bottle), so the scene wires them here.
struct ChairColourTargets {
    /// The chair whose colour is the player's (the flicked chair, or the kick chair).
    std::function<engine::GameObject*()> chair;
    /// The chair the colours track's reward goes on.
    std::function<engine::GameObject*()> rewardChair;
    /// The carousel chair in use; 0 is the first, free one.
    std::function<int()> chairModel;
    /// The model of the carousel's first slot, which wears the chair colour.
    engine::GameObject* firstSlotModel = nullptr;
    /// The bottle mode's chair model, whose shared material wears it too.
    engine::GameObject* dabbingChairModel = nullptr;
};

/// The unlock screen's button: the chair colours on sale, one after the other for 20 coins,
/// and the colour the chair wears.
class UnlockablesManager : public engine::BehaviourOf<UnlockablesManager>, public RunListener {
public:
    static constexpr int kColourPrice = 20;
    static constexpr int kLastColour = 39;

    const char* typeName() const override { return "UnlockablesManager"; }

    main* mainRef = nullptr;
    /// Scene-set: children 0 to 39 are the colour swatches, each with its lock at child 0.
    engine::GameObject* chairColorsGroup = nullptr;
    /// Scene-set.
    ChairColourTargets targets;
    /// Scene-set: told of each colour bought, with its index, once the chair wears it.
    std::function<void(int)> colourUnlocked;

    void start() override;
    /// Brings the colour offers up to date with the coins and paints the chair.
    void manageUnlockableChairColors();
    /// The next colour, when the coins allow it.
    void unlockChairColor();

    // The offers follow the coins: after a run, after free coins, after a chair is bought.
    void onRestart() override { manageUnlockableChairColors(); }
    void onFreeCoins() override { manageUnlockableChairColors(); }
    void onChairBought() override;
    void onColourReward() override;

private:
    engine::GameObject* swatch(int i) const;
    engine::GameObject* lockOf(int i) const;
    engine::Color swatchColour(int i) const;
    /// The chair and its trail in a colour.
    void paintChair(const engine::Color& c);
    /// The carousel's first chair and the bottle's chair in a colour.
    void paintCopies(const engine::Color& c);
};

}  // namespace tumbleseat
