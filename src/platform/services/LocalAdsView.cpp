/*
 * Builds the advert canvas in the scene and keeps it in step with the state of LocalAds. sync is
 * the way in: it has ensure build the object tree if the canvas is gone, compares a snapshot from
 * now with the last one drawn, and calls draw when they differ. A video on screen is animated at
 * every sync, outside that comparison. Objects are held by id and looked up again at each use,
 * because a scene unload can take them away. Clicks travel back to LocalAds through the button
 * callbacks.
 */
#include "platform/services/LocalAdsView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/services/LocalAds.h"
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
// Rows are picked by number modulo the row count. The banner number is raised before the first
// showing, so with three rows the first banner takes row 1, then come rows 2 and 0.
const std::array<Promotion, LocalAdsView::kPromotionCount> kPromotions{{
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
// As a text colour its red of 0.16 falls under the 0.5 test in write, which gives it the cream
// outline.
const Color kNavy{0.16f, 0.19f, 0.30f, 1};
const Color kBackdrop{0.10f, 0.12f, 0.20f, 0.92f};
const Color kSky{0.62f, 0.82f, 0.95f, 1};
const Color kWater{0.55f, 0.80f, 0.88f, 1};
const Color kIsland{0.96f, 0.89f, 0.76f, 1};
const Color kCloseGrey{0.45f, 0.48f, 0.58f, 1};

// Reference pixels of the 1080 x 1920 layout.
constexpr float kBannerHeight = 130.0f;
// Smaller than the 220 height of a chair, so the stacked chairs interlock: a seat's top lies at
// 0.55 * 220 = 121, and the next chair's feet come to rest at 120.
constexpr float kVideoChairStep = 120.0f;
constexpr float kVideoDropHeight = 700.0f;
// Should stay below one chair's share of the video if drops are not to overlap: a 5 second video
// gives each chair 1 second, while one under 2 seconds gives less than 0.4.
constexpr double kVideoDropSeconds = 0.4;

// What the automation script reads of the provider: `LocalAds.showing`, `LocalAds.lastEvent`...
class LocalAdsState : public ComponentOf<LocalAdsState> {
public:
    explicit LocalAdsState(LocalAds* ads = nullptr) : ads_(ads) {}
    const char* typeName() const override { return "LocalAds"; }
    void describe(Fields& f) override {
        // A local copy, so that the getters capture the provider's pointer and not this component.
        // They read the live value at each call and need the provider to be alive.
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

// Makes a child object with a widget. The anchors are fractions of the parent. Where the two
// anchors agree on an axis, size is the extent itself; where they differ, it is added to the
// stretched extent, so the banner title's -400 leaves 680 of a 1080 wide strip.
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

// A radius of half the height rounds the ends fully: 65 on the 130 square close button makes a
// disc, 42 on the banner's 84 high play button a pill.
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
    // Red alone decides what counts as dark. That holds for the white and navy used here; a dark
    // colour with red of 0.5 or more would keep the default outline.
    if (colour.r < 0.5f) {
        t.outlineColor = kCream;
        t.outlineWidth = 1.0f;
    }
    return t;
}

// A low-poly chair facing right: back, seat, two legs, in a widget of its own.
void drawChair(World& w, GameObject& parent, Color colour) {
    // Darkens the colour channels to 80 percent and leaves alpha as it is. draw repeats this
    // factor when it recolours the interstitial's chair, so the two have to change together.
    const Color legs = colour * Color(0.8f, 0.8f, 0.8f, 1.0f);
    // The order of the four parts matters: draw recolours them by child index, taking 0 and 1 as
    // back and seat and the rest as legs.
    paint(span(w, parent, "Back", {0.08f, 0.42f}, {0.26f, 1.0f}), colour, 8);
    paint(span(w, parent, "Seat", {0.08f, 0.38f}, {0.95f, 0.55f}), colour, 8);
    paint(span(w, parent, "LegBack", {0.10f, 0.0f}, {0.22f, 0.40f}), legs, 4);
    paint(span(w, parent, "LegFront", {0.80f, 0.0f}, {0.92f, 0.40f}), legs, 4);
}

// The click handler leaves the decision to closeAdvert, so a click cannot close an interstitial
// early. It holds a reference to ads, which has to outlive the button. The child must keep the
// name Caption, as draw finds it by that name to write the countdown.
Button& closeButton(World& w, GameObject& parent, LocalAds& ads, Vec2 anchor) {
    Widget& close = at(w, parent, "Close", anchor, {130, 130});
    paint(close, kCloseGrey, 65);
    Button& b = close.object().addComponent<Button>();
    b.addOnClick([&ads] { ads.closeAdvert(); });
    write(span(w, close.object(), "Caption", {0, 0}, {1, 1}), "×", 80);
    return b;
}

// Passes null through, so a lookup of a missing object and a missing Text can be tested with one
// check.
Text* textOf(GameObject* o) { return o ? o->getComponent<Text>() : nullptr; }

}  // namespace

// Runs while the LocalAds that owns this view is still being constructed, so it just stores the
// references and builds nothing.
LocalAdsView::LocalAdsView(World& world, LocalAds& ads) : world_(world), ads_(ads) {}

// Clears the ids of the canvas and its three main parts. The ids of the inner parts are left, as
// ensure overwrites them when it builds the next canvas.
void LocalAdsView::forget() {
    // The canvas goes with the scene; the next frame makes it again.
    canvasId_ = bannerId_ = interstitialId_ = videoId_ = 0;
}

// Id 0 means not built yet. Callers test the result for null, as the object may have gone since
// its id was stored.
GameObject* LocalAdsView::part(std::uint64_t id) const {
    return id ? world_.objectById(id) : nullptr;
}

void LocalAdsView::ensure() {
    // The canvas stands for the whole tree: while it can be found, nothing below it is checked or
    // rebuilt.
    if (part(canvasId_)) return;
    World& w = world_;
    GameObject& root = w.createObject("Ads");
    Canvas& canvas = root.addComponent<Canvas>();
    // The same scale as the game's own canvas on any screen shape, so the banner keeps off its
    // controls.
    canvas.fitWithin = true;
    // Above every canvas of the game: an advert takes the pointer before anything else.
    canvas.sortOrder = 1000;
    root.addComponent<Widget>().stretchToParent();
    root.addComponent<LocalAdsState>(&ads_);
    canvasId_ = root.id();

    // The banner: a strip over the bottom of the screen.
    Widget& banner =
        box(w, root, "Banner", {0, 0}, {1, 0}, {0, kBannerHeight / 2}, {0, kBannerHeight});
    paint(banner, {kNavy.r, kNavy.g, kNavy.b, 0.97f});
    // A click is only reported to the observer. The callback holds this view, which therefore has
    // to outlive the canvas.
    banner.object().addComponent<Button>().addOnClick([this] { ads_.note("bannerClicked"); });
    paint(span(w, banner.object(), "Accent", {0, 0.94f}, {1, 1}), kPromotions[0].colour);
    Widget& icon = at(w, banner.object(), "Icon", {0, 0.5f}, {100, 100}, {75, 0});
    paint(icon, kPromotions[0].colour, 24);
    drawChair(w, at(w, icon.object(), "Chair", {0.5f, 0.45f}, {60, 60}).object(), kCream);
    Widget& title = box(w, banner.object(), "Title", {0, 0.5f}, {1, 1}, {60, -8}, {-400, 0});
    // Left empty here, like the other texts that change; draw and animateVideo fill them in. The
    // new canvas id makes the snapshot differ, so draw follows a rebuild in the same sync.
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
    // Kept because draw recolours this chair to match the promotion on show.
    interstitialChairId_ = artChair.object().id();
    Widget& iTitle = at(w, card.object(), "Title", {0.5f, 0.30f}, {840, 120});
    write(iTitle, "", 80, kNavy);
    Widget& iLine = at(w, card.object(), "Line", {0.5f, 0.21f}, {840, 80});
    write(iLine, "", 40, kNavy);
    Widget& iPlay = at(w, card.object(), "Play", {0.5f, 0.09f}, {520, 140});
    paint(iPlay, {0.30f, 0.80f, 0.45f, 1}, 42);
    iPlay.object().addComponent<Button>().addOnClick([this] { ads_.note("interstitialClicked"); });
    write(span(w, iPlay.object(), "Caption", {0, 0}, {1, 1}), "Play now", 60);
    write(at(w, card.object(), "AdTag", {0, 1}, {80, 40}, {60, -40}), "Ad", 30, kNavy);
    Button& iClose = closeButton(w, inter.object(), ads_, {0.88f, 0.93f});
    interstitialId_ = inter.object().id();
    interstitialTitleId_ = iTitle.object().id();
    interstitialLineId_ = iLine.object().id();
    interstitialCloseId_ = iClose.object().id();

    // The rewarded video: chairs drop onto a stack, one for each fifth of the video.
    Widget& video = span(w, root, "Video", {0, 0}, {1, 1});
    paint(video, kSky);
    paint(span(w, video.object(), "Water", {0, 0}, {1, 0.22f}), kWater);
    paint(at(w, video.object(), "Island", {0.5f, 0.22f}, {640, 120}), kIsland, 40);
    // An anchor line of no height, raised by 60, half of the island's 120. Its base is thus the
    // island's top, and a chair at height 0 stands on the ground.
    Widget& stack =
        box(w, video.object(), "Stack", {0.5f, 0.22f}, {0.5f, 0.22f}, {0, 60}, {220, 0});
    // The chairs all share one name; animateVideo tells them apart by child index, which sets both
    // the time of the drop and the height in the stack.
    for (std::size_t i = 0; i < kVideoChairs.size(); ++i) {
        Widget& chair = box(w, stack.object(), "Chair", {0.5f, 0}, {0.5f, 0}, {0, 0}, {220, 220});
        // The pivot is at the feet, so positions are measured from there and the landing squash
        // keeps the feet in place.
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
    // With the pivot at the left edge the bar grows to the right as animateVideo moves its right
    // anchor.
    bar.pivot = {0.0f, 0.5f};
    paint(bar, {1.0f, 0.82f, 0.22f, 1});
    Button& vClose = closeButton(w, video.object(), ads_, {0.88f, 0.95f});
    videoId_ = video.object().id();
    videoCountdownId_ = count.object().id();
    videoCloseId_ = vClose.object().id();
    videoBarId_ = bar.object().id();
    videoStackId_ = stack.object().id();
}

void LocalAdsView::sync() {
    // Keeps the canvas from being made before the provider is started or has an advert or banner
    // up.
    if (!ads_.started_ && ads_.showing_ == LocalAds::Showing::Nothing &&
        ads_.banner_ == LocalAds::BannerState::None)
        return;
    ensure();
    // Drawing is skipped while the snapshot is unchanged, so the per-frame calls from onInput stay
    // cheap.
    if (const Shown shown = now(); shown != drawn_) {
        draw();
        drawn_ = shown;
    }
    // The video is handled outside draw because its picture moves continuously, while the snapshot
    // changes at most once a second from the clock alone.
    if (GameObject* video = part(videoId_)) {
        video->setActive(ads_.showing_ == LocalAds::Showing::Video);
        if (ads_.showing_ == LocalAds::Showing::Video)
            animateVideo(world_.clock().unscaledTime() - ads_.shownAt_);
    }
}

LocalAdsView::Shown LocalAdsView::now() const {
    // Whatever draw reads has to be represented in this snapshot, or a change to it would not
    // reach the screen. Time goes in as whole seconds rounded up: 1.2 gives 2 and 0.01 gives 1, so
    // the step to 0 comes exactly when an interstitial may be closed. The canvas id forces a
    // redraw after a rebuild.
    const double left = ads_.secondsLeft();
    return {canvasId_,          int(ads_.settings_.mode),           int(ads_.banner_),
            ads_.bannerNumber_, int(ads_.bannerPosition_),          int(ads_.showing_),
            ads_.promotion_,    left > 0 ? int(std::ceil(left)) : 0};
}

void LocalAdsView::draw() {
    const bool normal = ads_.settings_.mode == AdsMode::Normal;
    if (GameObject* banner = part(bannerId_)) {
        // The mode hides the banner without touching banner_, so a return to Normal shows it
        // again. The interstitial below has no such test: it can only be put up in Normal, and
        // then stays through a mode change.
        banner->setActive(normal && ads_.banner_ == LocalAds::BannerState::Shown);
        const Promotion& p = kPromotions[std::size_t(ads_.bannerNumber_) % kPromotions.size()];
        if (Text* t = textOf(part(bannerTitleId_))) t->text = p.title;
        if (Text* t = textOf(part(bannerLineId_))) t->text = p.line;
        if (auto* wgt = banner->getComponent<Widget>()) {
            // The offset is half the strip's height, pointing into the screen: at the bottom the
            // centre sits 65 above the edge, at the top 65 below it.
            const bool top = ads_.bannerPosition_ == AdsSdk::BannerPosition::Top;
            wgt->anchorMin = {0, top ? 1.0f : 0.0f};
            wgt->anchorMax = {1, top ? 1.0f : 0.0f};
            wgt->anchoredPosition = {0, (top ? -1.0f : 1.0f) * kBannerHeight / 2};
        }
    }
    if (GameObject* inter = part(interstitialId_)) {
        inter->setActive(ads_.showing_ == LocalAds::Showing::Interstitial);
        const Promotion& p = kPromotions[std::size_t(ads_.promotion_) % kPromotions.size()];
        if (Text* t = textOf(part(interstitialTitleId_))) t->text = p.title;
        if (Text* t = textOf(part(interstitialLineId_))) t->text = p.line;
        if (GameObject* chair = part(interstitialChairId_))
            for (std::size_t i = 0; i < chair->childCount(); ++i)
                if (auto* g = chair->child(i)->getComponent<ImageWidget>())
                    g->color = i < 2 ? p.colour : p.colour * Color(0.8f, 0.8f, 0.8f, 1.0f);
        if (GameObject* close = part(interstitialCloseId_)) {
            const double left = ads_.secondsLeft();
            // Uses the same secondsLeft as closeAdvert, so the button becomes active when a click
            // would be accepted.
            if (auto* b = close->getComponent<Button>()) b->interactable = left <= 0;
            if (GameObject* caption = close->find("Caption"))
                if (Text* t = textOf(caption))
                    t->text = left > 0 ? std::to_string(int(std::ceil(left))) : "×";
        }
    }
}

void LocalAdsView::animateVideo(double elapsed) {
    // The floor keeps the divisions below from dividing by zero when the video length is 0.
    const double length = std::max(ads_.settings_.videoLength, 1e-6);
    // Rounded up for the caption: 3.2 seconds into a 5 second video leaves 1.8, shown as 2.
    const double left = std::max(0.0, length - elapsed);
    if (GameObject* count = part(videoCountdownId_))
        if (GameObject* caption = count->find("Caption"))
            if (Text* t = textOf(caption))
                t->text = "Reward in " + std::to_string(int(std::ceil(left)));
    if (GameObject* bar = part(videoBarId_))
        if (auto* wgt = bar->getComponent<Widget>())
            wgt->anchorMax = {float(std::clamp(elapsed / length, 0.0, 1.0)), 0.0f};
    GameObject* stack = part(videoStackId_);
    if (!stack) return;
    // One equal share per chair. In a 5 second video that is 1 second, so the chair at index 2
    // appears at 2.0.
    const double each = length / double(kVideoChairs.size());
    for (std::size_t i = 0; i < stack->childCount(); ++i) {
        GameObject* chair = stack->child(i);
        const double since = elapsed - each * double(i);
        // Set both ways at each call, so chairs left visible by an earlier video are hidden again
        // when the next one starts.
        chair->setActive(since >= 0);
        auto* wgt = chair->getComponent<Widget>();
        if (!wgt || since < 0) continue;
        // A drop that eases in, then a small squash as it lands.
        const double fall = std::max(0.0, 1.0 - since / kVideoDropSeconds);
        wgt->anchoredPosition = {
            0.0f, float(i) * kVideoChairStep + float(fall * fall) * kVideoDropHeight};
        const double landed = since - kVideoDropSeconds;
        // Half a sine wave over 0.2 seconds, back to zero at its end. At its middle the chair is
        // 1.12 times as wide and 0.88 times as high.
        const float squash =
            landed >= 0 && landed < 0.2 ? float(0.12 * std::sin(landed / 0.2 * 3.14159)) : 0.0f;
        chair->setLocalScale({1.0f + squash, 1.0f - squash, 1.0f});
    }
}

}  // namespace engine
