// What the player sees of a throw: the swinging chair, the stack it is thrown onto and the
// next chair's arrival, on a phone screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "effects/NextChair.h"
#include "game/Main.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "play/InputControl.h"
#include "support/GameFixture.h"

namespace tumbleseat::test {
namespace {

using engine::Vec3;
using test::GameFixture;

struct ScreenBox {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

// The corners of every part of an object's model, on screen.
void addToBox(ScreenBox& box, const engine::GameObject& o, const engine::Camera& cam,
              const engine::Display& display) {
    const auto* r = o.getComponent<engine::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    const engine::Mat4 toWorld = o.localToWorld();
    for (const engine::MeshPart& part : r->parts())
        for (int c = 0; c < 8; ++c) {
            const engine::Vec4 local(c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f,
                                     c & 4 ? 0.5f : -0.5f, 1.0f);
            const Vec3 p = cam.worldToScreenPoint(Vec3(toWorld * part.local * local), display);
            box.minX = std::min(box.minX, p.x);
            box.maxX = std::max(box.maxX, p.x);
            box.minY = std::min(box.minY, p.y);
            box.maxY = std::max(box.maxY, p.y);
        }
}

const engine::Camera& mainCamera(GameFixture& g) {
    return *engine::findMainCamera(g.world())->getComponent<engine::Camera>();
}

// Two full turns of the pivot with the finger down: every corner of the chair stays on a
// 540 x 960 screen, clear of the banner strip at the bottom.
TEST(Framing, SwingingChairStaysOnScreen) {
    GameFixture g;
    const engine::Display display{540, 960};
    g.runtime().display() = display;
    ASSERT_EQ(g.play("press 0.5 0.6"), 0);
    ScreenBox box;
    for (int f = 0; f < 200; ++f) {
        g.frames(1);
        addToBox(box, *g.input().chair, mainCamera(g), display);
    }
    ASSERT_EQ(g.play("release"), 0);
    std::printf("swing on screen: x %.0f..%.0f, y %.0f..%.0f of 540x960\n", box.minX, box.maxX,
                box.minY, box.maxY);
    EXPECT_GE(box.minX, 0.0f);
    EXPECT_LE(box.maxX, 540.0f);
    EXPECT_GE(box.minY, 0.0f);
    EXPECT_LE(box.maxY, 960.0f * 0.9f);
}

TEST(NextChair, ArrivalDropsFromAboveAndGrowsToSize) {
    const struct {
        float t, lift, scale;
    } rows[] = {{0.0f, NextChair::kDrop, 0.0f},
                {NextChair::kArrival, 0.0f, 1.0f},
                {NextChair::kArrival * 2, 0.0f, 1.0f}};
    for (const auto& r : rows) {
        const NextChair::Pose p = NextChair::arrivalPose(r.t);
        EXPECT_NEAR(p.lift, r.lift, 1e-4f) << r.t;
        EXPECT_NEAR(p.scale, r.scale, 1e-4f) << r.t;
    }
    // Halfway it is lower than at the start and already most of its size.
    const NextChair::Pose half = NextChair::arrivalPose(NextChair::kArrival / 2);
    EXPECT_LT(half.lift, NextChair::kDrop);
    EXPECT_GT(half.scale, 0.5f);
}

// A short throw that misses: the pivot stays empty at first, the look-alike arrives in the
// lock's last moments at the chair's hanging place, and leaves when the real chair is back;
// the marker is grey while a press would be ignored. The thrown chair is never scaled.
TEST(NextChair, ArrivesWhileLockedAndGivesWayToTheChair) {
    GameFixture g;
    engine::GameObject& ghost = g.object("NextChairGhost");
    engine::GameObject& marker = g.object("Canvas/HoldMarker");
    EXPECT_FALSE(marker.activeInHierarchy());
    ASSERT_EQ(g.play("hold 0.1"), 0);
    ASSERT_FALSE(g.input().touchAllowed);
    EXPECT_TRUE(marker.activeInHierarchy());
    const float lock = g.input().timeOut;
    bool seenEmpty = false;
    float firstSeen = -1, waited = 0;
    while (!g.input().touchAllowed && waited < lock + 1) {
        g.frames(1);
        waited += 1.0f / 60.0f;
        if (!ghost.activeSelf() && firstSeen < 0) seenEmpty = true;
        if (ghost.activeSelf() && firstSeen < 0) firstSeen = waited;
        EXPECT_FLOAT_EQ(g.input().chair->localScale().x, 1.0f);
    }
    ASSERT_TRUE(g.input().touchAllowed);
    EXPECT_TRUE(seenEmpty);
    ASSERT_GT(firstSeen, 0);
    EXPECT_NEAR(firstSeen, lock - NextChair::kArrival, 0.1f);
    g.frames(1);
    EXPECT_FALSE(ghost.activeSelf());
    EXPECT_TRUE(marker.activeInHierarchy());
    EXPECT_EQ(g.game().attemptsLeft, 1);

    // The run's last throw brings no chair: the look-alike never shows before the card.
    ASSERT_TRUE(g.throwChair(0.1));
    ASSERT_EQ(g.game().attemptsLeft, 0);
    ASSERT_EQ(g.play("hold 0.1"), 0);
    bool shown = false;
    for (int i = 0; i < int((lock + 1) * 60) && g.game().state != kGameOver; ++i) {
        g.frames(1);
        shown = shown || ghost.activeSelf();
    }
    EXPECT_EQ(g.game().state, kGameOver);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(marker.activeInHierarchy());
}

// The stack's post does not stand in the bottle or kick sets, and comes back with the stack.
TEST(ModeDressing, PivotPostOnlyInTheThrowingModes) {
    GameFixture g;
    engine::GameObject& post = g.object("PivotPost");
    const auto* hub = g.object("Pivot").getComponent<engine::MeshRenderer>();
    const struct {
        int button;
        bool shown;
    } rows[] = {{4, false}, {1, true}, {5, false}, {2, true}, {3, true}, {1, true}};
    for (const auto& r : rows) {
        ASSERT_EQ(g.play("tap Canvas/MainMenu/8/" + std::to_string(r.button) + "\nwait 4"), 0);
        EXPECT_EQ(post.activeSelf(), r.shown) << r.button;
        EXPECT_EQ(hub->visible, r.shown) << r.button;
    }
}

}  // namespace
}  // namespace tumbleseat::test
