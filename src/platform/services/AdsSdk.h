#pragma once
#include <functional>
#include <string>

namespace engine {

/// The advertising SDK as the game uses it: a banner, interstitials and rewarded videos.
/// Every call returns at once; a request with nothing to show does nothing.
class AdsSdk {
public:
    /// Receives (event state, tag) strings of rewarded videos, on the main thread.
    using VideoHandler = std::function<void(const std::string& state, const std::string& tag)>;
    enum class BannerPosition { Bottom, Top };

    virtual ~AdsSdk() = default;
    /// Starts the SDK with the account's publisher identifier and option flags.
    virtual void start(const std::string& publisherId, int options) = 0;
    virtual void showBanner(BannerPosition position) = 0;
    virtual void hideBanner() = 0;
    virtual void destroyBanner() = 0;
    virtual bool isInterstitialAvailable() = 0;
    virtual void showInterstitial() = 0;
    virtual bool isVideoAvailable() = 0;
    virtual void fetchVideo() = 0;
    virtual void showVideo() = 0;
    virtual void setVideoHandler(VideoHandler handler) = 0;
    /// The back key went down: true when an advert on screen took it.
    virtual bool onBackPressed() = 0;
};

/// An SDK with no network: nothing is ever available unless a test or script says so. It
/// records what the game asked for, so runs can check the pacing of adverts.
class OfflineAds : public AdsSdk {
public:
    void start(const std::string& publisherId, int options) override;
    void showBanner(BannerPosition) override {
        bannerShown = true;
        ++bannerShows;
    }
    void hideBanner() override { bannerShown = false; }
    void destroyBanner() override { bannerShown = false; }
    bool isInterstitialAvailable() override { return interstitialAvailable; }
    void showInterstitial() override;
    bool isVideoAvailable() override { return videoAvailable; }
    void fetchVideo() override { ++fetches; }
    void showVideo() override;
    void setVideoHandler(VideoHandler handler) override { handler_ = std::move(handler); }
    bool onBackPressed() override { return showing; }

    /// Delivers an event as the SDK would (automation and tests).
    void deliver(const std::string& state);

    bool started = false;
    bool bannerShown = false;
    bool interstitialAvailable = false;
    bool videoAvailable = false;
    bool showing = false;
    int bannerShows = 0;
    int interstitialShows = 0;
    int videoShows = 0;
    int fetches = 0;

private:
    VideoHandler handler_;
};

}  // namespace engine
