#pragma once
#include "game/RunListener.h"
#include "platform/core/Behaviour.h"

namespace tumbleseat {

/// The unlock screen's button: the viewing tracks and the chair colours on sale.
class UnlockablesManager : public engine::BehaviourOf<UnlockablesManager>, public RunListener {
public:
    const char* typeName() const override { return "UnlockablesManager"; }
    /// Brings the colour offers up to date with the coins and the tracks.
    void manageUnlockableChairColors();

    // The offers follow the coins: after a run and after free coins.
    void onRestart() override { manageUnlockableChairColors(); }
    void onFreeCoins() override { manageUnlockableChairColors(); }
};

}  // namespace tumbleseat
