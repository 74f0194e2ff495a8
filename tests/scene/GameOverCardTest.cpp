// The game-over card as the player reads it: a mode's first best shows no "Best: 0" beside
// "NEW BEST!" (the routine's line keeps its text and steps aside), and the share panel's
// thumbnail is the picture a share sends, or says there is none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ScreenPaths.h"
#include "platform/core/World.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

using test::GameFixture;

TEST(GameOverCard, AFirstBestShowsNoBestOfZeroAndEveryOtherEndKeepsTheLine) {
    const struct {
        const char* name;
        int previousBest;
        std::vector<double> landings;  // holds that land, before three misses
        const char* line;
        bool lineShown;
    } cases[] = {
        {"first best", 0, {0.64}, "Best: 0", false},
        {"beats an earlier best", 1, {0.66, 0.72}, "New Best Score!\nPrevious Best: 1", true},
        {"below the best", 5, {0.64}, "Best: 5", true},
        {"no point", 0, {}, "Best: 0", true},
    };
    for (const auto& c : cases) {
        GameFixture g;
        main& m = g.game();
        m.bestScore = c.previousBest;
        for (double hold : c.landings) ASSERT_TRUE(g.throwChair(hold)) << c.name;
        ASSERT_EQ(m.currentScore, int(c.landings.size())) << c.name;
        while (m.state != kGameOver) ASSERT_TRUE(g.throwChair(0.0)) << c.name;
        g.frames(1);
        const engine::GameObject& badge = g.object("Canvas/GameOverScreen/Card/NewBest");
        EXPECT_EQ(m.bestScoreText->text, c.line) << c.name;
        EXPECT_EQ(m.bestScoreText->object().activeInHierarchy(), c.lineShown) << c.name;
        // Never the two side by side: "NEW BEST!" and a best of 0.
        EXPECT_FALSE(badge.activeInHierarchy() && m.bestScoreText->object().activeInHierarchy() &&
                     m.bestScoreText->text == "Best: 0")
            << c.name;

        m.restartGame();
        EXPECT_TRUE(m.bestScoreText->object().activeSelf()) << c.name << ": back for the next run";
    }
}

TEST(GameOverCard, TheThumbnailIsThePictureAShareSendsOrSaysThereIsNone) {
    GameFixture g;
    main& m = g.game();
    engine::GameObject& panel = *m.gameOverScreen->find(paths::kSharePanel);
    engine::GameObject& none =
        g.object(std::string("Canvas/GameOverScreen/") + paths::kShareThumbnail + "/NoPicture");
    m.gameOverScreen->setActive(true);
    panel.setActive(true);
    g.frames(1);
    ASSERT_EQ(m.screenS, 0u);
    EXPECT_TRUE(none.activeSelf());
    EXPECT_EQ(m.thumbnailRawImage->color.a, 0.0f) << "no blank white card";

    m.startSequence(m.getScreenshot());
    g.frames(2);
    ASSERT_NE(m.screenS, 0u);
    EXPECT_EQ(m.thumbnailRawImage->texture, m.screenS);
    EXPECT_EQ(m.thumbnailRawImage->color.a, 1.0f);
    EXPECT_FALSE(none.activeSelf());
}

}  // namespace
}  // namespace tumbleseat::test
