// What shows a newcomer how each mode is played: the menu's line in the mode's own words and
// a marker on where the throw should end, until the run's first point.
#include <gtest/gtest.h>

#include "effects/ModeHint.h"
#include "effects/TargetMarker.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

using test::GameFixture;

TEST(Teaching, TheMarkerShowsUntilTheRunsFirstPointAndComesBackWithTheNextRun) {
    GameFixture g;
    const TargetMarker& marker = *g.object("Canvas").getComponent<TargetMarker>();
    g.frames(1);
    EXPECT_TRUE(marker.shown());
    EXPECT_TRUE(marker.disc->activeSelf());
    ASSERT_EQ(g.play("press 0.5 0.6\nframes 5"), 0);
    EXPECT_TRUE(marker.shown());  // through the first throw
    ASSERT_EQ(g.play("release"), 0);
    for (int i = 0; i < 180 && g.game().currentScore == 0; ++i) g.frames(1);
    ASSERT_TRUE(g.throwChair(0.0));  // a miss after the point: still taught
    ASSERT_EQ(g.play("hold 0.64"), 0);
    for (int i = 0; i < 180 && g.game().currentScore == 0; ++i) {
        EXPECT_TRUE(marker.shown());
        g.frames(1);
    }
    ASSERT_EQ(g.game().currentScore, 1);
    g.frames(1);
    EXPECT_FALSE(marker.shown());
    EXPECT_FALSE(marker.disc->activeSelf());

    while (g.game().state != kGameOver) ASSERT_TRUE(g.throwChair(0.0));
    EXPECT_FALSE(marker.shown());
    g.game().restartGame();
    g.frames(1);
    EXPECT_TRUE(marker.shown());
}

TEST(Teaching, TheMenuLineSpeaksOfTheModeOnShow) {
    GameFixture g;
    const engine::Text& line = *g.object("Canvas/MainMenu/Hint").getComponent<engine::Text>();
    const struct {
        int mode;
        const char* says;
    } cases[] = {{kBounce, "Tap once"}, {kStairs, "stair"}, {kBottle, "button"}, {kStack, "chair"}};
    for (const auto& c : cases) {
        g.game().switchMode(c.mode);
        for (int i = 0; i < 600 && !g.game().allowModeChange; ++i) g.frames(1);
        g.frames(1);
        EXPECT_NE(line.text.find(c.says), std::string::npos) << c.mode << ": " << line.text;
    }
}

}  // namespace
}  // namespace tumbleseat::test
