// The states the bottle mode cannot leave by itself: a bottle at rest off the button and out
// of the water, or a thrown chair that ends neither in the target nor on the gate. No attempt
// is judged and no new one can start; the back key and the restart button still work.
#include <functional>

#include "BottleFixture.h"
#include "platform/ui/Text.h"

namespace tumbleseat::test {
namespace {

using test::BottleFixture;

struct StuckCase {
    const char* name;
    std::function<void(BottleFixture&)> strand;
};

class BottleStuck : public BottleFixture, public ::testing::WithParamInterface<StuckCase> {};

void bottleOnThePlatformOffTheButton(BottleFixture& t) {
    t.throwBottle();
    // Upright on the island, beside the button.
    t.bottle->setPosition(t.platform->position() + engine::Vec3(0.7f, 0.65f, 0));
    t.bottle->setEulerAngles({-90, 0, 0});
}

void chairOnTheCatapultIsland(BottleFixture& t) {
    t.throwBottle();
    t.bottleOnButton(280);
    // The chair comes down beside its catapult instead of flying to the target.
    t.chair->object().setPosition(t.chair->object().position() + engine::Vec3(0.6f, -1.0f, -0.5f));
    t.chair->setVelocity(engine::Vec3(0.0f));
    t.chair->setAngularVelocity(engine::Vec3(0.0f));
}

TEST_P(BottleStuck, WaitsForTheRestartButtonOrTheBackKey) {
    GetParam().strand(*this);
    g.frames(180);
    EXPECT_EQ(m.state, kInRun);
    EXPECT_EQ(m.attemptsLeft, 2);
    EXPECT_EQ(m.currentScore, 0);
    EXPECT_FALSE(in.touchAllowed);

    // A press is ignored: the pivot stays still.
    press();
    g.frames(5);
    release();
    g.frames(1);
    EXPECT_TRUE(in.bottlePivot->getComponent<engine::RigidBody>()->isKinematic());
    EXPECT_FALSE(in.touchAllowed);

    // The back key asks whether to leave; dismissed, play stays where it was.
    ASSERT_EQ(g.play("key back"), 0);
    ASSERT_TRUE(m.goBackScreen->activeInHierarchy());
    EXPECT_EQ(m.goBackScreen->find(paths::kExitLabel)->getComponent<engine::Text>()->text, "Exit?");
    m.hideGoBackScreen();
    EXPECT_FALSE(m.goBackScreen->activeInHierarchy());

    // The restart button, shown during the run, reloads the scene to a fresh menu.
    ASSERT_TRUE(m.restartSceneButton->activeInHierarchy());
    ASSERT_EQ(g.play("tap " + m.restartSceneButton->path() + "\nwait 0.3"), 0);
    main& fresh = g.game();
    EXPECT_NE(&fresh, &m);
    EXPECT_EQ(fresh.state, kIdle);
    EXPECT_TRUE(g.input().touchAllowed);
    EXPECT_TRUE(fresh.mainMenu->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BottleStuck,
    ::testing::Values(StuckCase{"bottle_on_the_platform", bottleOnThePlatformOffTheButton},
                      StuckCase{"chair_beside_the_catapult", chairOnTheCatapultIsland}),
    [](const auto& info) { return std::string(info.param.name); });

using BottleStuckExit = BottleFixture;

TEST_F(BottleStuckExit, TheBackKeyTwiceLeavesTheGame) {
    throwBottle();
    g.frames(1);
    bottle->setPosition(platform->position() + engine::Vec3(0.7f, 0.65f, 0));
    bottle->setEulerAngles({-90, 0, 0});
    g.frames(120);
    ASSERT_FALSE(in.touchAllowed);
    ASSERT_EQ(g.play("key back\nkey back"), 0);
    EXPECT_TRUE(g.world().quitRequested());
}

}  // namespace
}  // namespace tumbleseat::test
