#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class AdsSdk;
}

namespace tumbleseat {

/// The game's only contact with the advertising SDK. It sits on the main camera.
class AdsManager : public engine::BehaviourOf<AdsManager> {
public:
    const char* typeName() const override { return "AdsManager"; }

    /// Whether the SDK has a rewarded video to show.
    bool isVideoReady() const;
    void refreshBanner();
    void showInterstitial();

private:
    engine::AdsSdk* sdk() const;
};

}  // namespace tumbleseat
