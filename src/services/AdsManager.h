#pragma once
#include "game/Adverts.h"
#include "platform/core/Behaviour.h"

namespace engine {
class AdsSdk;
}

namespace tumbleseat {

/// The game's only contact with the advertising SDK. It sits on the main camera.
class AdsManager : public engine::BehaviourOf<AdsManager>, public Adverts {
public:
    const char* typeName() const override { return "AdsManager"; }

    /// Whether the SDK has a rewarded video to show.
    bool isVideoReady() const override;
    void refreshBanner() override;
    void showInterstitial() override;
    void showBanner() override;
    void hideBanner() override;

private:
    engine::AdsSdk* sdk() const;
};

}  // namespace tumbleseat
