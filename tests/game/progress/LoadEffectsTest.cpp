// What the load does beyond copying fields: the promoted-game screen, the colour fix-up, the
// share label, the sound switch, and the defaults of a first start.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/graphics/VideoPlayer.h"
#include "support/ProgressFixture.h"

namespace tumbleseat::test {
namespace {

// Looked up by name, so a test sees the object the player sees, wherever it sits.
constexpr const char* kBadge = "Canvas/MainMenu/PromotedGame/Badge";
constexpr const char* kBadgeText = "Canvas/MainMenu/PromotedGame/Badge/Count";
constexpr const char* kPromotedCaption = "Canvas/MainMenu/PromotedGame/Caption";
constexpr const char* kPromotedVideo = "Canvas/PromotedGameScreen/1";
constexpr const char* kShareLabel = "Canvas/GameOverScreen/1/0";
constexpr const char* kShareHint = "Canvas/GameOverScreen/1/2";
constexpr const char* kSoundOffMark = "Canvas/MainMenu/Sound/SoundOff";
constexpr const char* kSoundCaption = "Canvas/MainMenu/Sound/Caption";

// A record as a player with sound on would leave it; each test changes what it looks at.
PlayerRecord ordinaryRecord() {
    PlayerRecord r;
    r.soundOn = true;
    r.recOn = true;
    r.understoodKickWarning = true;
    return r;
}

// A launch over a save file that holds `record`.
class LoadedGame {
public:
    explicit LoadedGame(const PlayerRecord& record) {
        EXPECT_TRUE(file.save(record, SaveCause::Quit).ok());
        session = std::make_unique<ProgressGame>(&file);
    }
    ProgressGame& operator*() { return *session; }
    ProgressGame* operator->() { return session.get(); }

private:
    SaveFolder folder;
    SaveFile file{folder.saveFile()};
    std::unique_ptr<ProgressGame> session;
};

std::string videoClip(ProgressGame& g) {
    auto* player = g.object(kPromotedVideo).getComponent<engine::VideoPlayer>();
    return player ? player->clip : "(no video player)";
}

// ------------------------------------------------------------------ promoted games

TEST(LoadPromotedGames, OneViewedShowsTheSecondGame) {
    PlayerRecord r = ordinaryRecord();
    r.viewedPromotedGames = 1;
    LoadedGame g(r);
    EXPECT_EQ(videoClip(*g), g->game().promotedGame2);
    EXPECT_FALSE(g->game().promotedGame2.empty());
}

TEST(LoadPromotedGames, OneViewedSetsTheBadgeToOne) {
    PlayerRecord r = ordinaryRecord();
    r.viewedPromotedGames = 1;
    LoadedGame g(r);
    EXPECT_EQ(g->text(kBadgeText), "1");
    EXPECT_TRUE(g->object(kBadge).activeSelf());
}

TEST(LoadPromotedGames, TwoViewedHidesTheBadge) {
    PlayerRecord r = ordinaryRecord();
    r.viewedPromotedGames = 2;
    LoadedGame g(r);
    EXPECT_FALSE(g->object(kBadge).activeSelf());
    EXPECT_TRUE(g->object(kPromotedCaption).activeSelf());
}

TEST(LoadPromotedGames, NoneViewedLeavesTheSceneAsBuilt) {
    ProgressGame fresh(nullptr);
    PlayerRecord r = ordinaryRecord();
    r.viewedPromotedGames = 0;
    LoadedGame g(r);
    EXPECT_EQ(g->text(kBadgeText), fresh.text(kBadgeText));
    EXPECT_TRUE(g->object(kBadge).activeSelf());
    EXPECT_EQ(videoClip(*g), videoClip(fresh));
    EXPECT_NE(videoClip(*g), g->game().promotedGame2);
}

// ------------------------------------------------------------------ colour fix-up

struct ColourCase {
    int watchColors;
    int storedColour;
    int loadedColour;
};
void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << "watchColors " << c.watchColors << ", colour " << c.storedColour;
}

class LoadColourFixUp : public ::testing::TestWithParam<ColourCase> {};

TEST_P(LoadColourFixUp, FiveColourVideosWithColourZeroUnlockColourFour) {
    const ColourCase c = GetParam();
    PlayerRecord r = ordinaryRecord();
    r.watchColors = c.watchColors;
    r.lastUnlockedChairColor = c.storedColour;
    LoadedGame g(r);
    EXPECT_EQ(g->game().lastUnlockedChairColor, c.loadedColour);
    EXPECT_EQ(g->game().watchColors, c.watchColors);
}

INSTANTIATE_TEST_SUITE_P(Progress, LoadColourFixUp,
                         ::testing::Values(ColourCase{5, 0, 4}, ColourCase{5, 7, 7},
                                           ColourCase{4, 0, 0}, ColourCase{6, 0, 0}),
                         [](const auto& info) {
                             return "Watched" + std::to_string(info.param.watchColors) + "Colour" +
                                    std::to_string(info.param.storedColour);
                         });

// ------------------------------------------------------------------ share and sound

TEST(LoadShared, SharedGameRelabelsTheShareButtonAndHidesItsHint) {
    PlayerRecord r = ordinaryRecord();
    r.userSharedGame = true;
    LoadedGame g(r);
    EXPECT_TRUE(g->game().userSharedGame);
    EXPECT_EQ(g->text(kShareLabel), "Share!");
    EXPECT_FALSE(g->object(kShareHint).activeSelf());
}

TEST(LoadShared, NotSharedKeepsTheShareButtonAsBuilt) {
    LoadedGame g(ordinaryRecord());
    EXPECT_NE(g->text(kShareLabel), "Share!");
    EXPECT_TRUE(g->object(kShareHint).activeSelf());
}

TEST(LoadSound, SoundOffStopsTheMusic) {
    PlayerRecord r = ordinaryRecord();
    r.soundOn = false;
    LoadedGame g(r);
    EXPECT_FALSE(g->game().soundOn);
    EXPECT_FALSE(g->music().isPlaying());
    // Still off a second later: nothing starts it again behind the load's back.
    g->seconds(1.0);
    EXPECT_FALSE(g->music().isPlaying());
}

TEST(LoadSound, SoundOffShowsTheMark) {
    PlayerRecord r = ordinaryRecord();
    r.soundOn = false;
    LoadedGame g(r);
    EXPECT_TRUE(g->object(kSoundOffMark).activeSelf());
    // Switching the sound back on hides the mark and keeps the button's caption.
    g->game().soundOnOff();
    EXPECT_FALSE(g->object(kSoundOffMark).activeSelf());
    EXPECT_TRUE(g->object(kSoundCaption).activeSelf());
}

TEST(LoadSound, SoundOnPlaysTheMusicWithoutTheMark) {
    LoadedGame g(ordinaryRecord());
    EXPECT_TRUE(g->music().isPlaying());
    EXPECT_FALSE(g->object(kSoundOffMark).activeSelf());
}

// The sound switch after a sound-off load turns the music back on: the load left the switch
// and the music agreeing.
TEST(LoadSound, SwitchAfterASoundOffLoadTurnsTheMusicOn) {
    PlayerRecord r = ordinaryRecord();
    r.soundOn = false;
    LoadedGame g(r);
    g->game().soundOnOff();
    EXPECT_TRUE(g->game().soundOn);
    EXPECT_TRUE(g->music().isPlaying());
}

// ------------------------------------------------------------------ first start

TEST(LoadFirstStart, NoSaveFileGivesTheDefaults) {
    SaveFolder folder;
    const auto save = openSaveFile(folder.path().string());
    ASSERT_NE(save, nullptr);
    ASSERT_FALSE(std::filesystem::exists(save->path()));
    ProgressGame g(save.get());
    const main& m = g.game();
    EXPECT_TRUE(m.soundOn);
    EXPECT_TRUE(m.understoodKickWarning);
    EXPECT_TRUE(m.recOn);
    EXPECT_FALSE(m.unlockSeen);
    EXPECT_FALSE(m.userWantedAd);
    EXPECT_FALSE(m.userSharedGame);
    for (int score :
         {m.bestScore, m.bestScoreStairs, m.bestScoreBounce, m.bestScoreBottle, m.bestScoreKick})
        EXPECT_EQ(score, 0);
    EXPECT_EQ(m.watchColors + m.watchBanners + m.watchFullScreens, 0);
    EXPECT_EQ(m.coins, 0.0f);
    EXPECT_EQ(m.lastUnlockedChair, 0);
    EXPECT_EQ(m.lastUnlockedChairColor, 0);
    EXPECT_EQ(m.viewedPromotedGames, 0);
    // The countdown starts at the load.
    const std::int64_t now = g.world().clock().localTicks();
    EXPECT_LE(g.timer().getStartTime(), now);
    EXPECT_GT(g.timer().getStartTime(), now - 5 * kTicksPerSecond);
    EXPECT_TRUE(g.music().isPlaying());
    // Loading writes nothing.
    EXPECT_FALSE(std::filesystem::exists(save->path()));
}

// A stored start time of 0 means none: the countdown starts anew at the load.
TEST(LoadFirstStart, StoredStartTimeZeroStartsTheCountdownAtTheLoad) {
    PlayerRecord r = ordinaryRecord();
    r.freeCoinsStartTicks = 0;
    LoadedGame g(r);
    const std::int64_t now = g->world().clock().localTicks();
    EXPECT_LE(g->timer().getStartTime(), now);
    EXPECT_GT(g->timer().getStartTime(), now - 5 * kTicksPerSecond);
}

}  // namespace
}  // namespace tumbleseat::test
