#include "services/AdsManager.h"

#include "platform/core/World.h"
#include "platform/services/AdsSdk.h"

namespace tumbleseat {

engine::AdsSdk* AdsManager::sdk() const { return world().service<engine::AdsSdk>(); }

bool AdsManager::isVideoReady() const {
    engine::AdsSdk* ads = sdk();
    return ads && ads->isVideoAvailable();
}

// Banner and interstitial pacing arrive with the adverts work.
void AdsManager::refreshBanner() {}
void AdsManager::showInterstitial() {}

}  // namespace tumbleseat
