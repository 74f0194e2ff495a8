// The chair carousel: the snap and drag rules, buying the next chair with exact coin counts,
// and an unlock that a press interrupts.
#include <gtest/gtest.h>

#include <string>

#include "economy/UnlockablesManager.h"
#include "game/GameMode.h"
#include "game/ScreenPaths.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/ui/PointerEvent.h"
#include "play/ChairPaths.h"
#include "play/carousel/ChairCarousel.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

TEST(CarouselSnap, RestsOnTheNearestSlotWithTheFlingOfTheLastDragStep) {
    const struct {
        float x, drag, expected;
    } cases[] = {
        {-4.4f, 0, -3},    {-4.6f, 0, -6},     {-4.5f, 0, -3},   // remainders -1.4, -1.6, -1.5
        {-1.4f, 0, 0},     {-1.6f, 0, -3},     {0, 0, 0},        // by the first slot
        {-90, 0, -90},     {-4.4f, 1, -3},     {-4.4f, -1, -3},  // a step of 1 carries nothing
        {-4.4f, 1.2f, -3}, {-4.4f, -1.2f, -6},                   // past 1 it does
        {-40, -20, -60},   {-40, 20, -21},                       // 20 units, about 7 slots
        {-85, -20, -90},   {-2, 20, 0},                          // flings beyond either end
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ChairCarousel::snapTarget(c.x, c.drag), c.expected)
            << "x " << c.x << ", last step " << c.drag;
}

TEST(CarouselDrag, TheVerticalComponentGivesTheWayAndTheLengthTheAmount) {
    const struct {
        float x;
        engine::Vec2 movementYUp;
        float step, target;
    } cases[] = {
        {-30, {3, -4}, -5, -30.5f},    // down and right: toward -90
        {-30, {-3, -4}, -5, -30.5f},   // down and left: the same
        {-30, {3, 4}, 5, -29.5f},      // up: toward 0
        {-30, {-8, 0}, 8, -29.2f},     // level counts as up
        {-89.9f, {0, -10}, -10, -90},  // held at the ends
        {-0.05f, {0, 10}, 10, 0},
    };
    for (const auto& c : cases) {
        const ChairCarousel::DragStep d = ChairCarousel::dragStep(c.x, c.movementYUp);
        EXPECT_FLOAT_EQ(d.step, c.step) << "x " << c.x;
        EXPECT_NEAR(d.target, c.target, 1e-4f) << "x " << c.x;
    }
}

// The game at its menu in kick mode, where the carousel shows, with a number of coins.
class CarouselGame : public ::testing::Test {
protected:
    GameFixture g;
    main& m() { return g.game(); }
    InputControl& in() { return g.input(); }
    engine::GameObject& slot(int i) { return *in().unlockableChairs->child(std::size_t(i)); }
    engine::Collider& boxCollider(int i) {
        return *slot(i).find(paths::kCarouselBox)->getComponent<engine::Collider>();
    }
    engine::Animator& slotAnimation(int i) { return *slot(i).getComponent<engine::Animator>(); }
    float carouselX() { return in().unlockableChairs->position().x; }
    void setCoins(float count) { m().coins = count * main::kCoinScale; }
    engine::GameObject& unlockButton() { return *m().mainMenu->find(paths::kUnlockButton); }
    bool pulsing(engine::GameObject& o) { return o.getComponent<engine::Animator>()->enabled(); }
    engine::GameObject& lockOf(int swatch) {
        return *in().chairColorsGroup->child(std::size_t(swatch))->child(0);
    }
    void toKickMenu() {
        m().understoodKickWarning = true;
        ASSERT_EQ(g.play("tap Canvas/MainMenu/8/5\nframes 30"), 0);
        ASSERT_TRUE(in().unlockableChairs->activeInHierarchy());
    }
    // Frames until the unlock has ended (touch back on), at most `seconds`.
    bool untilUnlocked(double seconds = 5) {
        for (int f = 0; f < int(seconds * 60); ++f) {
            if (in().touchAllowed) return true;
            g.frames(1);
        }
        return in().touchAllowed;
    }
};

TEST_F(CarouselGame, TwentyCoinsBuyChairOneAndLeaveNothingForChairTwo) {
    toKickMenu();
    setCoins(20);
    EXPECT_TRUE(m().checkUnlockableChair());
    EXPECT_TRUE(boxCollider(1).enabled());
    EXPECT_TRUE(slotAnimation(1).enabled());
    EXPECT_FALSE(boxCollider(2).enabled());

    m().buyChair();
    in().unlockChairNow();
    EXPECT_EQ(m().getCoinsQuantity(), 0);
    EXPECT_FALSE(in().touchAllowed);
    EXPECT_EQ(m().lastUnlockedChair, 1);
    EXPECT_EQ(in().chairModel, 1);
    EXPECT_FLOAT_EQ(in().xTarget, -3);
    ASSERT_TRUE(untilUnlocked());
    EXPECT_NEAR(carouselX(), -3, 0.05f);
    EXPECT_LE(carouselX(), -3);  // it stops where it first reaches the slot
    EXPECT_TRUE(slotAnimation(1).isInState("chair_box_hidden"));
    EXPECT_FALSE(slotAnimation(1).enabled());
    EXPECT_TRUE(slot(1).find(paths::kCarouselModel)->activeSelf());
    EXPECT_FALSE(boxCollider(2).enabled());
    EXPECT_FALSE(slotAnimation(2).enabled());
}

// A second tap on the box while it opens: one chair bought, the coins never below zero, and
// the chair after it not given away.
TEST_F(CarouselGame, ADoubleTapOnTheBoxBuysOneChair) {
    toKickMenu();
    setCoins(20);
    ASSERT_TRUE(m().checkUnlockableChair());
    // The box of chair 1, beside the free chair, as the kick menu's camera sees it.
    const std::string tapBox = "press 0.28 0.515\nframes 1\nrelease\nframes 1\n";
    ASSERT_EQ(g.play(tapBox + "frames 4\n" + tapBox), 0);
    EXPECT_EQ(m().lastUnlockedChair, 1);
    EXPECT_EQ(m().getCoinsQuantity(), 0);
    EXPECT_EQ(m().displayedCoins(), 0);
    ASSERT_TRUE(untilUnlocked());
    EXPECT_EQ(m().lastUnlockedChair, 1);
    EXPECT_EQ(in().chairModel, 1);
    EXPECT_FALSE(boxCollider(1).enabled());
    EXPECT_FALSE(boxCollider(2).enabled());
}

TEST_F(CarouselGame, ATapOnABoxStillOnOfferWithoutTheCoinsBuysNothing) {
    toKickMenu();
    setCoins(20);
    ASSERT_TRUE(m().checkUnlockableChair());
    setCoins(19);  // spent elsewhere while the box was still on offer
    ASSERT_EQ(g.play("press 0.28 0.515\nframes 1\nrelease\nframes 30"), 0);
    EXPECT_EQ(m().getCoinsQuantity(), 19);
    EXPECT_EQ(m().lastUnlockedChair, 0);
    EXPECT_EQ(in().chairModel, 0);
}

TEST_F(CarouselGame, TheNextChairIsOfferedAtTheEndOfAnUnlockWhenTheCoinsStillReach) {
    toKickMenu();
    setCoins(42);  // chair 1 costs 20, chair 2 costs 22
    ASSERT_TRUE(m().checkUnlockableChair());
    m().buyChair();
    in().unlockChairNow();
    EXPECT_FALSE(boxCollider(2).enabled());  // not before the opening ends
    ASSERT_TRUE(untilUnlocked());
    EXPECT_EQ(m().getCoinsQuantity(), 22);
    EXPECT_TRUE(boxCollider(2).enabled());
    EXPECT_TRUE(slotAnimation(2).enabled());
}

TEST_F(CarouselGame, NineteenCoinsOfferNothingAndTheLastChairHasNoNext) {
    setCoins(19);
    EXPECT_FALSE(m().checkUnlockableChair());
    EXPECT_FALSE(boxCollider(1).enabled());
    setCoins(500);
    m().lastUnlockedChair = 29;
    EXPECT_FALSE(m().checkUnlockableChair());
    m().buyChair();  // nothing to buy: nothing is taken
    EXPECT_EQ(m().getCoinsQuantity(), 500);
    EXPECT_FALSE(boxCollider(30).enabled());
}

TEST_F(CarouselGame, BuyingAChairWithTwentyFiveCoinsStopsTheColourPulses) {
    setCoins(25);
    unlockButton().getComponent<UnlockablesManager>()->manageUnlockableChairColors();
    ASSERT_TRUE(pulsing(unlockButton()));
    ASSERT_TRUE(pulsing(lockOf(1)));
    ASSERT_TRUE(m().checkUnlockableChair());
    m().buyChair();
    EXPECT_EQ(m().getCoinsQuantity(), 5);
    EXPECT_FALSE(pulsing(unlockButton()));
    EXPECT_FALSE(pulsing(lockOf(1)));
}

TEST_F(CarouselGame, APressDuringAnUnlockLeavesItToTheNextSnapToFinish) {
    toKickMenu();
    setCoins(20);
    ASSERT_TRUE(m().checkUnlockableChair());
    m().buyChair();
    in().unlockChairNow();
    g.frames(3);
    in().carousel.press();  // as a one-hit press on the carousel does
    engine::PointerEvent drag;
    drag.delta = {0, 40};  // the finger goes down the screen: toward -90
    const float before = carouselX();
    in().onPointerDrag(drag);
    EXPECT_LT(carouselX(), before);
    EXPECT_LT(in().unlockableChairsDrag, -1);
    g.frames(60);
    EXPECT_FALSE(in().touchAllowed);  // the press stopped the move: no one ends the unlock
    in().onPointerUp(drag);
    ASSERT_TRUE(untilUnlocked(8));
    EXPECT_FALSE(slotAnimation(1).enabled());
    EXPECT_EQ(std::fmod(in().xTarget, 3.0f), 0.0f);
}

}  // namespace
}  // namespace tumbleseat::test
