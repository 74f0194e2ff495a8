// The coin count: what each way of earning adds, what the indicator shows, the sounds, and the
// two readings of a float value that lands just under a whole count.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "support/ProgressFixture.h"

namespace tumbleseat::test {
namespace {

// Earns coins in each way the game offers and checks the count in its different forms: the scaled
// float in the controller, the whole quantity and the indicator's text. Sounds are checked by how
// far the one-shot count moves and by the last clip played. Most tests run a game without a save
// file, so they start from zero coins; the last form of the count, loaded from disk, gets a file
// written before its game starts.
constexpr const char* kIndicator = "Canvas/CoinsIndicator";
constexpr const char* kCount = "Canvas/CoinsIndicator/1";

class Coins : public ::testing::Test {
protected:
    ProgressGame g{nullptr};
    main& m() { return g.game(); }
};

// One value given to addCoin and the coins it should add, which is not always the value itself.
struct AddCase {
    int value;
    int added;
};
// gtest finds this by argument-dependent lookup and prints a failing case with it.
void PrintTo(const AddCase& c, std::ostream* os) {
    *os << "addCoin(" << c.value << ") adds " << c.added;
}

class AddCoin : public ::testing::TestWithParam<AddCase> {
protected:
    ProgressGame g{nullptr};
};

TEST_P(AddCoin, OneForOneAndTwoForAnyOtherValue) {
    const AddCase c = GetParam();
    main& m = g.game();
    m.addCoin(1);  // a start away from zero
    // Read after the first coin, so that only the sound of the call under test is counted.
    const int plays = g.effects().oneShotCount();
    m.addCoin(c.value);
    EXPECT_EQ(m.getCoinsQuantity(), 1 + c.added);
    // The controller holds the count times kCoinScale, so adding 2 to the first coin leaves 3 *
    // kCoinScale.
    EXPECT_EQ(m.coins, float(1 + c.added) * main::kCoinScale);
    EXPECT_EQ(g.text(kCount), std::to_string(1 + c.added));
    EXPECT_EQ(g.effects().oneShotCount(), plays + 1);
    ASSERT_NE(m.sounds[0], nullptr);
    EXPECT_EQ(g.effects().lastOneShot(), m.sounds[0]->name());
}

INSTANTIATE_TEST_SUITE_P(Progress, AddCoin,
                         ::testing::Values(AddCase{1, 1}, AddCase{2, 2}, AddCase{0, 2},
                                           AddCase{3, 2}, AddCase{-1, 2}),
                         [](const auto& info) {
                             // Test names can't hold a minus sign, so -1 becomes Minus1 and 3
                             // becomes Value3.
                             const int v = info.param.value;
                             return (v < 0 ? "Minus" : "Value") + std::to_string(v < 0 ? -v : v);
                         });

TEST_F(Coins, AddingRestartsTheIndicatorHopEvenWithSoundOff) {
    engine::Animator& hop = g.animator(kIndicator);
    EXPECT_FALSE(hop.enabled()) << "the indicator should rest until coins arrive";
    m().addCoin(1);
    EXPECT_TRUE(hop.enabled());
    // The first hop has to end before the next coin; otherwise a hop still under way could pass
    // for a restarted one.
    g.seconds(1.0);
    ASSERT_EQ(hop.currentStateName(), "Rest") << "the hop should have played out";

    m().soundOn = false;
    const int plays = g.effects().oneShotCount();
    m().addCoin(1);
    EXPECT_EQ(g.effects().oneShotCount(), plays);
    EXPECT_TRUE(hop.enabled());
    EXPECT_TRUE(g.object(kIndicator).activeInHierarchy());
    EXPECT_EQ(hop.currentStateName(), "Hop");
    // No frame has run since addCoin, so a restarted hop stands exactly at its beginning.
    EXPECT_EQ(hop.normalizedTime(), 0.0);
    EXPECT_EQ(m().getCoinsQuantity(), 2);
    EXPECT_EQ(g.text(kCount), "2");
}

TEST_F(Coins, FreeCoinsAddFiveWithTheirOwnSound) {
    m().addCoin(1);
    const int plays = g.effects().oneShotCount();
    m().giveFreeCoins();
    EXPECT_EQ(m().getCoinsQuantity(), 6);
    EXPECT_EQ(g.text(kCount), "6");
    EXPECT_EQ(g.effects().oneShotCount(), plays + 1);
    ASSERT_NE(m().sounds[5], nullptr);
    EXPECT_EQ(g.effects().lastOneShot(), m().sounds[5]->name());

    m().soundOn = false;
    m().giveFreeCoins();
    // 6 + 5 = 11: muting drops the sound but not the coins.
    EXPECT_EQ(m().getCoinsQuantity(), 11);
    EXPECT_EQ(g.effects().oneShotCount(), plays + 1);
}

// A quotient of 12.999998: the quantity (every "enough coins?" test) truncates, the indicator
// rounds.
TEST_F(Coins, QuotientJustUnderAWholeCountTruncatesAndDisplaysRounded) {
    m().coins = 12.999998f * main::kCoinScale;
    // Makes sure that float rounding has not lifted the quotient to 13, where truncating and
    // rounding would agree and the test would show nothing.
    ASSERT_LT(m().coins / main::kCoinScale, 13.0f);
    EXPECT_EQ(m().getCoinsQuantity(), 12);
    EXPECT_EQ(m().displayedCoins(), 13);
    // The missing fraction stays in the sum: about 13.999998 truncates to 13 and rounds to 14.
    m().addCoin(1);
    EXPECT_EQ(m().getCoinsQuantity(), 13);
    EXPECT_EQ(g.text(kCount), "14");
}

// The same value read from a save file: the indicator shows the rounded count at once.
TEST(CoinsLoaded, QuotientJustUnderAWholeCountShowsRoundedAfterTheLoad) {
    SaveFolder folder;
    SaveFile file(folder.saveFile());
    PlayerRecord r;
    r.soundOn = true;
    // The record keeps the amount with its sign turned, so it is negated here to load as the same
    // quotient.
    r.storedCoins = -(12.999998f * main::kCoinScale);
    ASSERT_TRUE(file.save(r, SaveCause::Quit).ok());
    // Built only after the save, since the game reads the file as it starts; the folder and file
    // are declared earlier and so outlive it.
    ProgressGame g(&file);
    EXPECT_EQ(g.game().getCoinsQuantity(), 12);
    EXPECT_EQ(g.text(kCount), "13");
}

struct ScoreCase {
    int score;
    int coins;
};

// A point that makes the score even earns a coin, in the modes that count points.
TEST_F(Coins, StackScoresEarnACoinOnEachEvenScore) {
    ASSERT_EQ(m().mode, kStack);
    // Coins are running totals: scores 2 and 4 each earn one, and 3 keeps the one from 2.
    const ScoreCase expected[] = {{1, 0}, {2, 1}, {3, 1}, {4, 2}};
    for (const ScoreCase& c : expected) {
        m().incrementCurrentScore();
        EXPECT_EQ(m().getCurrentScore(), c.score);
        EXPECT_EQ(m().getCoinsQuantity(), c.coins) << "at score " << c.score;
    }
}

TEST_F(Coins, KickScoresEarnNoCoin) {
    m().mode = kKick;
    for (int i = 0; i < 4; ++i) m().incrementCurrentScore();
    // Shows that points were scored, so the lack of coins comes from the mode.
    EXPECT_GT(m().getCurrentScore(), 0);
    EXPECT_EQ(m().getCoinsQuantity(), 0);
}

}  // namespace
}  // namespace tumbleseat::test
