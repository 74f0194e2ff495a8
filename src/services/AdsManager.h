#pragma once
#include <string>

#include "game/Adverts.h"
#include "platform/core/Behaviour.h"

namespace engine {
class AdsSdk;
}

namespace tumbleseat {

class main;

/// The game's only contact with the advertising SDK: it starts it, shows and removes the
/// banner, shows interstitials and rewarded videos, and turns the videos' events into calls on
/// the controller. It sits on the main camera, beside the controller.
class AdsManager : public engine::BehaviourOf<AdsManager>, public Adverts {
public:
    /// The advertising account (the local provider takes any).
    static constexpr const char* kPublisherId = "5f3c9a1e2b7d4e608a1c3b5d7e9f0a2c";

    const char* typeName() const override { return "AdsManager"; }
    void describe(engine::Fields& f) override;
    void start() override;

    bool isVideoReady() const override;
    void showBanner() override;
    void hideBanner() override;
    void destroyBanner() override;
    void refreshBanner() override;
    void showInterstitial() override;
    void showVideo() override;

    /// The rewarded-video events: a state and a tag (ignored).
    void onVideoEvent(const std::string& adState, const std::string& adTag);

    /// The game's sound was on when the last rewarded video started.
    bool soundWasOn = true;
    /// Banner refreshes so far (the event log reports them).
    int bannerRefreshes = 0;

protected:
    void onDestroyed() override;

private:
    engine::AdsSdk* sdk() const;
    main* controller() const;
};

}  // namespace tumbleseat
