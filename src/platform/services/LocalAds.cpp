#include "platform/services/LocalAds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace engine {

namespace {

// The maker's own promotions, one row each; banners and interstitials take them in turn.
struct Promotion {
    const char* title;
    const char* line;
    Color colour;
};
const std::array<Promotion, 3> kPromotions{{
    {"Stack them high", "How tall can your chair tower grow?", {1.0f, 0.55f, 0.35f, 1}},
    {"Kick mode", "Boot the chair from island to island", {0.35f, 0.62f, 0.95f, 1}},
    {"Bottle flip", "Flip it onto the button!", {0.30f, 0.80f, 0.45f, 1}},
}};

// The chairs that drop onto the stack of the rewarded video, one a fifth of the video.
const std::array<Color, 5> kVideoChairs{{{1.0f, 0.55f, 0.35f, 1},
                                         {0.35f, 0.62f, 0.95f, 1},
                                         {0.98f, 0.80f, 0.25f, 1},
                                         {0.30f, 0.80f, 0.45f, 1},
                                         {0.85f, 0.45f, 0.85f, 1}}};

const Color kCream{0.99f, 0.96f, 0.90f, 1};
const Color kNavy{0.16f, 0.19f, 0.30f, 1};
const Color kBackdrop{0.10f, 0.12f, 0.20f, 0.92f};
const Color kSky{0.62f, 0.82f, 0.95f, 1};
const Color kWater{0.55f, 0.80f, 0.88f, 1};
const Color kIsland{0.96f, 0.89f, 0.76f, 1};
const Color kCloseGrey{0.45f, 0.48f, 0.58f, 1};

// Reference pixels of the 1080 x 1920 layout.
constexpr float kBannerHeight = 130.0f;
constexpr float kVideoChairStep = 120.0f;
constexpr float kVideoDropHeight = 700.0f;
constexpr double kVideoDropSeconds = 0.4;

// What the automation script reads of the provider: `LocalAds.showing`, `LocalAds.lastEvent`...
class LocalAdsState : public ComponentOf<LocalAdsState> {
public:
    explicit LocalAdsState(LocalAds* ads = nullptr) : ads_(ads) {}
    const char* typeName() const override { return "LocalAds"; }
    void describe(Fields& f) override {
        LocalAds* a = ads_;
        f.addGetter("mode",
                    [a] { return FieldValue(std::string(adsModeName(a->settings().mode))); });
        f.addGetter("showing", [a] { return FieldValue(std::string(a->showingName())); });
        f.addGetter("bannerShown", [a] { return FieldValue(a->bannerShown()); });
        f.addGetter("videoAvailable", [a] { return FieldValue(a->isVideoAvailable()); });
        f.addGetter("interstitialAvailable",
                    [a] { return FieldValue(a->isInterstitialAvailable()); });
        f.addGetter("secondsLeft", [a] { return FieldValue(a->secondsLeft()); });
        f.addGetter("lastEvent", [a] { return FieldValue(a->lastEvent()); });
        f.addGetter("eventCount", [a] { return FieldValue(std::int64_t(a->eventCount())); });
    }

private:
    LocalAds* ads_;
};

Widget& box(World& w, GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
            Vec2 position, Vec2 size) {
    GameObject& o = w.createObject(name, &parent);
    Widget& widget = o.addComponent<Widget>();
    widget.anchorMin = anchorMin;
    widget.anchorMax = anchorMax;
    widget.anchoredPosition = position;
    widget.sizeDelta = size;
    return widget;
}

// Centred at an anchor point of the parent.
Widget& at(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 size,
           Vec2 offset = Vec2(0.0f)) {
    return box(w, parent, name, anchor, anchor, offset, size);
}

// Stretched over a part of the parent.
Widget& span(World& w, GameObject& parent, const char* name, Vec2 from, Vec2 to) {
    return box(w, parent, name, from, to, Vec2(0.0f), Vec2(0.0f));
}

ImageWidget& paint(Widget& widget, Color colour, float radius = 0) {
    ImageWidget& image = widget.object().addComponent<ImageWidget>();
    image.color = colour;
    image.cornerRadius = radius;
    return image;
}

// White, bold and outlined as the game's own labels; dark text on the cream card gets a ring of
// the card's colour instead, which keeps it crisp.
Text& write(Widget& widget, const std::string& text, float size, Color colour = {1, 1, 1, 1}) {
    Text& t = widget.object().addComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = colour;
    if (colour.r < 0.5f) {
        t.outlineColor = kCream;
        t.outlineWidth = 1.0f;
    }
    return t;
}

// A low-poly chair facing right: back, seat, two legs, in a widget of its own.
void drawChair(World& w, GameObject& parent, Color colour) {
    const Color legs = colour * Color(0.8f, 0.8f, 0.8f, 1.0f);
    paint(span(w, parent, "Back", {0.08f, 0.42f}, {0.26f, 1.0f}), colour, 8);
    paint(span(w, parent, "Seat", {0.08f, 0.38f}, {0.95f, 0.55f}), colour, 8);
    paint(span(w, parent, "LegBack", {0.10f, 0.0f}, {0.22f, 0.40f}), legs, 4);
    paint(span(w, parent, "LegFront", {0.80f, 0.0f}, {0.92f, 0.40f}), legs, 4);
}

Button& closeButton(World& w, GameObject& parent, LocalAds& ads, Vec2 anchor) {
    Widget& close = at(w, parent, "Close", anchor, {130, 130});
    paint(close, kCloseGrey, 65);
    Button& b = close.object().addComponent<Button>();
    b.addOnClick([&ads] { ads.closeAdvert(); });
    write(span(w, close.object(), "Caption", {0, 0}, {1, 1}), "×", 80);
    return b;
}

Text* textOf(GameObject* o) { return o ? o->getComponent<Text>() : nullptr; }

}  // namespace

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

LocalAds::LocalAds(World& world, LocalAdsSettings settings) : world_(world), settings_(settings) {}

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
    syncView();
}

void LocalAds::showBanner(BannerPosition position) {
    const bool isNew = banner_ == BannerState::None;
    if (isNew) ++bannerNumber_;
    banner_ = BannerState::Shown;
    bannerPosition_ = position;
    note("showBanner", std::string(position == BannerPosition::Top ? "top" : "bottom") +
                           (settings_.mode == AdsMode::Normal ? "" : ", nothing to show"));
    syncView();
}

void LocalAds::hideBanner() {
    if (banner_ == BannerState::Shown) banner_ = BannerState::Hidden;
    note("hideBanner");
    syncView();
}

void LocalAds::destroyBanner() {
    banner_ = BannerState::None;
    note("destroyBanner");
    syncView();
}

bool LocalAds::isInterstitialAvailable() {
    return settings_.mode != AdsMode::None && interstitial_.available;
}

void LocalAds::showInterstitial() {
    if (!isInterstitialAvailable() || showing_ != Showing::Nothing) {
        note("showInterstitial", "nothing to show");
        return;
    }
    interstitial_.available = false;
    if (settings_.mode == AdsMode::Failing) {
        note("showInterstitial", "failed");
        beginFetch(interstitial_, "interstitial");
        return;
    }
    showing_ = Showing::Interstitial;
    shownAt_ = world_.clock().unscaledTime();
    promotion_ = (promotion_ + 1) % int(kPromotions.size());
    note("showInterstitial", "shown");
    syncView();
}

bool LocalAds::isVideoAvailable() { return settings_.mode != AdsMode::None && video_.available; }

void LocalAds::fetchVideo() {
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
    syncView();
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
    if (mode == AdsMode::None) {
        video_.available = false;
        interstitial_.available = false;
    } else if (started_) {
        if (!video_.available && !video_.readyAt) beginFetch(video_, "video");
        if (!interstitial_.available && !interstitial_.readyAt)
            beginFetch(interstitial_, "interstitial");
    }
    syncView();
}

void LocalAds::setFetchDelay(double seconds) {
    settings_.fetchDelay = std::max(0.0, seconds);
    note("fetchDelay", std::to_string(settings_.fetchDelay));
}

void LocalAds::setVideoReady(bool ready) {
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
    if (started_ || showing_ != Showing::Nothing || banner_ != BannerState::None) syncView();
}

void LocalAds::onSceneUnloading(World&) {
    // The canvas goes with the scene; the next frame makes it again.
    canvasId_ = bannerId_ = interstitialId_ = videoId_ = 0;
}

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
    syncView();
}

// ------------------------------------------------------------------ drawing

GameObject* LocalAds::viewPart(std::uint64_t id) const {
    return id ? world_.objectById(id) : nullptr;
}

void LocalAds::ensureView() {
    if (viewPart(canvasId_)) return;
    World& w = world_;
    GameObject& root = w.createObject("Ads");
    Canvas& canvas = root.addComponent<Canvas>();
    // The same scale as the game's own canvas on any screen shape, so the banner keeps off its
    // controls.
    canvas.fitWithin = true;
    // Above every canvas of the game: an advert takes the pointer before anything else.
    canvas.sortOrder = 1000;
    root.addComponent<Widget>().stretchToParent();
    root.addComponent<LocalAdsState>(this);
    canvasId_ = root.id();

    // The banner: a strip over the bottom of the screen.
    Widget& banner =
        box(w, root, "Banner", {0, 0}, {1, 0}, {0, kBannerHeight / 2}, {0, kBannerHeight});
    paint(banner, {kNavy.r, kNavy.g, kNavy.b, 0.97f});
    banner.object().addComponent<Button>().addOnClick([this] { note("bannerClicked"); });
    paint(span(w, banner.object(), "Accent", {0, 0.94f}, {1, 1}), kPromotions[0].colour);
    Widget& icon = at(w, banner.object(), "Icon", {0, 0.5f}, {100, 100}, {75, 0});
    paint(icon, kPromotions[0].colour, 24);
    drawChair(w, at(w, icon.object(), "Chair", {0.5f, 0.45f}, {60, 60}).object(), kCream);
    Widget& title = box(w, banner.object(), "Title", {0, 0.5f}, {1, 1}, {60, -8}, {-400, 0});
    write(title, "", 44).alignment = HorizontalAlignment::Left;
    Widget& line = box(w, banner.object(), "Line", {0, 0}, {1, 0.5f}, {60, 10}, {-400, 0});
    write(line, "", 30).alignment = HorizontalAlignment::Left;
    Widget& play = at(w, banner.object(), "Play", {1, 0.5f}, {170, 84}, {-120, 0});
    paint(play, {0.30f, 0.80f, 0.45f, 1}, 42);
    write(span(w, play.object(), "Caption", {0, 0}, {1, 1}), "PLAY", 40);
    Widget& tag = at(w, banner.object(), "AdTag", {0, 1}, {56, 30}, {30, -17});
    paint(tag, {1.0f, 0.82f, 0.22f, 1}, 8);
    write(span(w, tag.object(), "Caption", {0, 0}, {1, 1}), "Ad", 22, kNavy);
    bannerId_ = banner.object().id();
    bannerTitleId_ = title.object().id();
    bannerLineId_ = line.object().id();

    // The interstitial: a card over a dark backdrop, closable after its delay.
    Widget& inter = span(w, root, "Interstitial", {0, 0}, {1, 1});
    paint(inter, kBackdrop);
    Widget& card = at(w, inter.object(), "Card", {0.5f, 0.5f}, {900, 1300});
    paint(card, kCream, 60);
    Widget& art = at(w, card.object(), "Art", {0.5f, 0.66f}, {760, 620});
    paint(art, kSky, 40);
    paint(span(w, art.object(), "Water", {0, 0}, {1, 0.3f}), kWater, 40);
    paint(at(w, art.object(), "Island", {0.5f, 0.3f}, {440, 90}), kIsland, 30);
    Widget& artChair = at(w, art.object(), "Chair", {0.5f, 0.55f}, {240, 240});
    drawChair(w, artChair.object(), kPromotions[0].colour);
    interstitialChairId_ = artChair.object().id();
    Widget& iTitle = at(w, card.object(), "Title", {0.5f, 0.30f}, {840, 120});
    write(iTitle, "", 80, kNavy);
    Widget& iLine = at(w, card.object(), "Line", {0.5f, 0.21f}, {840, 80});
    write(iLine, "", 40, kNavy);
    Widget& iPlay = at(w, card.object(), "Play", {0.5f, 0.09f}, {520, 140});
    paint(iPlay, {0.30f, 0.80f, 0.45f, 1}, 42);
    iPlay.object().addComponent<Button>().addOnClick([this] { note("interstitialClicked"); });
    write(span(w, iPlay.object(), "Caption", {0, 0}, {1, 1}), "Play now", 60);
    write(at(w, card.object(), "AdTag", {0, 1}, {80, 40}, {60, -40}), "Ad", 30, kNavy);
    Button& iClose = closeButton(w, inter.object(), *this, {0.88f, 0.93f});
    interstitialId_ = inter.object().id();
    interstitialTitleId_ = iTitle.object().id();
    interstitialLineId_ = iLine.object().id();
    interstitialCloseId_ = iClose.object().id();

    // The rewarded video: chairs drop onto a stack, one for each fifth of the video.
    Widget& video = span(w, root, "Video", {0, 0}, {1, 1});
    paint(video, kSky);
    paint(span(w, video.object(), "Water", {0, 0}, {1, 0.22f}), kWater);
    paint(at(w, video.object(), "Island", {0.5f, 0.22f}, {640, 120}), kIsland, 40);
    Widget& stack =
        box(w, video.object(), "Stack", {0.5f, 0.22f}, {0.5f, 0.22f}, {0, 60}, {220, 0});
    for (std::size_t i = 0; i < kVideoChairs.size(); ++i) {
        Widget& chair = box(w, stack.object(), "Chair", {0.5f, 0}, {0.5f, 0}, {0, 0}, {220, 220});
        chair.pivot = {0.5f, 0.0f};
        drawChair(w, chair.object(), kVideoChairs[i]);
    }
    write(at(w, video.object(), "Title", {0.5f, 0.84f}, {1000, 160}), "Tumbleseat", 130);
    write(at(w, video.object(), "Line", {0.5f, 0.77f}, {1000, 80}), "Stack the chairs, sky high!",
          52);
    Widget& count = at(w, video.object(), "Countdown", {0.0f, 1.0f}, {380, 110}, {230, -95});
    paint(count, {0.10f, 0.12f, 0.20f, 0.6f}, 55);
    write(span(w, count.object(), "Caption", {0, 0}, {1, 1}), "", 48);
    Widget& bar = box(w, video.object(), "Progress", {0, 0}, {0, 0}, {0, 10}, {0, 20});
    bar.pivot = {0.0f, 0.5f};
    paint(bar, {1.0f, 0.82f, 0.22f, 1});
    Button& vClose = closeButton(w, video.object(), *this, {0.88f, 0.95f});
    videoId_ = video.object().id();
    videoCountdownId_ = count.object().id();
    videoCloseId_ = vClose.object().id();
    videoBarId_ = bar.object().id();
    videoStackId_ = stack.object().id();
}

void LocalAds::syncView() {
    if (!started_ && showing_ == Showing::Nothing && banner_ == BannerState::None) return;
    ensureView();
    const bool normal = settings_.mode == AdsMode::Normal;
    if (GameObject* banner = viewPart(bannerId_)) {
        banner->setActive(normal && banner_ == BannerState::Shown);
        const Promotion& p = kPromotions[std::size_t(bannerNumber_) % kPromotions.size()];
        if (Text* t = textOf(viewPart(bannerTitleId_))) t->text = p.title;
        if (Text* t = textOf(viewPart(bannerLineId_))) t->text = p.line;
        if (auto* wgt = banner->getComponent<Widget>()) {
            const bool top = bannerPosition_ == BannerPosition::Top;
            wgt->anchorMin = {0, top ? 1.0f : 0.0f};
            wgt->anchorMax = {1, top ? 1.0f : 0.0f};
            wgt->anchoredPosition = {0, (top ? -1.0f : 1.0f) * kBannerHeight / 2};
        }
    }
    if (GameObject* inter = viewPart(interstitialId_)) {
        inter->setActive(showing_ == Showing::Interstitial);
        const Promotion& p = kPromotions[std::size_t(promotion_) % kPromotions.size()];
        if (Text* t = textOf(viewPart(interstitialTitleId_))) t->text = p.title;
        if (Text* t = textOf(viewPart(interstitialLineId_))) t->text = p.line;
        if (GameObject* chair = viewPart(interstitialChairId_))
            for (std::size_t i = 0; i < chair->childCount(); ++i)
                if (auto* g = chair->child(i)->getComponent<ImageWidget>())
                    g->color = i < 2 ? p.colour : p.colour * Color(0.8f, 0.8f, 0.8f, 1.0f);
        if (GameObject* close = viewPart(interstitialCloseId_)) {
            const double left = secondsLeft();
            if (auto* b = close->getComponent<Button>()) b->interactable = left <= 0;
            if (GameObject* caption = close->find("Caption"))
                if (Text* t = textOf(caption))
                    t->text = left > 0 ? std::to_string(int(std::ceil(left))) : "×";
        }
    }
    if (GameObject* video = viewPart(videoId_)) {
        video->setActive(showing_ == Showing::Video);
        if (showing_ == Showing::Video) animateVideo(world_.clock().unscaledTime() - shownAt_);
    }
}

void LocalAds::animateVideo(double elapsed) {
    const double length = std::max(settings_.videoLength, 1e-6);
    const double left = std::max(0.0, length - elapsed);
    if (GameObject* count = viewPart(videoCountdownId_))
        if (GameObject* caption = count->find("Caption"))
            if (Text* t = textOf(caption))
                t->text = "Reward in " + std::to_string(int(std::ceil(left)));
    if (GameObject* bar = viewPart(videoBarId_))
        if (auto* wgt = bar->getComponent<Widget>())
            wgt->anchorMax = {float(std::clamp(elapsed / length, 0.0, 1.0)), 0.0f};
    GameObject* stack = viewPart(videoStackId_);
    if (!stack) return;
    const double each = length / double(kVideoChairs.size());
    for (std::size_t i = 0; i < stack->childCount(); ++i) {
        GameObject* chair = stack->child(i);
        const double since = elapsed - each * double(i);
        chair->setActive(since >= 0);
        auto* wgt = chair->getComponent<Widget>();
        if (!wgt || since < 0) continue;
        // A drop that eases in, then a small squash as it lands.
        const double fall = std::max(0.0, 1.0 - since / kVideoDropSeconds);
        wgt->anchoredPosition = {
            0.0f, float(i) * kVideoChairStep + float(fall * fall) * kVideoDropHeight};
        const double landed = since - kVideoDropSeconds;
        const float squash =
            landed >= 0 && landed < 0.2 ? float(0.12 * std::sin(landed / 0.2 * 3.14159)) : 0.0f;
        chair->setLocalScale({1.0f + squash, 1.0f - squash, 1.0f});
    }
}

}  // namespace engine
