// Chair colours bought with coins, and the viewing tracks' counters and rewards.
#include <gtest/gtest.h>

#include "economy/UnlockablesManager.h"
#include "game/GameMode.h"
#include "game/ScreenPaths.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "play/ChairPaths.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

// Holds a whole running game, built afresh for each test because GoogleTest makes a new fixture
// object per test. The helpers look their objects up through g on every call and keep no pointer,
// so what they return reflects the game at that moment.
class Offers : public ::testing::Test {
protected:
    GameFixture g;
    main& m() { return g.game(); }
    UnlockablesManager& offers() {
        return *m().mainMenu->find(paths::kUnlockButton)->getComponent<UnlockablesManager>();
    }
    // Takes a count in whole-coin units and stores it in the scaled unit of main::coins. The count
    // is a float so that a test can set a part of a coin, such as 19.75.
    void setCoins(float count) { m().coins = count * main::kCoinScale; }
    engine::GameObject& swatch(int i) { return *offers().chairColorsGroup->child(std::size_t(i)); }
    engine::GameObject& lockOf(int i) { return *swatch(i).child(0); }
    // True just when the object has an Animator and it is enabled. A missing Animator also reads
    // as not pulsing, so a false result doesn't show that the component is there.
    bool pulsing(engine::GameObject& o) {
        const auto* pulse = o.getComponent<engine::Animator>();
        return pulse && pulse->enabled();
    }
    engine::Color swatchColour(int i) { return swatch(i).getComponent<engine::Graphic>()->color; }
    engine::Color chairColour() {
        return g.input().chairTransform->getComponent<engine::MeshRenderer>()->tint();
    }
    engine::GameObject& track(int i) { return *m().unlockScreen->find(paths::kTrackPaths[i]); }
    engine::Color trackImage(int i) {
        return track(i).find(paths::kTrackImage)->getComponent<engine::Graphic>()->color;
    }
};

// Colours are counted from 0 and colour 0 is owned from the start, so the first purchase moves the
// index from 0 to 1. It costs 20 coins, opens lock 1 and leaves lock 2 closed.
TEST_F(Offers, TwentyCoinsUnlockTheNextColourAndTheChairWearsIt) {
    setCoins(20);
    offers().unlockChairColor();
    EXPECT_EQ(m().lastUnlockedChairColor, 1);
    EXPECT_EQ(m().getCoinsQuantity(), 0);
    EXPECT_FALSE(lockOf(1).activeSelf());
    EXPECT_TRUE(lockOf(2).activeSelf());
    EXPECT_FALSE(pulsing(lockOf(2)));  // nothing left to buy the next with
    EXPECT_EQ(chairColour(), swatchColour(1));
}

// The price is compared with getCoinsQuantity(), not with the rounded count the player sees. A
// refused purchase must leave the index, the lock and the raw balance as they were.
TEST_F(Offers, NineteenCoinsShownOrTwentyShownOverNineteenBuyNothing) {
    for (const float coins : {19.0f, 19.75f}) {  // 19.75: the count shows 20, the quantity 19
        setCoins(coins);
        offers().manageUnlockableChairColors();
        offers().unlockChairColor();
        EXPECT_EQ(m().lastUnlockedChairColor, 0) << coins;
        EXPECT_TRUE(lockOf(1).activeSelf()) << coins;
        EXPECT_FLOAT_EQ(m().coins, coins * main::kCoinScale) << coins;
        EXPECT_FALSE(pulsing(lockOf(1))) << coins;
    }
    // Reads the balance left by the loop's last pass: 19.75 coins were refused, so they are still
    // there and display as 20.
    EXPECT_EQ(m().displayedCoins(), 20);
}

// Index 39 is the fortieth colour. Starting from 38 with 60 coins, the one possible purchase
// leaves 40, enough for two more, so the second call is refused because the colours have run out
// and not for want of coins.
TEST_F(Offers, TheFortiethColourEndsThePulsesForGood) {
    m().lastUnlockedChairColor = 38;
    setCoins(60);
    offers().manageUnlockableChairColors();
    ASSERT_TRUE(pulsing(lockOf(39)));
    offers().unlockChairColor();
    EXPECT_EQ(m().lastUnlockedChairColor, 39);
    EXPECT_EQ(m().getCoinsQuantity(), 40);
    offers().unlockChairColor();  // no forty-first
    EXPECT_EQ(m().lastUnlockedChairColor, 39);
    EXPECT_EQ(m().getCoinsQuantity(), 40);
    // Switched off by hand so that the next check tests manageUnlockableChairColors(): it fails if
    // that call starts the button's pulse again with no colour left to sell.
    m().mainMenu->find(paths::kUnlockButton)->getComponent<engine::Animator>()->setEnabled(false);
    offers().manageUnlockableChairColors();
    EXPECT_FALSE(pulsing(*m().mainMenu->find(paths::kUnlockButton)));
}

// Colours and chairs are paid from the same coins. With 39 the chair at 20 is on offer; a colour
// takes 20 and leaves 19, one too few, so unlockChairColor() must also withdraw the chair's offer.
TEST_F(Offers, AColourThatLeavesTooFewCoinsTakesBackTheChairOffer) {
    setCoins(39);
    ASSERT_TRUE(m().checkUnlockableChair());  // chair 1 at 20
    engine::GameObject& slot1 = *g.input().unlockableChairs->child(1);
    engine::GameObject& box = *slot1.find(paths::kCarouselBox);
    // A scale unlike the resting one, as a pulse could leave it. Afterwards x is back at 1.5 while
    // y and z still read 2, which shows that the reset writes x alone.
    box.setLocalScale({2, 2, 2});
    offers().unlockChairColor();
    EXPECT_EQ(m().getCoinsQuantity(), 19);
    EXPECT_FALSE(box.getComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(slot1.getComponent<engine::Animator>()->enabled());
    EXPECT_EQ(box.localScale(), engine::Vec3(1.5f, 2, 2));
    EXPECT_EQ(box.localPosition(), engine::Vec3(0, 0, 1));
}

// The three tracks run one after another in the same game. Each row pairs a track's id with its
// goal and, through a pointer to member, the counter in main that its videos must raise.
TEST_F(Offers, TheTracksCountToTheirGoalsAndACompleteTrackIgnoresTaps) {
    const struct {
        int id;
        int goal;
        int main::*counter;
    } tracks[] = {
        {0, 5, &main::watchColors}, {1, 10, &main::watchBanners}, {2, 15, &main::watchFullScreens}};
    for (const auto& t : tracks) {
        engine::Text* counter =
            track(t.id).find(paths::kTrackCounter)->getComponent<engine::Text>();
        for (int n = 1; n <= t.goal; ++n) {
            // Set before each video because videoWatched() credits the track named by
            // tappedButtonId.
            m().tappedButtonId = t.id;
            m().videoWatched();
            EXPECT_EQ(m().*(t.counter), n);
            if (n < t.goal) {
                EXPECT_EQ(counter->text, std::to_string(n) + " / " + std::to_string(t.goal));
            }
        }
        // Complete: the counter hides instead of reading the goal, the mark shows.
        EXPECT_FALSE(counter->object().activeSelf()) << t.id;
        EXPECT_TRUE(track(t.id).find(paths::kTrackDoneMark)->activeSelf()) << t.id;
        m().userWantedAd = false;
        // 3 is none of the track ids. With the flag cleared as well, a tap that got through to a
        // complete track and wrote its own id or asked for an advert would show in the two checks
        // below.
        m().tappedButtonId = 3;
        if (t.id == 0) m().watchColorsButton();
        if (t.id == 1) m().watchBannersButton();
        if (t.id == 2) m().watchFullscreensButton();
        EXPECT_FALSE(m().userWantedAd) << t.id;
        EXPECT_EQ(m().tappedButtonId, 3) << t.id;
    }
}

TEST_F(Offers, TheIncompleteTracksPulseWhileAVideoCanBeWatchedAndStopWhite) {
    m().watchBanners = 10;  // complete: it never pulses
    const bool incomplete[] = {true, false, true};
    // A track must pulse exactly when a video is ready and the track is incomplete. One that
    // doesn't pulse must also be exactly white, so stopping the Animator halfway through a glow
    // isn't enough: the colour has to be put back.
    auto expectPulses = [&](bool videoReady, const char* when) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pulsing(track(i)), videoReady && incomplete[i]) << when << ", track " << i;
            if (!pulsing(track(i))) {
                EXPECT_EQ(trackImage(i), engine::Color(1.0f)) << when;
            }
        }
    };
    m().showUnlockScreen();  // before the first fetch has ended
    expectPulses(false, "opened with no video yet");
    m().videoBecameAvailable();
    expectPulses(true, "a video became available");
    g.frames(15);  // a quarter of a second: the glow is on its way to gold
    EXPECT_NE(trackImage(0), engine::Color(1.0f));
    EXPECT_EQ(trackImage(1), engine::Color(1.0f));
    m().videoBecameUnavailable();
    expectPulses(false, "the video went");

    // Opening the screen asks the adverts afresh.
    g.runtime().ads().setVideoReady(true);
    m().showUnlockScreen();
    expectPulses(true, "opened with a video ready");
    // Lets the glow move away from white again, so the last check also proves that reopening the
    // screen resets the colour, as videoBecameUnavailable() did above.
    g.frames(15);
    g.runtime().ads().setVideoReady(false);
    m().showUnlockScreen();
    expectPulses(false, "opened with none");
}

// Starting at 3, the first video makes 4 and leaves the chair alone, and the second makes 5, the
// goal, and paints it. The third finds the track complete and must change neither the tint nor the
// counter.
TEST_F(Offers, TheFifthColoursVideoPaintsTheChairOnce) {
    const engine::Color before = g.input().chair->getComponent<engine::MeshRenderer>()->tint();
    m().watchColors = 3;
    m().tappedButtonId = 0;
    m().videoWatched();
    EXPECT_EQ(g.input().chair->getComponent<engine::MeshRenderer>()->tint(), before);
    m().videoWatched();
    const engine::Color reward = g.input().chair->getComponent<engine::MeshRenderer>()->tint();
    EXPECT_NE(reward, before);
    // The largest of the three channels is a colour's value in HSV terms, so this sets a floor on
    // how dark the reward may be.
    EXPECT_FLOAT_EQ(std::max({reward.r, reward.g, reward.b}) >= 0.5f, true);  // value 0.5 to 1
    m().videoWatched();  // a sixth, somehow: no second colour, the counter stays at its goal
    EXPECT_EQ(g.input().chair->getComponent<engine::MeshRenderer>()->tint(), reward);
    EXPECT_EQ(m().watchColors, 5);
}

TEST(ExtraAttemptsVideo, GivesFiveInKickModeAndFourElsewhereWhateverTheId) {
    // Seen after the mode's retry: the kick's retry spends one of its five at once, as each
    // kick retry does; the chair modes' retries spend none.
    const struct {
        int mode;
        int id;
        int attempts;
    } cases[] = {{kStack, 3, 4},   {kStairs, 3, 4}, {kBounce, 7, 4},
                 {kBottle, -1, 4}, {kKick, 3, 4},   {kKick, 42, 4}};
    for (const auto& c : cases) {
        // A new game for each row, so the mode, the attempts and the closed game-over screen of
        // one case can't carry into the next.
        GameFixture g;
        main& m = g.game();
        m.mode = c.mode;
        m.attemptsLeft = 0;
        // None of the ids in the table is 0, 1 or 2, the viewing tracks' ids, so each of these
        // videos counts as one for extra attempts.
        m.tappedButtonId = c.id;
        m.videoWatched();
        EXPECT_EQ(m.attemptsLeft, c.attempts) << "mode " << c.mode << ", id " << c.id;
        EXPECT_FALSE(m.gameOverScreen->activeSelf());
    }
}

}  // namespace
}  // namespace tumbleseat::test
