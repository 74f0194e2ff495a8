// The kick's aim and power on the interface follow what the kick mode holds, the target is
// marked until the chair lands, and each tap that fixes an aim or a power has its tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "KickFixture.h"
#include "kick/KickHud.h"
#include "kick/KickTarget.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageWidget.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace tumbleseat::test {
namespace {

using engine::Vec2;
using engine::Vec3;

struct SoundRecorder : engine::SoundObserver {
    std::vector<std::string> clips;
    void played(const engine::AudioSource&, const engine::AudioClipPtr& clip, bool) override {
        clips.push_back(clip ? clip->name() : "");
    }
    int count(const std::string& name) const {
        return int(std::count(clips.begin(), clips.end(), name));
    }
};

KickHud& hudOf(KickFixture& g) { return *g.object("Canvas/KickMeters").getComponent<KickHud>(); }

// The screen direction of the scene's live arrow, worked out here from its tip and its pivot.
Vec2 sceneArrowOnScreen(KickFixture& g) {
    engine::GameObject* live = g.kick().liveArrow();
    const auto& cam = *engine::findMainCamera(g.world())->getComponent<engine::Camera>();
    const engine::Display& d = engine::uiDisplay(g.world());
    const Vec3 a = cam.worldToScreenPoint(live->position(), d);
    const Vec3 b = cam.worldToScreenPoint(live->position() + live->up() * 2.0f, d);
    return glm::normalize(Vec2(b.x - a.x, a.y - b.y));
}

// The interface arrow's direction, from where its tip dot is placed.
Vec2 hudArrowOnScreen(KickHud& hud) {
    const engine::Vec2 tip = hud.arrowDots.back()->getComponent<engine::Widget>()->anchoredPosition;
    return glm::normalize(tip);
}

int litSegments(KickHud& hud) {
    int lit = 0;
    for (const engine::ImageWidget* s : hud.segments)
        if (s->color != hud.unlitColour) ++lit;
    return lit;
}

int sceneBarsLit(KickModeManager& k) {
    int lit = 0;
    for (int bar = KickHud::kFirstBar; bar <= KickHud::kLastBar; ++bar)
        if (k.liveBar(bar)->activeSelf()) ++lit;
    return lit;
}

TEST(KickHud, ArrowMeterAndTapsFollowTheKick) {
    KickFixture g;
    SoundRecorder sounds;
    g.world().provide<engine::SoundObserver>(&sounds);
    KickModeManager& k = g.kick();
    KickHud& hud = hudOf(g);
    ASSERT_EQ(g.play("tap Canvas/MainMenu/8/5\nwait 1\nhold 0\n"
                     "until KickModeManager.actionID == 0 timeout 2\n"),
              0);
    auto& marker = *g.object("KickGroup/TargetMarker").getComponent<KickTarget>();

    // Aiming: the arrow turns as the scene's arrow swings, pointing where it points.
    float lowest = 1, highest = -1;
    for (int f = 0; f < 60; ++f) {
        g.frames(1);
        ASSERT_TRUE(hud.arrow->activeSelf());
        const Vec2 scene = sceneArrowOnScreen(g), shown = hudArrowOnScreen(hud);
        EXPECT_GT(glm::dot(scene, shown), std::cos(glm::radians(2.0f))) << f;
        lowest = std::min(lowest, shown.y);
        highest = std::max(highest, shown.y);
        EXPECT_FALSE(hud.meter->activeSelf());
        EXPECT_TRUE(marker.shown());
    }
    EXPECT_GT(highest - lowest, 0.2f) << "the arrow did not follow the swing";

    // The aim tap ticks; the meter shows the bars the scene's meter lights, frame by frame.
    ASSERT_EQ(sounds.count("aim_tap"), 0);
    g.tap();
    EXPECT_EQ(sounds.count("aim_tap"), 1);
    ASSERT_TRUE(g.runUntil([&] { return k.waitForce; }, 2));
    // The interface reads the bars before the meter's step in the same frame: it shows each
    // frame what the scene's meter lit the frame before.
    int most = 0;
    for (int f = 0; f < 200; ++f) {
        const int before = sceneBarsLit(k);
        g.frames(1);
        ASSERT_TRUE(hud.meter->activeSelf());
        EXPECT_EQ(litSegments(hud), before) << f;
        most = std::max(most, litSegments(hud));
        EXPECT_FALSE(hud.matchBand->activeSelf());
    }
    EXPECT_EQ(most, KickHud::kLastBar - KickHud::kFirstBar + 1) << "the meter never filled";

    // The power tap ticks; the meter stays up a moment with the power fixed, then goes.
    ASSERT_TRUE(g.runUntil([&] { return sceneBarsLit(k) == 7; }, 4));
    ASSERT_EQ(sounds.count("power_tap"), 0);
    g.tap();
    EXPECT_EQ(sounds.count("power_tap"), 1);
    g.frames(6);
    EXPECT_EQ(k.actionID, 2);
    EXPECT_TRUE(hud.meter->activeSelf());
    EXPECT_EQ(litSegments(hud), sceneBarsLit(k));
    EXPECT_EQ(litSegments(hud), k.magnitude - 1);
    EXPECT_FALSE(hud.matchBand->activeSelf()) << "the chair's power shown as the boss's";
    EXPECT_EQ(hud.caption->text, "POWER");
    g.frames(int(KickHud::kMeterLinger * 60) + 2);
    EXPECT_FALSE(hud.meter->activeSelf());
    EXPECT_FALSE(hud.arrow->activeSelf());
}

// The boss's meter marks the bars whose jump seats the boss: the chair's power and one either
// side; the target's marker has given way to the coin over the landed chair.
TEST(KickHud, TheBossMeterMarksTheMatchingBars) {
    KickFixture g;
    KickModeManager& k = g.kick();
    KickHud& hud = hudOf(g);
    ASSERT_EQ(g.play("tap Canvas/MainMenu/8/5\nwait 1\nhold 0\n"
                     "until KickModeManager.actionID == 0 timeout 2\nframes " +
                     std::to_string(kKickBandAim) +
                     "\nhold 0\nuntil KickModeManager.allowTouch == true timeout 2\nframes " +
                     std::to_string(kKickBandMeter) +
                     "\nhold 0\nuntil main.currentScore == 1 timeout 6\n"
                     "until KickModeManager.allowTouch == true timeout 4\nframes 3\n"),
              0);
    ASSERT_TRUE(k.waitForce);
    ASSERT_TRUE(hud.meter->activeSelf());
    ASSERT_TRUE(hud.matchBand->activeSelf());
    const auto* band = hud.matchBand->getComponent<engine::Widget>();
    const float bars = float(hud.segments.size());
    EXPECT_NEAR(band->anchorMin.x * bars, float(k.chairMagnitude - 1 - KickHud::kFirstBar), 1e-3f);
    EXPECT_NEAR(band->anchorMax.x * bars, float(k.chairMagnitude + 2 - KickHud::kFirstBar), 1e-3f);
    EXPECT_FALSE(g.object("KickGroup/TargetMarker").getComponent<KickTarget>()->shown());
}

}  // namespace
}  // namespace tumbleseat::test
