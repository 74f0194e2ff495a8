#include "services/AdsManager.h"

#include "game/NotBuiltYet.h"
#include "platform/core/World.h"
#include "platform/services/AdsSdk.h"

namespace tumbleseat {

engine::AdsSdk* AdsManager::sdk() const { return world().service<engine::AdsSdk>(); }

bool AdsManager::isVideoReady() const {
    engine::AdsSdk* ads = sdk();
    return ads && ads->isVideoAvailable();
}

void AdsManager::refreshBanner() { notBuiltYet("AdsManager.refreshBanner"); }
void AdsManager::showInterstitial() { notBuiltYet("AdsManager.showInterstitial"); }

void AdsManager::showBanner() { notBuiltYet("AdsManager.showBanner"); }

void AdsManager::hideBanner() { notBuiltYet("AdsManager.hideBanner"); }

}  // namespace tumbleseat
