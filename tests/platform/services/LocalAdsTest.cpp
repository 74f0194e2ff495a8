// The local advertising provider on its own: what each mode makes available and what showing
// reports, and the delivery of events one a frame, never inside the call that caused them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/services/LocalAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace engine::test {
namespace {

class Provider {
public:
    explicit Provider(AdsMode mode) : ads(world, {mode, 0.5, 2.0, 5.0}) {
        world.addSystem(ads);
        ads.setVideoHandler(
            [this](const std::string& state, const std::string&) { events.push_back(state); });
        ads.start("0123456789abcdef0123456789abcdef", 0);
    }
    ~Provider() { world.removeSystem(ads); }
    void seconds(double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) world.runFrame(1.0 / 60.0);
    }

    World world;
    LocalAds ads;
    std::vector<std::string> events;
};

struct ModeRow {
    AdsMode mode;
    bool available;
    std::vector<std::string> afterFetch;
    std::vector<std::string> afterShow;  // the video shown and left to play to its end
};

void PrintTo(const ModeRow& r, std::ostream* os) { *os << adsModeName(r.mode); }

class Mode : public ::testing::TestWithParam<ModeRow> {};

TEST_P(Mode, DecidesWhatAFetchAndAShowReport) {
    const ModeRow& row = GetParam();
    Provider p(row.mode);
    p.ads.fetchVideo();
    p.seconds(0.4);
    EXPECT_FALSE(p.ads.isVideoAvailable()) << "before the fetch delay";
    EXPECT_TRUE(p.events.empty());
    p.seconds(0.2);
    EXPECT_EQ(p.ads.isVideoAvailable(), row.available);
    EXPECT_EQ(p.ads.isInterstitialAvailable(), row.available);
    EXPECT_EQ(p.events, row.afterFetch);

    p.events.clear();
    p.ads.showVideo();
    EXPECT_TRUE(p.events.empty()) << "events wait for the next frame";
    EXPECT_FALSE(p.ads.isVideoAvailable()) << "showing takes the video";
    p.seconds(5.2);
    EXPECT_EQ(p.events, row.afterShow);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Mode,
    ::testing::Values(
        ModeRow{AdsMode::Normal, true, {"available"}, {"incentivized_result_complete", "hide"}},
        ModeRow{AdsMode::None, false, {"fetch_failed"}, {}},
        ModeRow{AdsMode::Failing, true, {"available"}, {"failed", "available"}}),
    [](const auto& info) { return std::string(adsModeName(info.param.mode)); });

TEST(LocalAds, DeliversOneEventAFrame) {
    Provider p(AdsMode::Normal);
    p.ads.setVideoReady(true);
    p.seconds(1.0 / 60.0);
    p.events.clear();
    p.ads.showVideo();
    ASSERT_TRUE(p.ads.closeAdvert());
    p.seconds(1.0 / 60.0);
    EXPECT_EQ(p.events, std::vector<std::string>{"incentivized_result_incomplete"});
    p.seconds(1.0 / 60.0);
    EXPECT_EQ(p.events, (std::vector<std::string>{"incentivized_result_incomplete", "hide"}));
}

TEST(LocalAds, TheBackKeyIsTakenOnlyWhileAFullScreenAdvertShows) {
    Provider p(AdsMode::Normal);
    p.ads.showBanner(AdsSdk::BannerPosition::Bottom);
    EXPECT_FALSE(p.ads.onBackPressed());
    p.seconds(0.6);
    p.ads.showInterstitial();
    ASSERT_EQ(p.ads.showing(), LocalAds::Showing::Interstitial);
    EXPECT_TRUE(p.ads.onBackPressed());
    EXPECT_EQ(p.ads.showing(), LocalAds::Showing::Interstitial) << "closable after 2 s only";
    p.seconds(2.1);
    EXPECT_TRUE(p.ads.onBackPressed());
    EXPECT_EQ(p.ads.showing(), LocalAds::Showing::Nothing);
    EXPECT_FALSE(p.ads.onBackPressed());
}

TEST(LocalAds, AdvertsRunInRealTimeWhateverTheTimeScale) {
    Provider p(AdsMode::Normal);
    p.world.clock().setTimeScale(0.2f);
    p.ads.setVideoReady(true);
    p.ads.showVideo();
    p.seconds(5.1);
    EXPECT_EQ(p.ads.showing(), LocalAds::Showing::Nothing);
}

TEST(LocalAds, ABannerDrawsOnItsOwnCanvasOnlyInNormalMode) {
    Provider p(AdsMode::Normal);
    p.ads.showBanner(AdsSdk::BannerPosition::Bottom);
    GameObject* banner = p.world.find("Ads/Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeSelf());
    p.ads.setMode(AdsMode::None);
    EXPECT_FALSE(banner->activeSelf());
    p.ads.setMode(AdsMode::Normal);
    p.ads.destroyBanner();
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FALSE(p.ads.bannerShown());
}

// The view draws only when what it shows changed: every change of the provider's state still
// reaches the canvas, the countdown's seconds and each new banner's promotion included.
TEST(LocalAds, TheCanvasFollowsEveryChangeOfWhatItShows) {
    Provider p(AdsMode::Normal);
    auto text = [&](const char* path) {
        const GameObject* o = p.world.find(path);
        const Text* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->text : std::string("(no text at ") + path + ")";
    };
    p.ads.showBanner(AdsSdk::BannerPosition::Bottom);
    p.seconds(0.1);
    const std::string firstTitle = text("Ads/Banner/Title");
    p.ads.destroyBanner();
    p.seconds(0.1);
    p.ads.showBanner(AdsSdk::BannerPosition::Top);
    p.seconds(0.1);
    EXPECT_NE(text("Ads/Banner/Title"), firstTitle) << "a new banner shows the next promotion";
    EXPECT_EQ(p.world.find("Ads/Banner")->getComponent<Widget>()->anchorMin.y, 1.0f);

    p.ads.setInterstitialReady(true);
    p.ads.showInterstitial();
    const GameObject* close = p.world.find("Ads/Interstitial/Close");
    ASSERT_NE(close, nullptr);
    const Button* button = close->getComponent<Button>();
    std::vector<std::string> captions;
    for (int frame = 0; frame < 150; ++frame) {
        const std::string caption = text("Ads/Interstitial/Close/Caption");
        if (captions.empty() || captions.back() != caption) captions.push_back(caption);
        p.seconds(1.0 / 60.0);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"2", "1", "×"}));
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(p.world.find("Ads/Interstitial")->activeSelf());
    p.ads.closeAdvert();
    p.seconds(1.0 / 60.0);
    EXPECT_FALSE(p.world.find("Ads/Interstitial")->activeSelf());
}

}  // namespace
}  // namespace engine::test
