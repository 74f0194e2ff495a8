// What a run shows of itself: the attempts as icons, the miss cue where the throw ended, the
// card's score and the new-best badge. Rules are left alone: these read the game, never write it.
#include <gtest/gtest.h>

#include "effects/RunFeedback.h"
#include "platform/core/World.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

using test::GameFixture;

RunFeedback& feedbackOf(GameFixture& g) { return *g.object("Canvas").getComponent<RunFeedback>(); }

int colouredIcons(const RunFeedback& f) {
    int n = 0;
    for (std::size_t i = 0; i < f.attemptIcons->childCount(); ++i) {
        const engine::GameObject* icon = f.attemptIcons->child(i);
        if (!icon->activeSelf()) continue;
        if (icon->child(0)->getComponent<engine::ImageWidget>()->color.r > RunFeedback::kLostGrey)
            ++n;
    }
    return n;
}

TEST(RunFeedback, IconsGreyOneAtEachMissAndTheMissShowsWhereTheChairEnded) {
    GameFixture g;
    RunFeedback& f = feedbackOf(g);
    EXPECT_FALSE(f.attemptIcons->activeSelf());  // in the menu: none

    ASSERT_TRUE(g.throwChair(0.0));  // released at once: it drops off the island
    EXPECT_TRUE(f.attemptIcons->activeSelf());
    EXPECT_EQ(colouredIcons(f), g.game().attemptsLeft);
    EXPECT_EQ(colouredIcons(f), 1);
    // The puff went off where the missed chair lay when the miss was judged, not at the
    // launch pose the retry put it back to.
    EXPECT_GT(glm::distance(f.puff->object().position(), g.input().projectileChairPosition), 0.5f);
    EXPECT_TRUE(f.puff->isEmitting());

    ASSERT_TRUE(g.throwChair(0.0));
    EXPECT_EQ(colouredIcons(f), 0);
}

TEST(RunFeedback, TheCardShowsTheRunsScoreAndTheBadgeOnlyForANewBest) {
    const struct {
        int previousBest;
        double firstHold;
        bool badge;
    } cases[] = {
        {0, 0.64, true},   // a first point beats a best of 0
        {5, 0.64, false},  // one point does not beat 5
        {0, 0.0, false},   // no point at all is no best
    };
    for (const auto& c : cases) {
        GameFixture g;
        g.game().bestScore = c.previousBest;
        RunFeedback& f = feedbackOf(g);
        ASSERT_TRUE(g.throwChair(c.firstHold));
        while (g.game().state != kGameOver) ASSERT_TRUE(g.throwChair(0.0));
        EXPECT_EQ(f.runScoreLabel->text, "Score " + std::to_string(g.game().currentScore));
        EXPECT_EQ(f.newBestBadge->activeSelf(), c.badge) << c.previousBest << " " << c.firstHold;
        EXPECT_FALSE(f.missLabel->activeSelf());  // the card says it
        EXPECT_FALSE(f.attemptIcons->activeSelf());

        g.game().restartGame();
        EXPECT_FALSE(f.newBestBadge->activeSelf());
    }
}

}  // namespace
}  // namespace tumbleseat::test

namespace tumbleseat::test {
namespace {

engine::Vec2 anchorOf(const engine::GameObject& o) {
    return o.getComponent<engine::Widget>()->anchorMin;
}

// A landing that earns a coin sends one from the chair to the indicator's coin; the odd
// landings earn none and send none.
TEST(RunFeedback, ACoinFliesFromTheLandingToTheIndicator) {
    GameFixture g;
    RunFeedback& f = feedbackOf(g);
    ASSERT_NE(f.flyingCoin, nullptr);
    ASSERT_EQ(g.play("press 0.5 0.6"), 0);
    g.game().incrementCurrentScore();
    EXPECT_FALSE(f.flyingCoin->activeSelf());
    g.game().incrementCurrentScore();
    ASSERT_TRUE(f.flyingCoin->activeSelf());
    const engine::Vec2 start = anchorOf(*f.flyingCoin);
    const engine::Display& display = engine::uiDisplay(g.world());
    const engine::WidgetRect icon = f.coinIcon->getComponent<engine::Widget>()->screenRect(display);
    const engine::Vec2 target{icon.center().x / float(display.width),
                              1.0f - icon.center().y / float(display.height)};
    EXPECT_GT(glm::distance(start, target), 0.2f);
    engine::Vec2 last = start;
    for (int i = 0; i < 60 && f.flyingCoin->activeSelf(); ++i) {
        last = anchorOf(*f.flyingCoin);
        g.frames(1);
    }
    EXPECT_FALSE(f.flyingCoin->activeSelf());
    EXPECT_LT(glm::distance(last, target), 0.05f);
}

}  // namespace
}  // namespace tumbleseat::test
