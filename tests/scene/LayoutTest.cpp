// The interface on screens of every shape a player may have, from a tall phone to a wide
// monitor: every control of the screens the game shows lies on the screen, and no two overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTree.h"
#include "support/GameFixture.h"

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of Display
// itself. GameOverLookTest.cpp declares the same function and links to this definition; a second
// definition there would break the link.
void PrintTo(const Display& d, std::ostream* os) { *os << d.width << "x" << d.height; }
}  // namespace engine

namespace tumbleseat::test {
namespace {

using engine::GameObject;
using test::GameFixture;

// A button and its screen rectangle as measured when the list was built. The pointer does not own
// the object, and the rectangle does not follow later changes to the scene.
struct Control {
    GameObject* object;
    engine::WidgetRect rect;
};

// The walk starts at b's parent, so an object is not its own ancestor, and the order of the
// arguments matters: a is the upper one.
bool isAncestor(const GameObject* a, const GameObject* b) {
    for (const GameObject* o = b->parent(); o; o = o->parent())
        if (o == a) return true;
    return false;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a ending
// at x = 100 and b starting at x = 100, 100 < 100 is false.
bool overlap(const engine::WidgetRect& a, const engine::WidgetRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

std::vector<Control> activeButtons(engine::World& world, const engine::Display& display) {
    std::vector<Control> out;
    for (const engine::UiNode& n : engine::collectUiNodes(world, display))
        if (n.object->getComponent<engine::Button>()) out.push_back({n.object, n.screenRect});
    return out;
}

// Coordinates are in pixels of the given display, which must be the one the runtime was set to.
void expectLaidOut(engine::World& world, const engine::Display& display, const char* screen) {
    const std::vector<Control> controls = activeButtons(world, display);
    // With no buttons found both loops below would pass without checking a thing, so an empty list
    // is itself a failure.
    ASSERT_FALSE(controls.empty()) << screen;
    const std::string at = std::string(screen) + " at " + std::to_string(display.width) + "x" +
                           std::to_string(display.height) + ": ";
    for (const Control& c : controls) {
        EXPECT_GE(c.rect.min.x, 0.0f) << at << c.object->path();
        EXPECT_GE(c.rect.min.y, 0.0f) << at << c.object->path();
        EXPECT_LE(c.rect.max().x, float(display.width)) << at << c.object->path();
        EXPECT_LE(c.rect.max().y, float(display.height)) << at << c.object->path();
    }
    // Starting j at i + 1 compares each pair once and no control with itself: four controls give
    // six pairs.
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Control& a = controls[i];
            const Control& b = controls[j];
            // A button nested in another naturally lies over it, so such pairs are skipped
            // whichever of the two came first in the list.
            if (isAncestor(a.object, b.object) || isAncestor(b.object, a.object)) continue;
            EXPECT_FALSE(overlap(a.rect, b.rect))
                << at << a.object->path() << " and " << b.object->path();
        }
}

class Layout : public ::testing::TestWithParam<engine::Display> {};

TEST_P(Layout, TheMenuFitsAndNoControlCoversAnother) {
    GameFixture g;
    g.runtime().display() = GetParam();
    expectLaidOut(g.world(), GetParam(), "menu");
}

TEST_P(Layout, TheGameOverScreenFitsAndNoControlCoversAnother) {
    GameFixture g;
    g.runtime().display() = GetParam();
    g.game().mainMenu->setActive(false);
    g.game().gameOverScreen->setActive(true);
    // The prompt is switched on by hand so that its button is measured with the rest of the card.
    g.object("Canvas/GameOverScreen/RatePrompt").setActive(true);
    expectLaidOut(g.world(), GetParam(), "game over");
}

TEST_P(Layout, TheExitPromptFits) {
    GameFixture g;
    g.runtime().display() = GetParam();
    g.game().mainMenu->setActive(false);
    g.game().goBackScreen->setActive(true);
    expectLaidOut(g.world(), GetParam(), "exit prompt");
}

TEST_P(Layout, TheLinksSheetFits) {
    GameFixture g;
    g.runtime().display() = GetParam();
    g.object("Canvas/MainMenu/Links").setActive(true);
    // The sheet covers the menu: only its own controls count.
    for (const char* under :
         {"FreeCoins", "PromotedGame", "Leaderboards", "Unlock", "More", "Modes", "Sound"})
        g.object(std::string("Canvas/MainMenu/") + under).setActive(false);
    expectLaidOut(g.world(), GetParam(), "links sheet");
}

TEST_P(Layout, TheUnlockRevealFits) {
    GameFixture g;
    g.runtime().display() = GetParam();
    g.game().mainMenu->setActive(false);
    g.object("Canvas/Reveal/Sheet").setActive(true);
    expectLaidOut(g.world(), GetParam(), "reveal");
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them distinct,
// hence the plain x in 540x960.
std::string sizeName(const ::testing::TestParamInfo<engine::Display>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// 9:21 and 9:16 phones, the default window, 16:9 windows and fullscreen, 21:9.
INSTANTIATE_TEST_SUITE_P(Sizes, Layout,
                         ::testing::Values(engine::Display{540, 1260}, engine::Display{540, 960},
                                           engine::Display{1080, 1920}, engine::Display{1280, 720},
                                           engine::Display{1920, 1080},
                                           engine::Display{2520, 1080}),
                         sizeName);

}  // namespace
}  // namespace tumbleseat::test
