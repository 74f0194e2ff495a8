// The controller's bookkeeping of a run: attempts, the score and its label and sound, and
// the best score of each mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sound/RecordingSoundOutput.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

// Calls the controller's scoring and attempt methods directly, with no frames or input in between.
// Most cases set public fields of a controller that the fixture has already started, call a method
// and read the fields back. gtest builds a new fixture for each TEST_F, so nothing carries over
// between tests. Within one test a loop keeps the same game, so it either sets its fields again or
// counts on from the last pass.
class Controller : public ::testing::Test {
protected:
    GameFixture g;
    // Bound from g, so g has to stay declared above it: members initialize in declaration order.
    main& m = g.game();
};

TEST_F(Controller, DecrementReturnsTheAttemptsBeforeAndStopsAtZero) {
    const struct {
        int before, returned, after;
    } cases[] = {{2, 2, 1}, {1, 1, 0}, {0, 0, 0}, {4, 4, 3}};
    for (const auto& c : cases) {
        m.attemptsLeft = c.before;
        EXPECT_EQ(m.decrementAttemptsLeft(), c.returned) << "from " << c.before;
        EXPECT_EQ(m.attemptsLeft, c.after) << "from " << c.before;
    }
}

TEST_F(Controller, ResetGivesTwoAttemptsInTheChairAndBottleModesAndFourInKick) {
    const struct {
        int mode, attempts;
    } cases[] = {{kStack, 2}, {kStairs, 2}, {kBounce, 2}, {kBottle, 2},
                 {kKick, 4},  {5, 7},       {-1, 7}};
    for (const auto& c : cases) {
        m.mode = c.mode;
        // No listed mode resets to 7, so a 7 left afterwards shows that the reset did not touch
        // the count, as for modes 5 and -1.
        m.attemptsLeft = 7;
        m.resetAttemptsLeft();
        EXPECT_EQ(m.attemptsLeft, c.attempts) << "mode " << c.mode;
    }
}

TEST_F(Controller, EachSuccessOfTheChairAndBottleModesScoresOne) {
    for (int mode : {kStack, kStairs, kBounce, kBottle}) {
        m.mode = mode;
        m.currentScore = 0;
        for (int expected = 1; expected <= 4; ++expected) {
            m.incrementCurrentScore();
            EXPECT_EQ(m.getCurrentScore(), expected) << "mode " << mode;
            EXPECT_EQ(m.scoreText->text, std::to_string(expected)) << "mode " << mode;
        }
    }
}

TEST_F(Controller, KickScoresTheIndexOfTheChairInPlayPlusOne) {
    m.mode = kKick;
    // Index 3 is worth 3 + 1 = 4 points a time, and the points add up: 4, 8, 12.
    m.inputControlRef->chairModel = 3;
    for (int expected : {4, 8, 12}) {
        m.incrementCurrentScore();
        EXPECT_EQ(m.getCurrentScore(), expected);
        EXPECT_EQ(m.scoreText->text, std::to_string(expected));
    }
}

TEST_F(Controller, AScorePlaysThePointSoundOnlyWithSoundOn) {
    // A cast to a reference throws if the runtime has another kind of sound output, so the test
    // fails here.
    auto& sound = dynamic_cast<engine::RecordingSoundOutput&>(g.runtime().sound());
    auto pointSounds = [&] {
        return std::count_if(
            sound.calls().begin(), sound.calls().end(), [&](const engine::SoundCall& c) {
                return c.kind == engine::SoundCall::Kind::OneShot && c.clip == m.sounds[1]->name();
            });
    };
    m.currentScore = 2;  // the next score is odd: no coin and its sound in between
    sound.clear();
    m.incrementCurrentScore();
    EXPECT_EQ(pointSounds(), 1);
    m.soundOn = false;
    // The first call moved the score to 3, so it goes back to 2; reaching 3 again shows that a
    // muted point still counts.
    m.currentScore = 2;
    sound.clear();
    m.incrementCurrentScore();
    EXPECT_EQ(pointSounds(), 0);
    EXPECT_EQ(m.getCurrentScore(), 3);
}

TEST_F(Controller, BestScoresAreKeptPerMode) {
    int* fields[] = {&m.bestScore, &m.bestScoreStairs, &m.bestScoreBounce, &m.bestScoreBottle,
                     &m.bestScoreKick};
    for (int mode = 0; mode < 5; ++mode) {
        // Each field gets its own value, and the index is the mode number. In mode 2 only the
        // third field moves, from 12 to 32, while the others stay at 10, 11, 13 and 14.
        for (int i = 0; i < 5; ++i) *fields[i] = 10 + i;
        m.mode = mode;
        EXPECT_EQ(m.getBestScore(), 10 + mode);

        m.currentScore = 5;  // lower: nothing changes
        m.updateBestScore();
        m.currentScore = 30 + mode;  // higher: only this mode's best
        m.updateBestScore();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(*fields[i], i == mode ? 30 + mode : 10 + i) << "mode " << mode;
    }
}

TEST_F(Controller, AModeOutsideTheFiveHasNoBestScore) {
    int* fields[] = {&m.bestScore, &m.bestScoreStairs, &m.bestScoreBounce, &m.bestScoreBottle,
                     &m.bestScoreKick};
    for (int* f : fields) *f = 3;
    for (int mode : {5, -1}) {
        m.mode = mode;
        EXPECT_EQ(m.getBestScore(), 0);
        // 99 beats every stored 3, so a write to any of the five would show.
        m.currentScore = 99;
        m.updateBestScore();
        for (int* f : fields) EXPECT_EQ(*f, 3) << "mode " << mode;
    }
}

}  // namespace
}  // namespace tumbleseat::test
