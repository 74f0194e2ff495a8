/*
 * Counts a show request only while the matching availability flag is set, and forwards delivered
 * states to the handler, if any.
 */
#include "platform/services/AdsSdk.h"

namespace engine {

void OfflineAds::start(const std::string&, int) { started = true; }

void OfflineAds::showInterstitial() {
    if (interstitialAvailable) ++interstitialShows;
}

void OfflineAds::showVideo() {
    if (videoAvailable) ++videoShows;
}

void OfflineAds::deliver(const std::string& state) {
    if (handler_) handler_(state, "");
}

}  // namespace engine
