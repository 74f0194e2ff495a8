// The close-up of what was just unlocked: a chair once its box has opened, a colour at once,
// both over screens folded out of the way (never switched off), and "Use it" selecting the
// new item: the carousel comes to the chair, the unlock screen closes onto the chair's colour.
#include <gtest/gtest.h>

#include <string>

#include "game/ScreenPaths.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Widget.h"
#include "play/InputControl.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

using test::GameFixture;

class Reveal : public ::testing::Test {
protected:
    Reveal() { m.coins = 40 * main::kCoinScale; }
    bool up() { return g.object("Canvas/Reveal/Sheet").activeSelf(); }
    float menuWidth() {
        return m.mainMenu->getComponent<engine::Widget>()->screenRect(g.runtime().display()).size.x;
    }
    float carouselX() { return g.input().unlockableChairs->position().x; }

    GameFixture g;
    main& m = g.game();
};

TEST_F(Reveal, ANewChairShowsOnceItsBoxOpenedAndUseItBringsTheCarouselToIt) {
    m.understoodKickWarning = true;
    ASSERT_EQ(g.play("tap Canvas/MainMenu/8/5\nframes 30"), 0);
    m.checkUnlockableChair();
    // The box of chair 1, beside the free chair, as the kick menu's camera sees it.
    ASSERT_EQ(g.play("press 0.28 0.515\nframes 1\nrelease\nframes 1"), 0);
    ASSERT_EQ(m.lastUnlockedChair, 1);
    EXPECT_FALSE(up()) << "the box is still opening";
    ASSERT_EQ(g.play("until Canvas/Reveal/Sheet.active timeout 2"), 0);
    const std::string showing = "Canvas/Reveal.UnlockReveal.";
    EXPECT_EQ(
        g.play("expect " + showing + "showing == \"chair\"\nexpect " + showing + "index == 1"), 0);
    EXPECT_TRUE(m.mainMenu->activeSelf()) << "folded, not switched off";
    EXPECT_EQ(menuWidth(), 0.0f);
    const engine::GameObject* model = g.object("Canvas/Reveal/Sheet/Window").find("Model");
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->child(0)->getComponent<engine::MeshRenderer>() != nullptr);

    // Had the carousel been dragged back to the free chair meanwhile, "Use it" brings it to
    // the new one, and the kick mode then takes it.
    g.input().xTarget = 0;
    engine::Vec3 p = g.input().unlockableChairs->position();
    p.x = 0;
    g.input().unlockableChairs->setPosition(p);
    ASSERT_EQ(g.play("tap Canvas/Reveal/Sheet/UseIt\nwait 3"), 0);
    EXPECT_FALSE(up());
    EXPECT_GT(menuWidth(), 0.0f) << "the menu unfolds";
    EXPECT_EQ(g.input().xTarget, -3.0f);
    EXPECT_NEAR(carouselX(), -3.0f, 0.05f);
    ASSERT_TRUE(g.input().touchAllowed);
    ASSERT_EQ(g.play("hold 0.1\nframes 2"), 0);
    EXPECT_EQ(g.input().chairModel, 1);
}

TEST_F(Reveal, ANewColourShowsAtOnceAndUseItClosesTheUnlockScreenOntoTheChairWearingIt) {
    ASSERT_EQ(g.play("tap Canvas/MainMenu/5\ntap Canvas/UnlockScreen/UnlockColour"), 0);
    ASSERT_EQ(m.lastUnlockedChairColor, 1);
    EXPECT_TRUE(up());
    EXPECT_EQ(g.play("expect Canvas/Reveal.UnlockReveal.showing == \"colour\""), 0);
    EXPECT_TRUE(m.unlockScreen->activeSelf());

    ASSERT_EQ(g.play("tap Canvas/Reveal/Sheet/UseIt"), 0);
    EXPECT_FALSE(up());
    EXPECT_FALSE(m.unlockScreen->activeSelf());
    const engine::Color swatch =
        g.input().chairColorsGroup->child(1)->getComponent<engine::Graphic>()->color;
    const engine::Color chair =
        g.input().chairTransform->getComponent<engine::MeshRenderer>()->tint();
    EXPECT_EQ(chair, swatch);
}

TEST_F(Reveal, TheBackKeyClosesTheRevealAndNothingElse) {
    ASSERT_EQ(g.play("tap Canvas/MainMenu/5\ntap Canvas/UnlockScreen/UnlockColour\nkey back"), 0);
    EXPECT_FALSE(up());
    EXPECT_GT(menuWidth(), 0.0f);
    EXPECT_TRUE(m.unlockScreen->activeSelf()) << "only Use it closes the unlock screen";
    EXPECT_FALSE(m.goBackScreen->activeSelf());
}

}  // namespace
}  // namespace tumbleseat::test
