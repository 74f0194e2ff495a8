// The game-over card on screens of every shape a player may have: the share panel holds its
// label, thumbnail and hint, the ink of every caption fits its rectangle, and the trail demo
// in the panel's window stays on screen, clear of the card, and tilts its particles with its
// chair.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "effects/TrailDemoManager.h"
#include "game/ScreenPaths.h"
#include "platform/core/World.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/render/TextMeasure.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"
#include "platform/ui/Widget.h"
#include "scene/look/TrailDemo.h"
#include "support/GameFixture.h"

namespace engine {
void PrintTo(const Display& d, std::ostream* os);  // in LayoutTest.cpp
}  // namespace engine

namespace tumbleseat::test {
namespace {

using engine::GameObject;
using engine::WidgetRect;
using test::GameFixture;

// The demo: a widget in the window under the share hint, its loop, and the chair that carries
// the trail.
const std::string kWindow = "Canvas/GameOverScreen/1/2/0";
const std::string kDemo = kWindow + "/0";
const std::string kDemoChair = kDemo + "/0/0";

bool inside(const WidgetRect& inner, const WidgetRect& outer) {
    constexpr float kSlack = 0.5f;  // rounding of the layout, pixels
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max().x <= outer.max().x + kSlack && inner.max().y <= outer.max().y + kSlack;
}

bool overlap(const WidgetRect& a, const WidgetRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

std::string show(const WidgetRect& r) {
    return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ", " +
           std::to_string(r.size.x) + " x " + std::to_string(r.size.y) + "]";
}

// The game as it starts on a screen of this size (the controller sizes the share panel at its
// start), with the game-over card up as a continued run's new best shows it.
class OnScreen {
public:
    explicit OnScreen(const engine::Display& d) : display(d) {
        g.runtime().display() = d;
        g.world().reloadScene();
        g.frames(2);
        g.game().mainMenu->setActive(false);
        g.game().gameOverScreen->setActive(true);
        g.object("Canvas/GameOverScreen/Card/NewBest").setActive(true);
        g.object("Canvas/GameOverScreen/RatePrompt").setActive(true);
        g.frames(1);
    }
    WidgetRect rect(const std::string& path) {
        return g.object(path).getComponent<engine::Widget>()->screenRect(display);
    }

    GameFixture g;
    engine::Display display;
};

class GameOverLook : public ::testing::TestWithParam<engine::Display> {};

TEST_P(GameOverLook, TheSharePanelHoldsItsLabelThumbnailAndHint) {
    OnScreen s(GetParam());
    const std::string panel = std::string("Canvas/GameOverScreen/") + paths::kSharePanel;
    const WidgetRect p = s.rect(panel);
    for (const char* part : {paths::kShareLabel, paths::kShareThumbnail, paths::kShareHint}) {
        const WidgetRect r = s.rect(std::string("Canvas/GameOverScreen/") + part);
        EXPECT_TRUE(inside(r, p)) << part << " " << show(r) << " outside the panel " << show(p);
    }
    // The thumbnail shows the whole screen undistorted.
    const WidgetRect thumb = s.rect(std::string("Canvas/GameOverScreen/") + paths::kShareThumbnail);
    EXPECT_NEAR(thumb.size.x / thumb.size.y, s.display.aspect(), 0.02f * s.display.aspect());
}

TEST_P(GameOverLook, TheTrailDemoRunsInThePanelsWindowAndCoversNoPartOfTheCard) {
    OnScreen s(GetParam());
    const WidgetRect demo = s.rect(kDemo);
    const WidgetRect screen{{0, 0}, {float(s.display.width), float(s.display.height)}};
    EXPECT_TRUE(inside(demo, screen)) << show(demo);
    // The window hangs from the panel's foot, as wide as the panel, and holds the demo.
    const WidgetRect panel = s.rect(std::string("Canvas/GameOverScreen/") + paths::kSharePanel);
    const WidgetRect window = s.rect(kWindow);
    EXPECT_NEAR(window.min.x, panel.min.x, 0.5f) << show(window) << " " << show(panel);
    EXPECT_NEAR(window.size.x, panel.size.x, 0.5f) << show(window) << " " << show(panel);
    EXPECT_NEAR(window.min.y, panel.max().y, 0.5f) << show(window) << " " << show(panel);
    EXPECT_TRUE(inside(demo, window)) << show(demo) << " outside " << show(window);
    for (const char* other : {"Card", "1", "2", "3"}) {
        const WidgetRect r = s.rect(std::string("Canvas/GameOverScreen/") + other);
        EXPECT_FALSE(overlap(demo, r))
            << "the demo " << show(demo) << " covers " << other << " " << show(r);
    }
}

// Lines are broken only where the text says so: a caption wider than its rectangle spills over
// its panel or button. Measured with the font the renderer uses, at the size it draws.
TEST_P(GameOverLook, EveryCaptionOfTheCardFitsItsRectangle) {
    const auto measure = engine::TextMeasure::open();
    if (!measure) {
        const char* ci = std::getenv("CI");
        if (ci && (std::strcmp(ci, "true") == 0 || std::strcmp(ci, "1") == 0))
            FAIL() << "no interface font: install fonts-dejavu-core";
        GTEST_SKIP() << "no interface font installed";
    }
    OnScreen s(GetParam());
    // The longest texts the card shows: a best line of four digits, the shared label, and the
    // offer, which replaces the share panel.
    main& m = s.g.game();
    m.bestScoreText->text = "New Best Score!\nPrevious Best: 8888";
    s.g.object("Canvas/GameOverScreen/Card/RunScore").getComponent<engine::Text>()->text =
        "Score 8888";
    s.g.object(std::string("Canvas/GameOverScreen/") + paths::kShareLabel)
        .getComponent<engine::Text>()
        ->text = "Share!";
    for (bool offer : {false, true}) {
        s.g.object(std::string("Canvas/GameOverScreen/") + paths::kSharePanel).setActive(!offer);
        s.g.object(std::string("Canvas/GameOverScreen/") + paths::kExtraAttemptsButton)
            .setActive(offer);
        int checked = 0;
        for (const engine::UiNode& n : engine::collectUiNodes(s.g.world(), s.display)) {
            const auto* text = n.object->getComponent<engine::Text>();
            if (!text || text->text.empty() ||
                !n.object->path().starts_with("Canvas/GameOverScreen"))
                continue;
            const int pixels = int(std::lround(text->fontSize * n.pixelScale.y));
            const engine::Vec2 ink = measure->size(text->text, pixels);
            EXPECT_LE(ink.x, n.screenRect.size.x + 1)
                << n.object->path() << " \"" << text->text << "\" at " << pixels << " px";
            EXPECT_LE(ink.y, n.screenRect.size.y + 1)
                << n.object->path() << " \"" << text->text << "\" at " << pixels << " px";
            ++checked;
        }
        EXPECT_GE(checked, 7) << "the card's captions were not all found";
    }
}

std::string sizeName(const ::testing::TestParamInfo<engine::Display>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// 9:21 and 9:16 phones, 16:9 windows and fullscreen, 21:9.
INSTANTIATE_TEST_SUITE_P(Sizes, GameOverLook,
                         ::testing::Values(engine::Display{540, 1260}, engine::Display{540, 960},
                                           engine::Display{1080, 1920}, engine::Display{1280, 720},
                                           engine::Display{1920, 1080},
                                           engine::Display{2520, 1080}),
                         sizeName);

// The demo's chair carries the trail and its tilt: the particles are born tilted as the chair
// is, over its full turn, and the trail goes with the hint once the game is shared.
TEST(TrailDemo, TheDemoTrailTiltsWithItsChairAndGoesWithTheHint) {
    OnScreen s(engine::Display{540, 960});
    GameObject& chair = s.g.object(kDemoChair);
    auto* trail = chair.getComponent<engine::ParticleSystem>();
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(chair.getComponent<TrailDemoManager>(), nullptr);
    s.g.frames(30);
    EXPECT_TRUE(trail->isPlaying());
    EXPECT_GT(trail->particles().size(), 0u) << "a looping chair leaves a trail";

    // Held still in chosen poses: facing +z the pitch reads as it is; facing back, a reading
    // of 300 degrees is a chair past the vertical, 240 over the full turn.
    s.g.object(kDemo).getComponent<look::TrailDemoStage>()->setEnabled(false);
    GameObject& loop = s.g.object(kDemo + "/0");
    const struct {
        float yaw;
        float pitch;
        float radians;
    } poses[] = {{0, 30, 0.5235988f}, {180, 30, 2.6179939f}, {180, 300, 4.1887902f}};
    for (const auto& p : poses) {
        loop.setRotation(engine::eulerToQuat({0, p.yaw, 0}));
        chair.setLocalEulerAngles({p.pitch, 0, 0});
        s.g.frames(1);
        EXPECT_NEAR(trail->startRotation.x, p.radians, 1e-3f) << p.yaw << " " << p.pitch;
    }
    // Facing back at exactly 90 the reading cannot tell: the tilt stays as it was.
    loop.setRotation(engine::eulerToQuat({0, 180, 0}));
    chair.setLocalEulerAngles({90, 0, 0});
    s.g.frames(1);
    EXPECT_NEAR(trail->startRotation.x, 4.1887902f, 1e-3f);

    s.g.object(std::string("Canvas/GameOverScreen/") + paths::kShareHint).setActive(false);
    s.g.frames(1);
    EXPECT_FALSE(chair.activeInHierarchy());
    EXPECT_TRUE(trail->particles().empty());
}

}  // namespace
}  // namespace tumbleseat::test
