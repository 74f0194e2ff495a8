// The trails' particles are born tilted like their emitter: the two-valued Euler reading is
// turned into a pitch over a full turn, and a reading that cannot tell leaves the tilt alone.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/BottleParticlesManager.h"
#include "effects/ChairTrail.h"
#include "effects/TrailDemoManager.h"
#include "effects/TrailTilt.h"
#include "platform/core/World.h"
#include "platform/graphics/ParticleSystem.h"

namespace tumbleseat::test {
namespace {

TEST(TrailPitch, UnwrapsTheEulerReadingByWhereTheForwardPoints) {
    const struct {
        float forwardZ, x;
        std::optional<float> pitch;
    } cases[] = {
        {0.0f, 30, 30},     // z of exactly 0 counts as forward
        {0.5f, 300, 300},   // forward: the reading as it is
        {-0.5f, 30, 150},   // past the vertical, below 90
        {-0.5f, 300, 240},  // past the vertical, above 270
        {-0.5f, 0, 180},    // upside down
        {-0.5f, 90, std::nullopt},
        {-0.5f, 270, std::nullopt},
        {-0.5f, 180, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trailPitchDegrees(c.forwardZ, c.x), c.pitch)
            << "forward z " << c.forwardZ << ", x " << c.x;
}

// An emitter in a world of its own, frames run as the engine runs them.
class TrailFixture : public ::testing::Test {
protected:
    template <class Tilt>
    engine::ParticleSystem& emitter(const engine::Vec3& euler, bool enabled = true) {
        engine::GameObject& o = world.createObject("Emitter");
        auto& particles = o.addComponent<engine::ParticleSystem>();
        particles.startRotation = {0.25f, 0.5f, 0.75f};
        o.addComponent<Tilt>().setEnabled(enabled);
        o.setLocalEulerAngles(euler);
        return particles;
    }
    void frame() { world.runFrame(1.0 / 60.0); }
    engine::World world;
};

TEST_F(TrailFixture, EachKindOfEmitterSetsOnlyTheXStartRotationInRadians) {
    auto& chair = emitter<ChairTrail>({30, 180, 0});
    auto& demo = emitter<TrailDemoManager>({30, 0, 0});
    auto& bottle = emitter<BottleParticlesManager>({300, 180, 0});
    frame();
    EXPECT_NEAR(chair.startRotation.x, 150 * 0.017453292f, 1e-3f);
    EXPECT_NEAR(demo.startRotation.x, 0.5236f, 1e-3f);
    EXPECT_NEAR(bottle.startRotation.x, 240 * 0.017453292f, 1e-3f);
    for (auto* p : {&chair, &demo, &bottle}) {
        EXPECT_FLOAT_EQ(p->startRotation.y, 0.5f);
        EXPECT_FLOAT_EQ(p->startRotation.z, 0.75f);
    }
}

TEST_F(TrailFixture, ADisabledBottleManagerLeavesTheParticlesAlone) {
    engine::ParticleSystem& bottle = emitter<BottleParticlesManager>({30, 180, 0}, false);
    frame();
    EXPECT_FLOAT_EQ(bottle.startRotation.x, 0.25f);
    // The bottle's own default is off: it waits for a throw to enable it.
    EXPECT_FALSE(BottleParticlesManager().enabled());
    bottle.object().getComponent<BottleParticlesManager>()->setEnabled(true);
    frame();
    EXPECT_NEAR(bottle.startRotation.x, 150 * 0.017453292f, 1e-3f);
}

}  // namespace
}  // namespace tumbleseat::test
