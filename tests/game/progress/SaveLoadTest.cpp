// Every saved field of the controller survives a save and a load, by a scene reload (the menu
// button's path) and by a new launch of the application.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/World.h"
#include "support/ProgressFixture.h"

namespace tumbleseat::test {
namespace {

// Every saved field set away from its default and from every other field, so a field written
// into the wrong member, or not written at all, shows up.
struct Progress {
    int bestScore = 11, bestScoreStairs = 12, bestScoreBounce = 13, bestScoreBottle = 14,
        bestScoreKick = 15;
    int watchColors = 6, watchBanners = 7, watchFullScreens = 8;
    int rated = 1, lastUnlockedChair = 9, extraAttempts = 3;
    // 3 leaves the promoted-game screen alone, and watchColors 6 the colour fix-up.
    int viewedPromotedGames = 3, lastUnlockedChairColor = 17;
    int coinCount = 37;
    bool recOn = false, unlockSeen = true, userWantedAd = true, soundOn = false,
         userSharedGame = true, understoodKickWarning = false;
};

void apply(const Progress& p, main& m) {
    m.bestScore = p.bestScore;
    m.bestScoreStairs = p.bestScoreStairs;
    m.bestScoreBounce = p.bestScoreBounce;
    m.bestScoreBottle = p.bestScoreBottle;
    m.bestScoreKick = p.bestScoreKick;
    m.watchColors = p.watchColors;
    m.watchBanners = p.watchBanners;
    m.watchFullScreens = p.watchFullScreens;
    m.rated = p.rated;
    m.lastUnlockedChair = p.lastUnlockedChair;
    m.extraAttempts = p.extraAttempts;
    m.viewedPromotedGames = p.viewedPromotedGames;
    m.lastUnlockedChairColor = p.lastUnlockedChairColor;
    m.coins = float(p.coinCount) * main::kCoinScale;
    m.recOn = p.recOn;
    m.unlockSeen = p.unlockSeen;
    m.userWantedAd = p.userWantedAd;
    m.soundOn = p.soundOn;
    m.userSharedGame = p.userSharedGame;
    m.understoodKickWarning = p.understoodKickWarning;
}

void expectHolds(const Progress& p, const main& m) {
    EXPECT_EQ(m.bestScore, p.bestScore);
    EXPECT_EQ(m.bestScoreStairs, p.bestScoreStairs);
    EXPECT_EQ(m.bestScoreBounce, p.bestScoreBounce);
    EXPECT_EQ(m.bestScoreBottle, p.bestScoreBottle);
    EXPECT_EQ(m.bestScoreKick, p.bestScoreKick);
    EXPECT_EQ(m.watchColors, p.watchColors);
    EXPECT_EQ(m.watchBanners, p.watchBanners);
    EXPECT_EQ(m.watchFullScreens, p.watchFullScreens);
    EXPECT_EQ(m.rated, p.rated);
    EXPECT_EQ(m.lastUnlockedChair, p.lastUnlockedChair);
    EXPECT_EQ(m.extraAttempts, p.extraAttempts);
    EXPECT_EQ(m.viewedPromotedGames, p.viewedPromotedGames);
    EXPECT_EQ(m.lastUnlockedChairColor, p.lastUnlockedChairColor);
    EXPECT_EQ(m.coins, float(p.coinCount) * main::kCoinScale);
    EXPECT_EQ(m.getCoinsQuantity(), p.coinCount);
    EXPECT_EQ(m.recOn, p.recOn);
    EXPECT_EQ(m.unlockSeen, p.unlockSeen);
    EXPECT_EQ(m.userWantedAd, p.userWantedAd);
    EXPECT_EQ(m.soundOn, p.soundOn);
    EXPECT_EQ(m.userSharedGame, p.userSharedGame);
    EXPECT_EQ(m.understoodKickWarning, p.understoodKickWarning);
}

enum class Reload { SceneReload, NewLaunch };
void PrintTo(Reload r, std::ostream* os) {
    *os << (r == Reload::SceneReload ? "reload" : "launch");
}

class SaveThenLoad : public ::testing::TestWithParam<Reload> {
protected:
    SaveFolder folder;
    std::unique_ptr<SaveFile> save = openSaveFile(folder.path().string());
};

TEST_P(SaveThenLoad, EverySavedFieldComesBack) {
    ASSERT_NE(save, nullptr);
    ASSERT_EQ(save->path(), folder.saveFile());
    ProgressGame session(save.get());
    const Progress p;
    apply(p, session.game());
    // An hour into the current countdown: distinct from both 0 and the load's "now".
    const std::int64_t start = session.world().clock().localTicks() - 3600 * kTicksPerSecond;
    session.timer().setStartTime(start);
    session.game().Save(SaveCause::Quit);

    const auto stored = storedRecord(folder.saveFile());
    ASSERT_TRUE(stored.has_value());
    // The coins are kept negated: a positive number for a positive count.
    EXPECT_EQ(stored->storedCoins, 18.5f);
    EXPECT_EQ(stored->freeCoinsStartTicks, start);
    EXPECT_FALSE(stored->savedPromotedGame.has_value());

    if (GetParam() == Reload::SceneReload)
        session.reloadScene();
    else
        session.launch();

    expectHolds(p, session.game());
    EXPECT_EQ(session.timer().getStartTime(), start);
    EXPECT_EQ(session.timer().endTime(), start + FreeCoinsTimer::kPeriodTicks);
    EXPECT_EQ(session.text("Canvas/CoinsIndicator/1"), "37");
}

INSTANTIATE_TEST_SUITE_P(Progress, SaveThenLoad,
                         ::testing::Values(Reload::SceneReload, Reload::NewLaunch),
                         [](const auto& info) {
                             return info.param == Reload::SceneReload ? "SceneReload" : "NewLaunch";
                         });

// The menu button's restart keeps what was earned since the last game over: it saves before
// the new scene loads.
TEST(SceneRestart, SavesBeforeTheNewSceneLoads) {
    SaveFolder folder;
    const auto save = openSaveFile(folder.path().string());
    ASSERT_NE(save, nullptr);
    ProgressGame session(save.get());
    session.game().addCoin(1);
    session.game().bestScoreStairs = 21;
    // Not saved: tells the old controller from the new one.
    session.game().tappedButtonId = 77;
    session.game().restartScene();
    session.seconds(0.5);
    ASSERT_EQ(session.game().tappedButtonId, 0) << "the scene was not reloaded";
    EXPECT_EQ(session.game().getCoinsQuantity(), 1);
    EXPECT_EQ(session.game().bestScoreStairs, 21);
    EXPECT_EQ(session.text("Canvas/CoinsIndicator/1"), "1");
}

}  // namespace
}  // namespace tumbleseat::test
