// The controller's outward links, in the game as a player meets it: the share text and the
// share rule, the screenshot, leaderboard reports kept across a program restart, the social,
// rating and promoted-game links (headless runs open nothing; they record what was asked).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/ScreenPaths.h"
#include "game/save/SaveFile.h"
#include "platform/core/World.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "scene/screens/LeaderboardScreen.h"
#include "scene/screens/ShareSheetScreen.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace tumbleseat::test {
namespace {

using engine::test::TempFolder;
using test::GameFixture;

// The tail that follows the score in every expected share text that isn't empty, so a stack best
// of 4 reads "Stack mode: 4! #Tumbleseat" and then the two store lines. The end-to-end test
// compares the written text file against it as well.
constexpr const char* kSuffix =
    "! #Tumbleseat\n\nApp Store: https://apps.apple.com/app/tumbleseat/id0000000000\n"
    "Google Play: https://play.google.com/store/apps/details?id=com.tumbleseat.game";

// Two records are compared throughout: `asked` holds each address handed to the link log, and
// opened() holds those the runtime's own opener took. An address in the first but not in the
// second was refused.
class Sharing : public ::testing::Test {
protected:
    Sharing() {
        // The log's bool is ignored, so an address is recorded whatever became of it, and in the
        // order of asking.
        g.runtime().linkLog().setLog(
            [this](const std::string& url, bool) { asked.push_back(url); });
    }
    // Steps whole frames until the game clock reaches the target, so it may overshoot by part of a
    // frame. It needs a running clock: with a time scale of 0 the loop would not end.
    void runFor(double seconds) {
        const double end = g.world().clock().gameTime() + seconds;
        while (g.world().clock().gameTime() < end) g.frames(1);
    }
    const std::vector<std::string>& opened() { return g.runtime().links().opened; }

    GameFixture g;
    // Bound once, to the controller the fixture starts with. A scene reload makes another
    // controller, so after one a test has to ask g.game() again instead of using this reference.
    main& m = g.game();
    std::vector<std::string> asked;  // every address, opened or refused
};

TEST_F(Sharing, TheShareTextNamesTheModeAndItsBestScoreNotTheRunsScore) {
    // Each mode gets a different best score, and 99 belongs to none of them, so a text built from
    // the wrong field can't match by chance.
    m.bestScore = 4;
    m.bestScoreStairs = 12;
    m.bestScoreBounce = 0;
    m.bestScoreBottle = 7;
    m.bestScoreKick = 31;
    m.currentScore = 99;
    const struct {
        int mode;
        std::string text;
    } cases[] = {
        {kStack, std::string("Tumbleseat - Stack mode: 4") + kSuffix},
        {kStairs, std::string("Tumbleseat - Stairs mode: 12") + kSuffix},
        {kBounce, std::string("Tumbleseat - Bounce mode: 0") + kSuffix},
        {kBottle, std::string("Tumbleseat - Bottle mode: 7") + kSuffix},
        {kKick, std::string("Tumbleseat - Kick mode: 31") + kSuffix},
        {5, ""},
        {-1, ""},
    };
    // Modes 5 and -1 name no mode, yet a share is still pending, with an empty text. As 5 comes
    // right after kick, the empty text also shows that the new share replaced the previous one.
    for (const auto& c : cases) {
        m.mode = c.mode;
        m.MultiShare();
        ASSERT_TRUE(g.runtime().shareSheet().pending()) << "mode " << c.mode;
        EXPECT_EQ(g.runtime().shareSheet().pending()->text, c.text) << "mode " << c.mode;
    }
    // No screenshot was taken: the share carries no picture.
    EXPECT_TRUE(g.runtime().shareSheet().pending()->png.empty());
}

TEST_F(Sharing, AShareCountsAtARestartMoreThanFourSecondsLaterAndOnlyTheFirstTapIsKept) {
    const struct {
        double secondsToRestart;
        bool counts;
    } cases[] = {{3.5, false}, {4.5, true}};
    // The two waits lie either side of four seconds. The order matters: the last case leaves
    // userSharedGame true, which the check after the loop relies on.
    for (const auto& c : cases) {
        m.userSharedGame = false;
        // Moves the clock on before the tap, so that the tap time differs from 0, the value a
        // restart puts back.
        runFor(1.0);
        m.MultiShare();
        const float tapped = m.shareTappedTime;
        EXPECT_FLOAT_EQ(tapped, float(g.world().clock().gameTime()));
        runFor(c.secondsToRestart);
        m.restartGame();
        EXPECT_EQ(m.userSharedGame, c.counts) << c.secondsToRestart << " s";
        EXPECT_FLOAT_EQ(m.shareTappedTime, 0.0f);
    }
    // Shared already: another share leaves the tap time alone.
    m.shareTappedTime = 2.0f;
    // The clock has passed ten seconds by now (1 + 3.5 + 1 + 4.5), so a tap time that was written
    // again could not still read 2.
    m.MultiShare();
    EXPECT_FLOAT_EQ(m.shareTappedTime, 2.0f);
    EXPECT_EQ(m.gameOverScreen->find(paths::kShareLabel)->getComponent<engine::Text>()->text,
              "Share!");
}

TEST_F(Sharing, TheScreenshotHidesTheSharePanelForOneFrameAndReadsA24BitScreen) {
    engine::GameObject* panel = m.gameOverScreen->find(paths::kSharePanel);
    m.gameOverScreen->setActive(true);
    panel->setActive(true);
    // The sequence runs up to its first wait inside this call: the panel is already hidden while
    // screenS is still 0. The capture and the panel's return take the next frame.
    m.startSequence(m.getScreenshot());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(m.screenS, 0u);
    g.frames(1);
    EXPECT_TRUE(panel->activeSelf());
    ASSERT_NE(m.screenS, 0u);
    EXPECT_EQ(m.thumbnailRawImage->texture, m.screenS);
    const engine::Image* shot = g.runtime().screen().pixels(m.screenS);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->channels, 3);
    EXPECT_EQ(shot->width, g.runtime().display().width);
    EXPECT_EQ(shot->height, g.runtime().display().height);

    // A second capture replaces the first; the controller keeps one screenshot.
    const std::uint32_t first = m.screenS;
    m.startSequence(m.getScreenshot());
    g.frames(1);
    EXPECT_NE(m.screenS, first);
    // The old handle no longer finds any pixels, and the count of one below shows that the first
    // texture was released and not just forgotten.
    EXPECT_EQ(g.runtime().screen().pixels(first), nullptr);
    EXPECT_EQ(g.runtime().screen().textureCount(), 1u);

    // A reload makes a new controller, which has no screenshot; the old one's is given back.
    g.world().reloadScene();
    g.frames(1);
    // Read through g.game(), as `m` still refers to the controller from before the reload.
    EXPECT_EQ(g.game().screenS, 0u);
    EXPECT_EQ(g.runtime().screen().textureCount(), 0u);
}

TEST_F(Sharing, TheFacebookPageOpensAfterTheAppLinkFailsUnlessSlowMotionStretchesTheWait) {
    const struct {
        float timeScale;
        bool webPageOpened;
    } cases[] = {{1.0f, true}, {0.2f, false}};
    for (const auto& c : cases) {
        asked.clear();
        g.runtime().links().opened.clear();
        g.world().clock().setTimeScale(c.timeScale);
        m.ShowFacebook();
        // The app link goes to the opener at once, and a desktop refuses it.
        EXPECT_EQ(asked, std::vector<std::string>{m.links.facebookAppLink});
        EXPECT_TRUE(opened().empty());
        // At scale 1 this is 15 frames. At 0.2 it is 74, not 75, because the float lies slightly
        // above 0.2 and the cast drops the fraction. Both come to about 0.25 s of game time, just
        // short of the wait.
        g.frames(int(0.25 / c.timeScale * 60));
        EXPECT_TRUE(opened().empty()) << "before the 0.3 s wait, scale " << c.timeScale;
        // Another 12 or 59 frames bring game time to about 0.45 s, past the wait at either scale.
        // An empty list in slow motion therefore means that the page was withheld, not that it is
        // still to come.
        g.frames(int(0.2 / c.timeScale * 60));
        EXPECT_EQ(opened(), c.webPageOpened ? std::vector<std::string>{m.links.facebookPage}
                                            : std::vector<std::string>{})
            << "scale " << c.timeScale;
    }
    g.world().clock().setTimeScale(1.0f);
}

TEST_F(Sharing, StorePagesOpenOnTheWebWhereTheStoreAppCannot) {
    const struct {
        int viewedPromotedGames;
        int promoted;
    } promoted[] = {{0, 0}, {1, 1}, {2, 0}};
    // Viewed counts 0, 1 and 2 pick entries 0, 1 and 0, so the choice comes round again. Both
    // lists are cleared for each case, since the comparisons are with the whole list.
    for (const auto& c : promoted) {
        asked.clear();
        g.runtime().links().opened.clear();
        m.viewedPromotedGames = c.viewedPromotedGames;
        m.MoreGames();
        const StoreLink& page = m.links.promotedGames[std::size_t(c.promoted)];
        // The order is part of the check: the app link is tried first, and the web page only after
        // its refusal. The extra parentheses keep the macro from splitting its arguments at the
        // comma inside the braces.
        EXPECT_EQ(asked, (std::vector<std::string>{page.app, page.web}))
            << "viewed " << c.viewedPromotedGames;
        EXPECT_EQ(opened(), std::vector<std::string>{page.web});
    }
    // The web page is the one the share text gives for the game.
    EXPECT_EQ(m.links.rate.web, m.links.googlePlayPage);
    asked.clear();
    g.runtime().links().opened.clear();
    m.showMakerGames();
    EXPECT_EQ(asked, (std::vector<std::string>{m.links.makerGames.app, m.links.makerGames.web}));
    EXPECT_EQ(opened(), std::vector<std::string>{m.links.makerGames.web});

    asked.clear();
    g.runtime().links().opened.clear();
    m.ShowTwitter();
    m.ShowInstagram();
    EXPECT_EQ(asked, (std::vector<std::string>{m.links.twitterPage, m.links.instagramPage}));
    EXPECT_EQ(opened(), asked);  // web pages: the recording opener takes them
}

// An opener that takes the store app's links, as a phone's does.
class StoreAppOpener : public engine::LinkOpener {
public:
    bool open(const std::string& url) override {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. Web addresses return false and are not recorded.
        const bool app = url.rfind("market://", 0) == 0;
        if (app) opened.push_back(url);
        return app;
    }
    std::vector<std::string> opened;
};

// And one that opens nothing at all.
class NoOpener : public engine::LinkOpener {
public:
    bool open(const std::string&) override { return false; }
};

TEST_F(Sharing, RatingCountsOnlyWhenTheStorePageOpened) {
    NoOpener none;
    // Only the opener behind the log is exchanged, so `asked` goes on filling while the outcome of
    // each request changes.
    g.runtime().linkLog().setInner(none);
    asked.clear();
    ASSERT_EQ(g.play(std::string("tap Canvas/MainMenu/") + paths::kLinksButton +
                     "\ntap Canvas/MainMenu/" + paths::kMenuRateButton),
              0);
    EXPECT_EQ(asked, (std::vector<std::string>{m.links.rate.app, m.links.rate.web}));
    EXPECT_EQ(m.rated, 0) << "nothing opened: the rate prompt must come back";

    StoreAppOpener phone;
    g.runtime().linkLog().setInner(phone);
    asked.clear();
    m.RateGame();
    // One address only: once the app link is taken, the web page is not tried.
    EXPECT_EQ(asked, std::vector<std::string>{m.links.rate.app}) << "the app took it";
    EXPECT_EQ(m.rated, 1);

    // The runtime's own opener goes back in because opened() reads its list. That list is still
    // empty here, as the two openers above do not write to it.
    g.runtime().linkLog().setInner(g.runtime().links());
    m.rated = 0;
    asked.clear();
    ASSERT_EQ(g.play(std::string("tap Canvas/MainMenu/") + paths::kLinksButton +
                     "\ntap Canvas/MainMenu/" + paths::kMenuRateButton),
              0);
    EXPECT_EQ(opened(), std::vector<std::string>{m.links.rate.web});
    EXPECT_EQ(m.rated, 1);
}

TEST(SharingLeaderboards, BestScoresReachEachModesBoardAndAreListedAfterAProgramRestart) {
    TempFolder folder("ts-leaderboards");
    SaveFile save(folder.path() / SaveFile::kFileName);
    {
        // The inner block ends this game before the next one is made, so the scores can reach the
        // second only through the shared save file.
        GameFixture g(1, &save);
        main& m = g.game();
        for (int mode = 0; mode < kModeCount; ++mode) {
            m.mode = mode;
            m.bestScore = 3;
            m.bestScoreStairs = 6;
            m.bestScoreBounce = 2;
            m.bestScoreBottle = 4;
            m.bestScoreKick = 20;
            m.ReportScore();
        }
        m.mode = 7;  // no such mode: nothing is sent
        m.ReportScore();
    }
    GameFixture again(1, &save);
    main& m = again.game();
    ASSERT_EQ(again.play(std::string("tap Canvas/MainMenu/") + paths::kLeaderboardButton), 0);
    auto* screen = again.world().findComponent<LeaderboardScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->object().activeSelf());
    const char* expected[] = {"3", "6", "2", "4", "20"};
    for (int mode = 0; mode < kModeCount; ++mode) {
        const std::string& row = screen->scoreLabels[std::size_t(mode)]->text;
        // The score is the part of the row before the first space. A row without a space is
        // compared whole, since npos as a length takes everything.
        EXPECT_EQ(row.substr(0, row.find(' ')), expected[mode]) << "mode " << mode << ": " << row;
        EXPECT_EQ(row.find('\n'), std::string::npos) << "one score a mode: " << row;
    }
    // The back key closes the screen and does not ask to exit.
    ASSERT_EQ(again.play("key back\nframes 1"), 0);
    EXPECT_FALSE(screen->object().activeSelf());
    EXPECT_FALSE(m.goBackScreen->activeSelf());
}

TEST(SharingLeaderboards, ASignedOutPlayerReportsNothing) {
    GameFixture g;
    g.runtime().setSignInFails(true);
    // The first controller started before sign-in was set to fail, so the scene is loaded again
    // and `m` is taken from the new one.
    g.world().reloadScene();
    g.frames(1);
    main& m = g.game();
    m.bestScore = 5;
    m.ReportScore();
    m.ShowLeaderboard();
    auto* screen = g.world().findComponent<LeaderboardScreen>();
    ASSERT_TRUE(screen->object().activeSelf());
    EXPECT_EQ(screen->scoreLabels[kStack]->text, "-");
}

// The road a player takes: a run continued with extra attempts ends with a new best, the game
// takes a screenshot, and the share writes the picture and the text where the sheet says.
TEST(SharingEndToEnd, ANewBestAfterExtraAttemptsIsCapturedAndSharedIntoTheDataFolder) {
    TempFolder folder("ts-share");
    SaveFile save(folder.path() / SaveFile::kFileName);
    GameFixture g(1, &save);
    main& m = g.game();
    ASSERT_EQ(g.play("frames 1\nhold 0.66\nuntil InputControl.touchAllowed == true timeout 5\n"
                     "expect main.currentScore == 1"),
              0);
    // The extra-attempts continuation (a watched video) stands behind this flag.
    m.earnedExtraAttempts = true;
    // Holds of 0 add no score. With the flag set, the first two give the touch back and the third
    // ends the run in state 2. The script waits for screenS before tapping share, so that there is
    // a picture to send.
    ASSERT_EQ(g.play("hold 0\nuntil InputControl.touchAllowed == true timeout 5\n"
                     "hold 0\nuntil InputControl.touchAllowed == true timeout 5\n"
                     "hold 0\nuntil main.state == 2 timeout 5\n"
                     "until main.screenS != 0 timeout 1\n"
                     "expect Canvas/GameOverScreen/1.active == true\n"
                     "tap Canvas/GameOverScreen/1\n"
                     "expect ShareSheetScreen.open == true\n"
                     "tap Canvas/ShareSheet/Card/Share\n"
                     "expect ShareSheetScreen.saved == 1"),
              0);
    EXPECT_EQ(m.bestScore, 1);
    const auto shared = folder.path() / "Shared";
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(shared)) files.push_back(e.path());
    // A directory is listed in no fixed order. Sorting gives one, and the checks below count on
    // the picture's name coming before the text's.
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].extension(), ".png");
    EXPECT_EQ(files[1].extension(), ".txt");
    // Binary mode matters here: the PNG signature contains both \r\n and a lone \n, which newline
    // translation on some platforms would alter.
    std::ifstream png(files[0], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(png), {}};
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    std::ifstream txt(files[1]);
    const std::string text{std::istreambuf_iterator<char>(txt), {}};
    EXPECT_EQ(text, std::string("Tumbleseat - Stack mode: 1") + kSuffix);
    EXPECT_EQ(g.runtime().clipboard(), text);
    auto* sheet = g.world().findComponent<ShareSheetScreen>();
    EXPECT_EQ(sheet->savedTo, shared.string());
    EXPECT_NE(sheet->result->text.find(shared.string()), std::string::npos);
}

}  // namespace
}  // namespace tumbleseat::test
