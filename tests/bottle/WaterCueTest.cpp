// A bottle in the water gets the miss cue every miss gets, once, and a splash.
#include <gtest/gtest.h>

#include "BottleFixture.h"
#include "effects/RunFeedback.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/ImageWidget.h"

namespace tumbleseat::test {
namespace {

class WaterCue : public BottleFixture {
public:
    RunFeedback& f = *g.object("Canvas").getComponent<RunFeedback>();

    int greyIcons() const {
        int n = 0;
        for (std::size_t i = 0; i < f.attemptIcons->childCount(); ++i) {
            const engine::GameObject* icon = f.attemptIcons->child(i);
            if (icon->activeSelf() &&
                icon->child(0)->getComponent<engine::ImageWidget>()->color.r <=
                    RunFeedback::kLostGrey)
                ++n;
        }
        return n;
    }
};

TEST_F(WaterCue, OneCueOneGreyIconAndASplash) {
    throwBottle();
    ASSERT_EQ(m.attemptsLeft, 2);
    ASSERT_FALSE(f.missLabel->activeSelf());
    ASSERT_NE(water->splash, nullptr);
    const int splashes = water->splash->playCount();

    bottleInWater();
    g.frames(1);
    EXPECT_EQ(m.attemptsLeft, 1);
    EXPECT_TRUE(f.missLabel->activeSelf());
    EXPECT_EQ(greyIcons(), 1);
    EXPECT_EQ(water->splash->playCount(), splashes + 1);
    EXPECT_TRUE(water->splash->isEmitting());

    g.frames(60);
    EXPECT_FALSE(f.missLabel->activeSelf());
    EXPECT_FALSE(water->splash->isEmitting());  // a burst, not a fountain

    // Each fall is its own miss: the next throw into the water greys the next icon.
    throwBottle();
    bottleInWater();
    g.frames(1);
    EXPECT_EQ(m.attemptsLeft, 0);
    EXPECT_TRUE(f.missLabel->activeSelf());
    EXPECT_EQ(greyIcons(), 2);
    EXPECT_EQ(water->splash->playCount(), splashes + 2);
}

}  // namespace
}  // namespace tumbleseat::test
