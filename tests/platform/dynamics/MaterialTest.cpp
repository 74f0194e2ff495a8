// Physics materials: bounciness averaged between the two colliders, edits to a shared material
// reaching every collider that uses it, and no bounce at low impact speeds.
#include <memory>

#include "DynamicsFixture.h"

namespace engine::test {
namespace {

// Drops balls on a floor and compares rebound speed with impact speed to pin down how the
// bounciness of two touching colliders combines. Each test loads a scene with the floor first,
// then adds balls to that running world and lets the shared stepping loop sample their vertical
// velocity after every step. Checks use speed ratios where a bounce is expected, so the mean of
// the two bounciness values can be read off directly. Later tests change or replace a material
// between steps and expect the next landing to show it.
engine::PhysicsMaterialRef material(float bounciness) {
    auto m = std::make_shared<PhysicsMaterial>();
    m->setBounciness(bounciness);
    return m;
}

/// Impact and rebound speeds of a ball dropped on a floor, from its velocity after each step.
struct Bounce {
    float impact = 0;   // fastest fall, m/s
    float rebound = 0;  // fastest rise afterwards, m/s
    // Meaningful only once the ball has fallen: with impact still 0 this divides by zero. A ball
    // that lands dead keeps rebound at 0 and gives 0.
    float ratio() const { return rebound / impact; }
};

class BounceTest : public DynamicsTest {
protected:
    RigidBody* addBall(float x, float dropHeight, engine::PhysicsMaterialRef m,
                       const std::string& name = "Ball") {
        // The 0.25 offset puts the ball's lowest point at dropHeight, so the fall distance is
        // dropHeight and not the height of the centre.
        RigidBody& rb = ballBody(world, {x, 0.25f + dropHeight, 0}, 0.25f, name);
        // A null material leaves the collider with its default one.
        if (m) rb.object().getComponent<Collider>()->setMaterial(std::move(m));
        return &rb;
    }
    void makeFloor(engine::PhysicsMaterialRef m) {
        load([&](World& w) { ground(w).getComponent<Collider>()->setMaterial(m); });
    }
    /// Steps for `seconds`, calling `beforeStep(i)` first each time.
    std::vector<Bounce> watch(const std::vector<RigidBody*>& balls, float seconds,
                              const std::function<void(int)>& beforeStep = {}) {
        std::vector<Bounce> out(balls.size());
        std::vector<bool> landed(balls.size(), false);
        // Rounded, because the float quotient can fall just under a whole number and truncation
        // would lose a step.
        const int n = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < n; ++i) {
            if (beforeStep) beforeStep(i);
            steps(1);
            for (std::size_t b = 0; b < balls.size(); ++b) {
                const float vy = balls[b]->velocity().y;
                if (!landed[b] && vy < 0) out[b].impact = std::max(out[b].impact, -vy);
                // Landing is the first sample that is no longer falling after some fall was seen.
                // The flag stays set, so later falls from the bounce cannot raise the impact, and
                // it is set before the rebound line so that this same sample counts.
                if (out[b].impact > 0 && vy >= 0) landed[b] = true;
                if (landed[b]) out[b].rebound = std::max(out[b].rebound, vy);
            }
        }
        return out;
    }
};

struct AverageCase {
    const char* name;
    float ball, floor;
};

class AveragedBounciness : public BounceTest, public ::testing::WithParamInterface<AverageCase> {};

TEST_P(AveragedBounciness, ReboundSpeedIsTheMeanOfTheTwoTimesTheImpact) {
    const AverageCase& c = GetParam();
    makeFloor(material(c.floor));
    RigidBody* ball = addBall(0, 5.0f, material(c.ball));
    const Bounce b = watch({ball}, 1.5f)[0];
    ASSERT_GT(b.impact, 9.0f);
    EXPECT_NEAR(b.ratio(), 0.5f * (c.ball + c.floor), 0.05f);
}

// The swapped pair expects 0.5 both ways, so order must not matter. Mixed expects (0.6 + 0.2) / 2
// = 0.4, which tells a mean from a maximum (0.6) or a product (0.12).
INSTANTIATE_TEST_SUITE_P(Cases, AveragedBounciness,
                         ::testing::Values(AverageCase{"OneAndZero", 1.0f, 0.0f},
                                           AverageCase{"ZeroAndOne", 0.0f, 1.0f},
                                           AverageCase{"BothHigh", 0.8f, 0.8f},
                                           AverageCase{"Mixed", 0.6f, 0.2f},
                                           AverageCase{"Dead", 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BounceTest, EditingASharedMaterialReachesEveryColliderBeforeTheNextStep) {
    makeFloor(material(0.6f));
    const auto shared = material(0.0f);
    RigidBody* a = addBall(-2, 5.0f, shared, "A");
    RigidBody* b = addBall(2, 5.0f, shared, "B");
    RigidBody* own = addBall(0, 5.0f, material(0.0f), "Own");
    // Half way down the balls still use the dead material; it turns bouncy before they land.
    const auto bounces = watch({a, b, own}, 1.5f, [&](int i) {
        // Runs before the step with index 25. From then on A and B expect (1.0 + 0.6) / 2 = 0.8,
        // while Own stays at (0.0 + 0.6) / 2 = 0.3.
        if (i == 25) shared->setBounciness(1.0f);
    });
    EXPECT_NEAR(bounces[0].ratio(), 0.8f, 0.05f);
    EXPECT_NEAR(bounces[1].ratio(), 0.8f, 0.05f);
    EXPECT_NEAR(bounces[2].ratio(), 0.3f, 0.05f);  // its own material did not change
}

TEST_F(BounceTest, MaterialSetOnALiveColliderIsUsedFromTheNextStep) {
    makeFloor(material(1.0f));
    RigidBody* ball = addBall(0, 5.0f, nullptr);
    const Bounce before = watch({ball}, 1.5f)[0];
    EXPECT_NEAR(before.ratio(), 0.5f, 0.05f);  // the default material does not bounce

    ball->object().setPosition({0, 5.25f, 0});
    // Speed left from the first run would otherwise add to the second fall.
    ball->setVelocity(Vec3(0));
    ball->object().getComponent<Collider>()->setMaterial(material(1.0f));
    const Bounce after = watch({ball}, 1.5f)[0];
    EXPECT_NEAR(after.ratio(), 1.0f, 0.05f);
}

struct SlowCase {
    const char* name;
    float dropHeight;
    bool bounces;
};

class LowSpeedBounce : public BounceTest, public ::testing::WithParamInterface<SlowCase> {};

TEST_P(LowSpeedBounce, ImpactsBelowAboutTwoMetresPerSecondDoNotBounce) {
    makeFloor(material(1.0f));
    RigidBody* ball = addBall(0, GetParam().dropHeight, material(1.0f));
    const Bounce b = watch({ball}, 1.5f)[0];
    if (GetParam().bounces) {
        EXPECT_GT(b.ratio(), 0.9f) << "impact " << b.impact;
    } else {
        // Compares the speed itself, since a ratio over such a small impact would magnify solver
        // noise.
        EXPECT_LT(b.rebound, 0.1f) << "impact " << b.impact;
    }
}

// Impact speed is about sqrt(2 * 9.81 * height): 0.05 m gives 1.0 m/s, 0.17 m gives 1.8 and 0.46 m
// gives 3.0, placing cases on both sides of the threshold.
INSTANTIATE_TEST_SUITE_P(Cases, LowSpeedBounce,
                         ::testing::Values(SlowCase{"OneMetrePerSecond", 0.05f, false},
                                           SlowCase{"JustUnderTwo", 0.17f, false},
                                           SlowCase{"ThreeMetresPerSecond", 0.46f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
