// The advertising manager in the game: the rewarded-video events, the sound around a video,
// the pacing of interstitials and banner refreshes at their boundaries, the banner of a player
// who completed the banners track, and the back key while an advert is on screen.
#include <gtest/gtest.h>

#include <string>

#include "support/TempFolder.h"
#include "support/GameFixture.h"
#include "game/ScreenPaths.h"
#include "platform/core/World.h"
#include "platform/services/LocalAds.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"

namespace tumbleseat::test {
namespace {

using engine::LocalAds;
using test::GameFixture;
using Showing = LocalAds::Showing;

// Dereferences the lookup without a check, so the game's object must already carry an AdsManager
// when a test calls this.
AdsManager& managerOf(GameFixture& g) { return *g.game().object().getComponent<AdsManager>(); }
// The path is relative to the unlock screen. A wrong path throws with its name, so the test fails
// with a readable reason instead of dereferencing null.
engine::GameObject& unlockChild(GameFixture& g, const std::string& path) {
    engine::GameObject* o = g.game().unlockScreen->find(path);
    if (!o) throw std::runtime_error("no unlock-screen child " + path);
    return *o;
}

// --- the rewarded-video events

// What an event can change, seen from the game-over screen while the extra-attempts video plays.
struct Footprint {
    // Rows fill these fields by position, so a change of order here silently changes the meaning
    // of each row in the table. Equality compares all five, so an event that also touches
    // something it should leave alone fails its row.
    bool soundOn;
    int attempts;
    bool gameOverShown;
    bool restartShown;
    bool colourOverlayShown;
    bool operator==(const Footprint&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Footprint& f) {
    return os << "{sound " << f.soundOn << ", attempts " << f.attempts << ", game over "
              << f.gameOverShown << ", restart button " << f.restartShown << ", colour overlay "
              << f.colourOverlayShown << "}";
}

// Sound off, no attempts, both game-over items hidden, colour overlay shown. A row that expects
// this value says that its event does nothing, and atTheExtraAttemptsVideo must produce exactly
// this state.
constexpr Footprint kBefore{false, 0, false, false, true};

struct EventRow {
    const char* state;
    Footprint after;
};

// The quotes make the empty state and the one with a trailing space visible in a failure message.
void PrintTo(const EventRow& r, std::ostream* os) { *os << '"' << r.state << '"'; }

// Each row gives the whole state after one event sent to a fresh game. A finished video gives 4
// attempts but leaves the sound off, because the sound comes back with "hide", not with the
// result.
const EventRow kEvents[] = {
    {"available", {false, 0, false, false, false}},
    {"hide", {true, 0, false, false, true}},
    // A video that failed to show never closes: the sound comes back here.
    {"failed", {true, 0, false, false, true}},
    {"fetch_failed", kBefore},
    {"incentivized_result_complete", {false, 4, false, true, true}},
    {"incentivized_result_incomplete", {false, 0, true, false, true}},
    {"click", kBefore},
    // Unknown states, and states that differ only in case or spacing, do nothing.
    {"video_audio_starting", kBefore},
    {"Available", kBefore},
    {"hide ", kBefore},
    {"", kBefore},
};

// A game over with 4 points whose extra-attempts video is on screen, the sound taken by it.
void atTheExtraAttemptsVideo(GameFixture& g) {
    // Builds the state by hand instead of calling showVideo. soundOnOff is a toggle and a new game
    // has its sound on, so one call turns it off. soundWasOn then records that there is a sound to
    // restore, which the "hide" and "failed" rows expect.
    main& m = g.game();
    m.state = kGameOver;
    m.currentScore = 4;
    m.attemptsLeft = 0;
    m.tappedButtonId = 3;
    m.gameOverScreen->setActive(false);
    m.restartSceneButton->setActive(false);
    unlockChild(g, paths::kNoVideoOverlayPaths[0]).setActive(true);
    m.soundOnOff();
    managerOf(g).soundWasOn = true;
}

Footprint footprint(GameFixture& g) {
    main& m = g.game();
    return {m.soundOn, m.attemptsLeft, m.gameOverScreen->activeSelf(),
            m.restartSceneButton->activeSelf(),
            unlockChild(g, paths::kNoVideoOverlayPaths[0]).activeSelf()};
}

class VideoEvent : public ::testing::TestWithParam<EventRow> {};

TEST_P(VideoEvent, DoesWhatItsStateSaysWhateverTheTag) {
    const EventRow& row = GetParam();
    // The last tag is itself the name of a state, so a manager that read the tag in place of the
    // state would hand out attempts and fail. Each tag gets a new game because an event changes
    // the state that the next one would start from.
    for (const char* tag : {"", "rewarded", "incentivized_result_complete"}) {
        GameFixture g;
        atTheExtraAttemptsVideo(g);
        ASSERT_EQ(footprint(g), kBefore);
        managerOf(g).onVideoEvent(row.state, tag);
        EXPECT_EQ(footprint(g), row.after) << "tag \"" << tag << '"';
    }
}

// Tests are named by row index because GoogleTest allows only letters, digits and underscores in
// these names, which rules out the empty state and "hide ". Inserting a row renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(States, VideoEvent, ::testing::ValuesIn(kEvents),
                         [](const auto& info) { return std::to_string(info.index); });

// The menu's videos end where they were asked for: no game-over screen, no restart button.
TEST(VideoEventInTheMenu, ATrackVideoLeavesTheMenuAsItIs) {
    for (const char* state : {"incentivized_result_complete", "incentivized_result_incomplete"}) {
        GameFixture g;
        main& m = g.game();
        // With 3 here, as in the table's set-up, the same two events show the restart button or
        // the game-over screen.
        m.tappedButtonId = 0;
        managerOf(g).onVideoEvent(state, "");
        EXPECT_FALSE(m.gameOverScreen->activeSelf()) << state;
        EXPECT_FALSE(m.restartSceneButton->activeSelf()) << state;
        EXPECT_TRUE(m.mainMenu->activeSelf()) << state;
    }
}

// --- the sound around a rewarded video

TEST(SoundAroundAVideo, GoesOffOnlyWhenItWasOnAndComesBackOnlyThen) {
    for (const bool soundOn : {true, false}) {
        for (const bool toTheEnd : {true, false}) {
            GameFixture g;
            main& m = g.game();
            // A new game starts with sound on, so a single toggle gives the silent case.
            if (!soundOn) m.soundOnOff();
            g.runtime().ads().setVideoReady(true);
            managerOf(g).showVideo();
            ASSERT_EQ(g.runtime().ads().showing(), Showing::Video);
            EXPECT_FALSE(m.soundOn) << "sound was " << soundOn;
            // Both endings must lead to the same "hide": 360 frames let the video run out,
            // closeAdvert cuts it short. The three frames that follow give the event time to
            // arrive before the checks.
            if (toTheEnd)
                g.frames(6 * 60);
            else
                g.runtime().ads().closeAdvert();
            g.frames(3);
            ASSERT_EQ(g.runtime().ads().showing(), Showing::Nothing);
            EXPECT_EQ(g.runtime().ads().lastEvent(), "hide");
            EXPECT_EQ(m.soundOn, soundOn) << "watched to the end: " << toTheEnd;
        }
    }
}

TEST(SoundAroundAVideo, ComesBackWhenTheVideoFailsToShow) {
    GameFixture g;
    g.runtime().ads().setMode(engine::AdsMode::Failing);
    g.runtime().ads().setVideoReady(true);
    managerOf(g).showVideo();
    // The sound is already off before the failure is reported, so the "failed" event a few frames
    // later is what has to restore it.
    EXPECT_FALSE(g.game().soundOn);
    g.frames(3);
    EXPECT_EQ(g.runtime().ads().lastEvent(), "failed");
    EXPECT_TRUE(g.game().soundOn);
}

// --- pacing

struct Pacing {
    // Shared by both pacing suites: counter goes into watchFullScreens for interstitials and into
    // watchBanners for banners.
    double secondsSince;
    int counter;
    bool due;
};

void PrintTo(const Pacing& p, std::ostream* os) {
    *os << p.secondsSince << " s, counter " << p.counter;
}

class InterstitialPacing : public ::testing::TestWithParam<Pacing> {};

TEST_P(InterstitialPacing, ShowsAtARestartMoreThanNinetySecondsAfterTheLastAdvert) {
    const Pacing& c = GetParam();
    GameFixture g;
    main& m = g.game();
    g.runtime().ads().setInterstitialReady(true);
    const float now = float(g.world().clock().gameTime());
    // Back-dates the last advert on the game clock instead of running frames. The banner test
    // below does the same with the unscaled clock.
    m.timeLastAd = now - float(c.secondsSince);
    m.watchFullScreens = c.counter;
    m.state = kGameOver;
    m.restartGame();
    EXPECT_EQ(g.runtime().ads().showing() == Showing::Interstitial, c.due);
    // Showing an advert moves the stamp to now, which starts the next wait. A restart without one
    // must leave the stamp alone, or frequent restarts would keep postponing the advert.
    EXPECT_FLOAT_EQ(m.timeLastAd, c.due ? now : now - float(c.secondsSince));
}

// Exactly 90 seconds is still too early, so the comparison is strict. At 90.5 seconds a counter of
// 14 shows the advert and 15 does not, however long the wait.
INSTANTIATE_TEST_SUITE_P(Boundaries, InterstitialPacing,
                         ::testing::Values(Pacing{90.0, 14, false}, Pacing{90.5, 14, true},
                                           Pacing{90.5, 15, false}, Pacing{600, 0, true}));

class BannerPacing : public ::testing::TestWithParam<Pacing> {};

TEST_P(BannerPacing, RefreshesAtAGameOverMoreThanFiftyNineSecondsAfterTheLastRefresh) {
    const Pacing& c = GetParam();
    GameFixture g;
    main& m = g.game();
    const float now = float(g.world().clock().unscaledTime());
    m.gameStartTime = now - float(c.secondsSince);
    m.watchBanners = c.counter;
    m.showGameOver();
    EXPECT_EQ(managerOf(g).bannerRefreshes, c.due ? 1 : 0);
    // A refresh puts a new banner where the old one was.
    EXPECT_TRUE(g.runtime().ads().bannerShown());
}

// The same pattern with other limits: 59.0 seconds is too early, 59.5 is due with a counter of 9,
// and a counter of 10 stops the refresh.
INSTANTIATE_TEST_SUITE_P(Boundaries, BannerPacing,
                         ::testing::Values(Pacing{59.0, 9, false}, Pacing{59.5, 9, true},
                                           Pacing{59.5, 10, false}));

TEST(BannerPacing, TheFirstGameOverAfterAMinuteRefreshesAndTheNextWaitsAnother) {
    GameFixture g;
    main& m = g.game();
    m.gameStartTime = 0;
    // At 60 frames a second this is 59.5 seconds, just past the limit. The 58 seconds that follow
    // are too short on their own, but measured from the start they would make 117.5, so a second
    // refresh would mean the first had not restarted the wait.
    g.frames(59 * 60 + 30);
    m.showGameOver();
    EXPECT_EQ(managerOf(g).bannerRefreshes, 1);
    g.frames(58 * 60);
    m.showGameOver();
    EXPECT_EQ(managerOf(g).bannerRefreshes, 1);
}

// --- the banner and the banners track

TEST(Banner, ShownAtStartBelowTenBannerVideos) {
    GameFixture g;
    EXPECT_TRUE(g.runtime().ads().bannerShown());
}

TEST(Banner, NeverShownToAPlayerWhoCompletedTheBannersTrack) {
    engine::test::TempFolder dir("ts-ads");
    SaveFile save(dir.path() / SaveFile::kFileName);
    {
        // The inner block ends the first game before the second one loads from the same save, so
        // the count of 10 can reach it only through the file.
        GameFixture first(1, &save);
        first.game().watchBanners = 10;
        first.game().Save(SaveCause::Quit);
    }
    GameFixture g(1, &save);
    main& m = g.game();
    ASSERT_EQ(m.watchBanners, 10);
    EXPECT_FALSE(g.runtime().ads().bannerShown());
    // Puts the last refresh at least 100 seconds back, so time alone would allow one and only the
    // completed track holds it off. Opening and closing the unlock screen then tries the other way
    // a banner returns.
    m.gameStartTime = -100;
    m.showGameOver();
    m.showUnlockScreen();
    m.hideUnlockScreen();
    EXPECT_FALSE(g.runtime().ads().bannerShown());
    EXPECT_EQ(managerOf(g).bannerRefreshes, 0);
}

TEST(Banner, TheTenthBannerVideoDestroysItForGood) {
    GameFixture g;
    main& m = g.game();
    m.watchBanners = 9;
    g.runtime().ads().setVideoReady(true);
    m.showUnlockScreen();
    EXPECT_FALSE(g.runtime().ads().bannerShown()) << "the unlock screen hides the banner";
    m.watchBannersButton();
    ASSERT_EQ(g.runtime().ads().showing(), Showing::Video);
    g.frames(6 * 60);
    EXPECT_EQ(m.watchBanners, 10);
    EXPECT_TRUE(unlockChild(g, std::string(paths::kTrackPaths[1]) + "/" + paths::kTrackDoneMark)
                    .activeSelf());
    // Closing the unlock screen normally brings the banner back, as the next test shows. The check
    // has to come after this call, since while the screen is open the banner is hidden anyway.
    m.hideUnlockScreen();
    EXPECT_FALSE(g.runtime().ads().bannerShown());
}

TEST(Banner, ATrackVideoMovesItsCounterOn) {
    GameFixture g;
    main& m = g.game();
    g.runtime().ads().setVideoReady(true);
    m.showUnlockScreen();
    m.watchColorsButton();
    g.frames(6 * 60);
    EXPECT_EQ(m.watchColors, 1);
    const auto* counter =
        unlockChild(g, std::string(paths::kTrackPaths[0]) + "/" + paths::kTrackCounter)
            .getComponent<engine::Text>();
    EXPECT_EQ(counter->text, "1 / 5");
    m.hideUnlockScreen();
    EXPECT_TRUE(g.runtime().ads().bannerShown());
}

// --- the back key

TEST(BackKeyWithAnAdvert, TheBannerAloneDoesNotTakeIt) {
    GameFixture g;
    ASSERT_TRUE(g.runtime().ads().bannerShown());
    ASSERT_EQ(g.play("key back"), 0);
    EXPECT_TRUE(g.game().goBackScreen->activeSelf());
}

TEST(BackKeyWithAnAdvert, AnInterstitialTakesItAndClosesOnlyAfterItsDelay) {
    GameFixture g;
    g.runtime().ads().setInterstitialReady(true);
    g.runtime().ads().showInterstitial();
    // The first press comes before the delay is over: the advert stays up and the key still does
    // not reach the game. The second, two seconds later, closes it, and the exit prompt stays
    // hidden through both.
    ASSERT_EQ(g.play("key back"), 0);
    EXPECT_EQ(g.runtime().ads().showing(), Showing::Interstitial);
    ASSERT_EQ(g.play("wait 2\nkey back"), 0);
    EXPECT_EQ(g.runtime().ads().showing(), Showing::Nothing);
    EXPECT_FALSE(g.game().goBackScreen->activeSelf());
}

TEST(BackKeyWithAnAdvert, AVideoAtTheGameOverClosesUnfinishedAndTheGameOverComesBack) {
    GameFixture g;
    main& m = g.game();
    m.state = kGameOver;
    m.gameOverScreen->setActive(true);
    m.tappedButtonId = 3;
    g.runtime().ads().setVideoReady(true);
    managerOf(g).showVideo();
    // The frames after the key let the closing events reach the manager before the checks.
    ASSERT_EQ(g.play("key back\nframes 2"), 0);
    EXPECT_EQ(g.runtime().ads().showing(), Showing::Nothing);
    // Taken by the advert: no restart, no exit prompt, no reward.
    EXPECT_EQ(m.state, kGameOver);
    EXPECT_TRUE(m.gameOverScreen->activeSelf());
    EXPECT_FALSE(m.goBackScreen->activeSelf());
    // The test never sets the attempts, so 2 is what a new game holds. A video watched to its end
    // would have changed it.
    EXPECT_EQ(m.attemptsLeft, 2);
    EXPECT_TRUE(m.soundOn);
}

}  // namespace
}  // namespace tumbleseat::test
