/*
 * Simulates an advertising provider on the world's unscaled clock. The interstitial and the video
 * each have a fetch slot with a ready flag and an optional deadline, and at most one of the two is
 * on screen. The interface calls change this state at once and queue video events. onInput has to
 * run every frame: it ends fetches whose time is up, ends a finished video and hands one queued
 * event to the handler. The view draws from the same state through view_.sync().
 */
#include "platform/services/LocalAds.h"

#include <algorithm>
#include <string>

#include "platform/core/World.h"

namespace engine {

const char* adsModeName(AdsMode mode) {
    switch (mode) {
        case AdsMode::None:
            return "none";
        case AdsMode::Failing:
            return "failing";
        default:
            return "normal";
    }
}

std::optional<AdsMode> parseAdsMode(std::string_view text) {
    if (text == "normal") return AdsMode::Normal;
    if (text == "none") return AdsMode::None;
    if (text == "failing") return AdsMode::Failing;
    return std::nullopt;
}

LocalAds::LocalAds(World& world, LocalAdsSettings settings)
    : world_(world), settings_(settings), view_(world, *this) {}

LocalAds::~LocalAds() = default;

// ------------------------------------------------------------------ the advertising interface

void LocalAds::start(const std::string&, int) {
    if (started_) {
        note("start", "already started");
        return;
    }
    started_ = true;
    note("start");
    beginFetch(interstitial_, "interstitial");
    view_.sync();
}

void LocalAds::showBanner(BannerPosition position) {
    // A hidden banner that is shown again keeps its promotion number; one that was destroyed gets
    // the next number when shown.
    const bool isNew = banner_ == BannerState::None;
    if (isNew) ++bannerNumber_;
    banner_ = BannerState::Shown;
    bannerPosition_ = position;
    note("showBanner", std::string(position == BannerPosition::Top ? "top" : "bottom") +
                           (settings_.mode == AdsMode::Normal ? "" : ", nothing to show"));
    view_.sync();
}

void LocalAds::hideBanner() {
    if (banner_ == BannerState::Shown) banner_ = BannerState::Hidden;
    note("hideBanner");
    view_.sync();
}

void LocalAds::destroyBanner() {
    banner_ = BannerState::None;
    note("destroyBanner");
    view_.sync();
}

bool LocalAds::isInterstitialAvailable() {
    // The mode is checked as well as the flag, because setInterstitialReady(true) can set the flag
    // in any mode.
    return settings_.mode != AdsMode::None && interstitial_.available;
}

void LocalAds::showInterstitial() {
    if (!isInterstitialAvailable() || showing_ != Showing::Nothing) {
        note("showInterstitial", "nothing to show");
        return;
    }
    // The fetched advert is spent before the mode is looked at, so a failed showing uses it up too
    // and needs a new fetch.
    interstitial_.available = false;
    if (settings_.mode == AdsMode::Failing) {
        note("showInterstitial", "failed");
        beginFetch(interstitial_, "interstitial");
        return;
    }
    showing_ = Showing::Interstitial;
    shownAt_ = world_.clock().unscaledTime();
    // Advances before the view draws, so with a count of 3 the interstitials run 1, 2, 0, 1.
    promotion_ = (promotion_ + 1) % LocalAdsView::kPromotionCount;
    note("showInterstitial", "shown");
    view_.sync();
}

bool LocalAds::isVideoAvailable() { return settings_.mode != AdsMode::None && video_.available; }

void LocalAds::fetchVideo() {
    // In mode None a set flag does not count, so the call goes on to a new fetch. A call during a
    // running fetch leaves its deadline alone.
    if (video_.available && settings_.mode != AdsMode::None)
        note("fetchVideo", "already available");
    else if (video_.readyAt)
        note("fetchVideo", "already fetching");
    else
        beginFetch(video_, "video");
}

void LocalAds::showVideo() {
    if (!isVideoAvailable() || showing_ != Showing::Nothing) {
        note("showVideo", "nothing to show");
        return;
    }
    video_.available = false;
    if (settings_.mode == AdsMode::Failing) {
        note("showVideo", "failed");
        queueEvent("failed");
        beginFetch(video_, "video");
        return;
    }
    showing_ = Showing::Video;
    shownAt_ = world_.clock().unscaledTime();
    note("showVideo", "shown");
    view_.sync();
}

void LocalAds::setVideoHandler(VideoHandler handler) {
    handler_ = std::move(handler);
    note("setVideoHandler", handler_ ? "set" : "cleared");
}

bool LocalAds::onBackPressed() {
    switch (showing_) {
        case Showing::Nothing:
            return false;
        case Showing::Video:
            note("backKey", "closes the video");
            closeAdvert();
            return true;
        case Showing::Interstitial:
            note("backKey", secondsLeft() > 0 ? "taken, the advert cannot close yet"
                                              : "closes the interstitial");
            closeAdvert();
            return true;
    }
    return false;
}

bool LocalAds::closeAdvert() {
    if (showing_ == Showing::Video) {
        note("videoClosed", "before its end");
        // The result is queued ahead of hide, in the same order as for a video watched to its end.
        queueEvent("incentivized_result_incomplete");
        queueEvent("hide");
        finishAdvert();
        return true;
    }
    if (showing_ == Showing::Interstitial && secondsLeft() <= 0) {
        note("interstitialClosed");
        finishAdvert();
        return true;
    }
    return false;
}

double LocalAds::secondsLeft() const {
    // shownAt_ serves both kinds, as just one can be up. With a close delay of 2.0 and an
    // interstitial shown at 10.0, time 11.5 gives 0.5 and 12.5 gives 0.
    const double elapsed = world_.clock().unscaledTime() - shownAt_;
    switch (showing_) {
        case Showing::Video:
            return std::max(0.0, settings_.videoLength - elapsed);
        case Showing::Interstitial:
            return std::max(0.0, settings_.interstitialCloseDelay - elapsed);
        default:
            return 0.0;
    }
}

const char* LocalAds::showingName() const {
    switch (showing_) {
        case Showing::Interstitial:
            return "interstitial";
        case Showing::Video:
            return "video";
        default:
            return "nothing";
    }
}

// ------------------------------------------------------------------ settings

void LocalAds::setMode(AdsMode mode) {
    settings_.mode = mode;
    note("mode", adsModeName(mode));
    // A running fetch keeps its deadline and is judged when that is reached; an advert already on
    // screen stays until it closes.
    if (mode == AdsMode::None) {
        video_.available = false;
        interstitial_.available = false;
    } else if (started_) {
        // A fetch under way is not restarted, so repeated mode changes do not push its deadline
        // back.
        if (!video_.available && !video_.readyAt) beginFetch(video_, "video");
        if (!interstitial_.available && !interstitial_.readyAt)
            beginFetch(interstitial_, "interstitial");
    }
    view_.sync();
}

void LocalAds::setFetchDelay(double seconds) {
    settings_.fetchDelay = std::max(0.0, seconds);
    note("fetchDelay", std::to_string(settings_.fetchDelay));
}

void LocalAds::setVideoReady(bool ready) {
    // Drops a running fetch; otherwise its deadline would later set the flag again and queue
    // another event.
    video_.readyAt.reset();
    video_.available = ready;
    if (ready) queueEvent("available");
}

void LocalAds::setInterstitialReady(bool ready) {
    interstitial_.readyAt.reset();
    interstitial_.available = ready;
}

// ------------------------------------------------------------------ the frame

void LocalAds::onInput(World&) {
    // Fetches advance before the video's end is tested, so the fetch that finishAdvert starts
    // waits for a later frame even with a delay of 0. The closing events are queued ahead of the
    // delivery below: with an empty queue the result goes out in this frame and hide in the next.
    advanceFetch(video_, true);
    advanceFetch(interstitial_, false);
    if (showing_ == Showing::Video && secondsLeft() <= 0) {
        note("videoEnded", "watched to the end");
        queueEvent("incentivized_result_complete");
        queueEvent("hide");
        finishAdvert();
    }
    // One event a frame: each reaches the game in a frame of its own, in order.
    if (!events_.empty()) {
        // Taken off the queue before the handler runs, since the handler may cause more events to
        // be queued. With no handler set the event is still removed, recorded and counted.
        const std::string state = events_.front();
        events_.pop_front();
        lastEvent_ = state;
        ++eventCount_;
        note("videoEvent", state);
        if (handler_) {
            // The handler may call back in (show a video, clear itself): keep a copy alive.
            const VideoHandler handler = handler_;
            handler(state, "");
        }
    }
    if (started_ || showing_ != Showing::Nothing || banner_ != BannerState::None) view_.sync();
}

void LocalAds::onSceneUnloading(World&) { view_.forget(); }

void LocalAds::note(const std::string& what, const std::string& detail) {
    if (observer_) observer_(what, detail);
}

void LocalAds::queueEvent(std::string state) { events_.push_back(std::move(state)); }

void LocalAds::beginFetch(Fetch& fetch, const char* what) {
    fetch.available = false;
    fetch.readyAt = world_.clock().unscaledTime() + settings_.fetchDelay;
    note("fetch", what);
}

void LocalAds::advanceFetch(Fetch& fetch, bool video) {
    // A fetch begun at 10.0 with a delay of 3.0 ends at the first input step at 13.0 or later. The
    // mode that decides its outcome is the one in force then, not the one at its start.
    if (!fetch.readyAt || world_.clock().unscaledTime() < *fetch.readyAt) return;
    fetch.readyAt.reset();
    if (settings_.mode == AdsMode::None) {
        note("fetchFailed", video ? "video" : "interstitial");
        if (video) queueEvent("fetch_failed");
        return;
    }
    fetch.available = true;
    note("fetched", video ? "video" : "interstitial");
    if (video) queueEvent("available");
}

void LocalAds::finishAdvert() {
    const Showing was = showing_;
    showing_ = Showing::Nothing;
    // The provider fetches the next one on its own, as an advertising network's client does.
    if (was == Showing::Video) beginFetch(video_, "video");
    if (was == Showing::Interstitial) beginFetch(interstitial_, "interstitial");
    view_.sync();
}

}  // namespace engine
