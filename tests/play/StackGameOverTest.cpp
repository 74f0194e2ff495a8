// The end of a stack run: the best label, the rate prompt and the extra-attempts offer. Each
// case is played to its end: a run with the score and best given and no attempt left, whose
// next throw misses.
#include <gtest/gtest.h>

#include <string>

#include "game/ScreenPaths.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "play/ChairPaths.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

struct RunEnd {
    const char* name;
    int score;
    int best;
    int rated;
    bool promptShownBefore;
    std::string label;
    bool promptShownAfter;
};

const RunEnd kRunEnds[] = {
    // The first score of a mode is a new best, but the label says the old best and no prompt.
    {"FirstScore", 5, 0, 0, true, "Best: 0", false},
    {"NoNewBest", 2, 6, 0, true, "Best: 6", false},
    {"EqualsTheBest", 6, 6, 0, false, "Best: 6", false},
    {"NewBestOf4", 4, 2, 0, true, "New Best Score!\nPrevious Best: 2", false},
    {"NewBestOf5", 5, 2, 0, false, "New Best Score!\nPrevious Best: 2", true},
    // Once rated, the prompt is left as it was.
    {"RatedPromptHidden", 7, 3, 1, false, "New Best Score!\nPrevious Best: 3", false},
    {"RatedPromptShown", 7, 3, 1, true, "New Best Score!\nPrevious Best: 3", true},
};

class RunEndFixture : public ::testing::Test {
protected:
    // A run at `score` with no attempt left: the next miss ends it.
    void endRunAt(int score) {
        main& m = g.game();
        m.currentScore = score;
        m.attemptsLeft = 0;
        ASSERT_TRUE(g.throwChair(0.0));
        ASSERT_EQ(m.state, kGameOver);
        ASSERT_EQ(m.currentScore, score) << "the throw was meant to miss";
    }
    engine::GameObject* screenChild(const char* path) {
        return g.game().gameOverScreen->find(path);
    }

    GameFixture g;
};

class StackRunEnd : public RunEndFixture, public ::testing::WithParamInterface<RunEnd> {};
using StackRunEndOffer = RunEndFixture;

TEST_P(StackRunEnd, BestLabelAndRatePrompt) {
    const RunEnd& c = GetParam();
    main& m = g.game();
    m.bestScore = c.best;
    m.rated = c.rated;
    screenChild(paths::kRatePrompt)->setActive(c.promptShownBefore);

    endRunAt(c.score);

    EXPECT_EQ(g.input().bestScoreText->text, c.label);
    EXPECT_EQ(screenChild(paths::kRatePrompt)->activeSelf(), c.promptShownAfter);
    EXPECT_EQ(m.bestScore, std::max(c.score, c.best));
    EXPECT_TRUE(m.gameOverScreen->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Cases, StackRunEnd, ::testing::ValuesIn(kRunEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// The offer of the stack run's end: above a score of 3, with a video ready, once per run.
TEST_F(StackRunEndOffer, OffersExtraAttemptsAboveAScoreOfThree) {
    g.runtime().ads().setVideoReady(true);
    endRunAt(4);
    EXPECT_TRUE(screenChild(paths::kExtraAttemptsButton)->activeSelf());
    EXPECT_FALSE(screenChild(paths::kSharePanel)->activeSelf());
}

TEST_F(StackRunEndOffer, NoExtraAttemptsAtAScoreOfThree) {
    g.runtime().ads().setVideoReady(true);
    endRunAt(3);
    EXPECT_FALSE(screenChild(paths::kExtraAttemptsButton)->activeSelf());
}

struct Offer {
    int score;
    bool videoReady;
    bool earnedExtraAttempts;
    bool offered;
};

class ExtraAttemptsOffer : public ::testing::TestWithParam<Offer> {};

TEST_P(ExtraAttemptsOffer, NeedsAScoreAboveTheThresholdAReadyVideoAndNoOfferTaken) {
    const Offer& c = GetParam();
    GameFixture g;
    main& m = g.game();
    engine::GameObject* share = m.gameOverScreen->find(paths::kSharePanel);
    engine::GameObject* button = m.gameOverScreen->find(paths::kExtraAttemptsButton);
    share->setActive(true);
    button->setActive(false);
    m.currentScore = c.score;
    m.earnedExtraAttempts = c.earnedExtraAttempts;
    g.runtime().ads().setVideoReady(c.videoReady);

    g.input().showWatchAdButton(3);

    EXPECT_EQ(button->activeSelf(), c.offered);
    EXPECT_EQ(share->activeSelf(), !c.offered);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtraAttemptsOffer,
                         ::testing::Values(Offer{3, true, false, false},
                                           Offer{4, true, false, true},
                                           Offer{4, false, false, false},
                                           Offer{4, true, true, false}));

}  // namespace
}  // namespace tumbleseat::test
