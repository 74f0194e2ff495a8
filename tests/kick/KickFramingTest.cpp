// What the player sees of a kick: the boss, the chair and the platform to reach stay in the
// picture at every stage on every screen shape, and the framing itself fits what it is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KickFixture.h"
#include "kick/KickFraming.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Display.h"
#include "platform/graphics/MeshRenderer.h"

namespace tumbleseat::test {
namespace {

using engine::Vec2;
using engine::Vec3;

// Where a point in camera axes falls in the lens, widened and with the view moved by `offset`.
Vec2 projected(const Vec3& p, const FramingLens& lens, const FrameFit& fit) {
    const Vec3 q = p - fit.offset;
    return {q.x / (q.z * lens.tanHalfX * fit.widen), q.y / (q.z * lens.tanHalfY * fit.widen)};
}

FramingLens portraitLens() {
    FramingLens lens;
    lens.tanHalfY = 0.577f;
    lens.tanHalfX = 0.577f * 9.0f / 16.0f;
    lens.left = -0.8f;
    lens.right = 0.9f;
    lens.bottom = -0.5f;
    lens.top = 0.6f;
    return lens;
}

TEST(FitFrame, TheLeastWideningThatHoldsEveryPointInsideTheRectangle) {
    const FramingLens lens = portraitLens();
    const FramingLimits limits;
    const struct {
        const char* what;
        std::vector<Vec3> points;
        bool widens, pullsBack, fits;
    } cases[] = {
        {"already inside", {{0, 0, 10}, {1, 1, 12}, {-1, -1, 11}}, false, false, true},
        {"wider than the view", {{-6, 0, 16}, {6, 0, 16}, {0, 2, 14}}, true, false, true},
        {"to one side only", {{4, 0, 16}, {7, 0, 17}}, false, false, true},
        {"too wide for the widest view", {{-8, 0, 12}, {8, 0, 12}}, true, true, true},
        {"beyond every limit", {{-90, 0, 5}, {90, 0, 5}}, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FrameFit fit = fitFrame(c.points, lens, {0, 0}, limits);
        EXPECT_EQ(fit.widen > 1.0f, c.widens);
        EXPECT_EQ(fit.offset.z < 0.0f, c.pullsBack);
        EXPECT_EQ(fit.fits, c.fits);
        EXPECT_LE(fit.widen, limits.maxWiden + 1e-4f);
        EXPECT_GE(fit.offset.z, -limits.maxPullBack - 1e-3f);
        if (!c.fits) continue;
        float right = -1e9f;
        for (const Vec3& p : c.points) {
            const Vec2 s = projected(p, lens, fit);
            EXPECT_GE(s.x, lens.left - 1e-3f);
            EXPECT_LE(s.x, lens.right + 1e-3f);
            EXPECT_GE(s.y, lens.bottom - 1e-3f);
            EXPECT_LE(s.y, lens.top + 1e-3f);
            right = std::max(right, s.x);
        }
        // Least: a point touches an edge whenever the view had to change.
        if (c.widens) {
            EXPECT_NEAR(right, lens.right, 0.01f);
        }
    }
}

// A shift toward the preferred point as far as every point still fits, and no further.
TEST(FitFrame, LeansTowardThePreferredPointWithinWhatHolds) {
    const FramingLens lens = portraitLens();
    const std::vector<Vec3> points{{-2, 0, 16}, {2, 0, 16}};
    const FrameFit free = fitFrame(points, lens, {0.5f, 0.2f}, {});
    EXPECT_NEAR(free.offset.x, 0.5f, 1e-4f);
    EXPECT_NEAR(free.offset.y, 0.2f, 1e-4f);
    const FrameFit held = fitFrame(points, lens, {30, 0}, {});
    EXPECT_LT(held.offset.x, 30.0f);
    EXPECT_NEAR(projected(points[0], lens, held).x, lens.left, 1e-3f);
}

// The four screen shapes a phone, a desktop window and a wide monitor give.
const engine::Display kShapes[] = {{540, 960}, {1080, 1920}, {1280, 720}, {2560, 1080}};

std::string shapeName(const engine::Display& d) {
    return std::to_string(d.width) + "x" + std::to_string(d.height);
}

// Every corner of the boss's, the chair's and the next platform's models on the screen, once
// the view has settled on that screen shape.
void expectFramed(KickFixture& g, const char* moment) {
    KickModeManager& k = g.kick();
    const auto& cam = *engine::findMainCamera(g.world())->getComponent<engine::Camera>();
    for (const engine::Display& shape : kShapes) {
        SCOPED_TRACE(std::string(moment) + " at " + shapeName(shape));
        g.runtime().display() = shape;
        g.frames(150);
        const struct {
            const char* what;
            engine::GameObject* object;
        } framed[] = {{"boss", k.bossParent()}, {"chair", k.kickChair}, {"target", k.nextPlatform}};
        for (const auto& f : framed) {
            ASSERT_NE(f.object, nullptr) << f.what;
            ASSERT_TRUE(f.object->activeInHierarchy()) << f.what;
            std::vector<Vec3> corners;
            addModelCorners(*f.object, corners);
            ASSERT_FALSE(corners.empty()) << f.what;
            for (const Vec3& c : corners) {
                const Vec3 s = cam.worldToScreenPoint(c, shape);
                ASSERT_GT(s.z, 0) << f.what << " behind the eye";
                ASSERT_GE(s.x, 0) << f.what << " cut at the left";
                ASSERT_LE(s.x, float(shape.width)) << f.what << " cut at the right";
                ASSERT_GE(s.y, 0) << f.what << " cut at the top";
                ASSERT_LE(s.y, float(shape.height)) << f.what << " cut at the bottom";
            }
        }
    }
}

// A kick and a jump from the middle of the first stage's landing band, entered as a player
// does; each moment in a game of its own, so that the waits for the view to settle on each
// shape do not move the arrow's swing or the meter on.
std::string untilAiming() {
    return "tap Canvas/MainMenu/8/5\nwait 1\nhold 0\n"
           "until KickModeManager.actionID == 0 timeout 2\n";
}

std::string untilBossChooses() {
    return untilAiming() + "frames " + std::to_string(kKickBandAim) +
           "\nhold 0\nuntil KickModeManager.allowTouch == true timeout 2\nframes " +
           std::to_string(kKickBandMeter) +
           "\nhold 0\nuntil main.currentScore == 1 timeout 6\n"
           "until KickModeManager.allowTouch == true timeout 4\n";
}

std::string untilSecondStage() {
    return untilBossChooses() + "frames " + std::to_string(kKickBandMeter) +
           "\nhold 0\nuntil main.coinsQuantity == 2 timeout 6\n"
           "until KickModeManager.allowTouch == true timeout 8\n";
}

struct FramedMoment {
    const char* name;
    std::string (*reach)();
    bool secondStage;
};

class KickFraming : public ::testing::TestWithParam<FramedMoment> {};

TEST_P(KickFraming, BossChairAndTargetInThePictureOnEveryShape) {
    const FramedMoment& m = GetParam();
    KickFixture g;
    ASSERT_EQ(g.play(m.reach()), 0);
    if (m.secondStage) {
        ASSERT_EQ(g.kick().nextPlatform, g.kick().kickGroup->child(4));
    }
    expectFramed(g, m.name);
}

INSTANTIATE_TEST_SUITE_P(EveryStage, KickFraming,
                         ::testing::Values(FramedMoment{"StageOneAiming", untilAiming, false},
                                           FramedMoment{"StageOneBossChoosing", untilBossChooses,
                                                        false},
                                           FramedMoment{"StageTwoAiming", untilSecondStage, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Far along the course the sea is the same shaded water as at the start (a flat band of plain
// colour showed from stage 2), and the islands, high over it, throw no shadow onto it metres
// away from anything.
TEST(KickLook, TheSeaIsWaterAndTheIslandsCastNoShadowOnIt) {
    KickFixture g;
    int seas = 0, islandParts = 0;
    g.object("KickGroup").visit([&](engine::GameObject& o) {
        const auto* r = o.getComponent<engine::MeshRenderer>();
        if (!r) return;
        const engine::MeshKind mesh = r->parts().front().mesh;
        if (mesh == engine::MeshKind::Plane || mesh == engine::MeshKind::Grid) {
            ++seas;
            EXPECT_EQ(r->sharedMaterial()->surface, engine::Surface::Water) << o.path();
        }
        for (const char* part : {"Stone", "Grass", "Root", "Deck", "Beam"})
            if (o.name() == part) {
                ++islandParts;
                EXPECT_FALSE(r->castsShadow) << o.path();
            }
    });
    EXPECT_GE(seas, 1);
    EXPECT_GE(islandParts, 10);
}

}  // namespace
}  // namespace tumbleseat::test
