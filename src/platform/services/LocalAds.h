#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/EngineSystem.h"
#include "platform/services/AdsSdk.h"
#include "platform/services/LocalAdsView.h"

namespace engine {

class GameObject;
class World;

/// How the local provider behaves, for players and for tests.
enum class AdsMode {
    /// Adverts come a fetch delay after they are asked for, and show.
    Normal,
    /// Nothing is ever available: fetches report "fetch_failed", nothing shows.
    None,
    /// Adverts become available, but showing one fails: a video reports "failed".
    Failing,
};

const char* adsModeName(AdsMode mode);
/// "normal", "none" or "failing"; nothing for another text.
std::optional<AdsMode> parseAdsMode(std::string_view text);

struct LocalAdsSettings {
    AdsMode mode = AdsMode::Normal;
    /// Seconds of real time from a fetch to the advert being available.
    double fetchDelay = 3.0;
    /// Seconds of real time before an interstitial can be closed.
    double interstitialCloseDelay = 2.0;
    /// Seconds of real time a rewarded video plays.
    double videoLength = 5.0;
};

/// The advertising interface with no network and no tracking: the maker's own promotions,
/// drawn by its view (LocalAdsView) on a canvas of the provider's own, above every other
/// (a root object named "Ads": "Ads/Banner", "Ads/Interstitial", "Ads/Video", each closable
/// advert with a "Close" button child).
///
/// Times are seconds of real time (the time scale does not stretch an advert). Every call
/// returns at once; the rewarded-video events are queued and handed to the handler one per
/// frame, at the provider's input step, so the game meets them on the main thread between its
/// own steps, never inside one of its calls.
///
/// Register it with the world both as the `AdsSdk` service and as a system (before the input
/// system, so that a click on an advert's control is answered by the next frame's event). It
/// must outlive the world's scene. The canvas is made on first need and again after a scene
/// reload; the adverts' state survives the reload.
class LocalAds : public AdsSdk, public EngineSystem {
public:
    /// Every call and event, as it happens (the runner's event log): what, and a detail.
    using Observer = std::function<void(const std::string& what, const std::string& detail)>;
    enum class Showing { Nothing, Interstitial, Video };

    explicit LocalAds(World& world, LocalAdsSettings settings = {});
    ~LocalAds() override;
    LocalAds(const LocalAds&) = delete;
    LocalAds& operator=(const LocalAds&) = delete;

    // --- the advertising interface
    /// Starts fetching the first interstitial. Starting again changes nothing.
    void start(const std::string& publisherId, int options) override;
    void showBanner(BannerPosition position) override;
    void hideBanner() override;
    void destroyBanner() override;
    bool isInterstitialAvailable() override;
    void showInterstitial() override;
    bool isVideoAvailable() override;
    void fetchVideo() override;
    void showVideo() override;
    void setVideoHandler(VideoHandler handler) override;
    /// While an interstitial or a video is on screen the key is taken: it closes the video
    /// (unfinished) or the interstitial once it can be closed.
    bool onBackPressed() override;

    // --- the engine's steps
    void onInput(World& world) override;
    void onSceneUnloading(World& world) override;

    // --- settings (the command line and the automation script)
    const LocalAdsSettings& settings() const { return settings_; }
    /// "none" drops what was fetched; "normal" and "failing" start fetching again what is
    /// missing, as the provider's own fetching would.
    void setMode(AdsMode mode);
    void setFetchDelay(double seconds);
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // --- what is on screen
    Showing showing() const { return showing_; }
    const char* showingName() const;
    bool bannerShown() const { return banner_ == BannerState::Shown; }
    /// Seconds left of the video, or before the interstitial can be closed (0 otherwise).
    double secondsLeft() const;
    /// The control that closes the advert on screen (what the "Close" buttons do): a video
    /// ends unfinished; an interstitial closes once its delay is over. False when nothing closed.
    bool closeAdvert();
    /// The last event handed to the handler, and how many were.
    const std::string& lastEvent() const { return lastEvent_; }
    int eventCount() const { return eventCount_; }

    /// Tests: as if a video fetch had just ended (true), or as if the video had gone (false).
    void setVideoReady(bool ready);
    /// Any event state, handed to the game as the provider hands its own: queued behind them and
    /// given to the handler at an input step, one a frame (the automation's `ads event`).
    void deliverEvent(std::string state) { queueEvent(std::move(state)); }
    /// Tests: as if an interstitial fetch had just ended.
    void setInterstitialReady(bool ready);

private:
    // The view draws the state it reads here.
    friend class LocalAdsView;
    enum class BannerState { None, Shown, Hidden };
    struct Fetch {
        bool available = false;
        std::optional<double> readyAt;  // real time at which a running fetch ends
    };

    void note(const std::string& what, const std::string& detail = {});
    void queueEvent(std::string state);
    void beginFetch(Fetch& fetch, const char* what);
    void advanceFetch(Fetch& fetch, bool video);
    void finishAdvert();

    World& world_;
    LocalAdsSettings settings_;
    Observer observer_;
    VideoHandler handler_;
    bool started_ = false;
    double now_ = 0;  // real time, as of the last input step or call
    BannerState banner_ = BannerState::None;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    int bannerNumber_ = 0;  // which promotion the banner shows; a new banner shows the next
    Fetch interstitial_;
    Fetch video_;
    Showing showing_ = Showing::Nothing;
    double shownAt_ = 0;
    int promotion_ = 0;
    std::deque<std::string> events_;
    std::string lastEvent_;
    int eventCount_ = 0;

    LocalAdsView view_;
};

}  // namespace engine
