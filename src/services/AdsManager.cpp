#include "services/AdsManager.h"

#include <string_view>

#include "game/GameMode.h"
#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/services/AdsSdk.h"

namespace tumbleseat {

engine::AdsSdk* AdsManager::sdk() const { return world().service<engine::AdsSdk>(); }

main* AdsManager::controller() const { return object().getComponent<main>(); }

void AdsManager::describe(engine::Fields& f) {
    f.add("soundWasOn", soundWasOn);
    f.add("bannerRefreshes", bannerRefreshes);
}

void AdsManager::start() {
    engine::AdsSdk* ads = sdk();
    if (!ads) return;
    ads->start(kPublisherId, 0);
    if (!ads->isVideoAvailable()) ads->fetchVideo();
    ads->setVideoHandler(
        [this](const std::string& state, const std::string& tag) { onVideoEvent(state, tag); });
    // A player who completed the banners track never sees one, not even now.
    if (main* m = controller(); m && m->getWatchBanners() < 10) showBanner();
}

void AdsManager::onDestroyed() {
    // The SDK outlives the scene: it must not call back into a manager that is gone.
    if (engine::AdsSdk* ads = sdk()) ads->setVideoHandler({});
}

bool AdsManager::isVideoReady() const {
    engine::AdsSdk* ads = sdk();
    return ads && ads->isVideoAvailable();
}

void AdsManager::showBanner() {
    if (engine::AdsSdk* ads = sdk()) ads->showBanner(engine::AdsSdk::BannerPosition::Bottom);
}

void AdsManager::hideBanner() {
    if (engine::AdsSdk* ads = sdk()) ads->hideBanner();
}

void AdsManager::destroyBanner() {
    if (engine::AdsSdk* ads = sdk()) ads->destroyBanner();
}

void AdsManager::refreshBanner() {
    destroyBanner();
    showBanner();
    ++bannerRefreshes;
}

void AdsManager::showInterstitial() {
    engine::AdsSdk* ads = sdk();
    if (ads && ads->isInterstitialAvailable()) ads->showInterstitial();
}

void AdsManager::showVideo() {
    engine::AdsSdk* ads = sdk();
    if (!ads || !ads->isVideoAvailable()) return;
    main* m = controller();
    if (m && m->soundOn) {
        m->soundOnOff();
        soundWasOn = true;
    } else {
        soundWasOn = false;
    }
    ads->showVideo();
}

void AdsManager::onVideoEvent(const std::string& adState, const std::string& /*adTag*/) {
    main* m = controller();
    if (!m) return;
    // The sound comes back only when the video took it away, and only if it is still off:
    // the switch toggles, so a second "hide" must not turn it off again.
    static constexpr auto restoreSound = [](AdsManager& ads, main& c) {
        if (ads.soundWasOn && !c.soundOn) c.soundOnOff();
    };
    struct VideoEvent {
        std::string_view state;
        void (*handle)(AdsManager&, main&);
    };
    // "click" and any other state: nothing.
    static constexpr VideoEvent kEvents[] = {
        {"available", [](AdsManager&, main& c) { c.videoBecameAvailable(); }},
        {"hide", restoreSound},
        {"failed",
         [](AdsManager& ads, main& c) {
             c.videoBecameUnavailable();
             // A video that failed to show never closes, so no "hide" brings the sound back.
             restoreSound(ads, c);
         }},
        // The SDK fetches again on its own.
        {"fetch_failed", [](AdsManager&, main&) {}},
        {"incentivized_result_complete",
         [](AdsManager&, main& c) {
             c.videoWatched();
             c.showRestartButtonInRun();
         }},
        // Back to the game-over screen the video was asked from; a video of the menu's viewing
        // tracks closed early leaves the menu as it is.
        {"incentivized_result_incomplete",
         [](AdsManager&, main& c) {
             if (c.state != kIdle) c.showGameOver();
         }},
    };
    for (const VideoEvent& e : kEvents)
        if (e.state == adState) return e.handle(*this, *m);
}

}  // namespace tumbleseat
