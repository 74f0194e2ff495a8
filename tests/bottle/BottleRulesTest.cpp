// The bottle mode's judgements, driven through the handlers the engine calls: the landing on
// the button, the water, the gate, the target and the end of the dab, the release's push by
// distance and the restart's chair colour.
#include <cmath>
#include <set>

#include "BottleFixture.h"
#include "effects/BottleParticlesManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Text.h"

namespace tumbleseat::test {
namespace {

using engine::Vec3;
using test::BottleFixture;

const Vec3 kBottleStart{-1, 1.92f, -1.5f};

struct AngleCase {
    const char* name;
    float x;
    bool upright;
};

class LandingAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(LandingAngle, IsUprightStrictlyBetweenTheBounds) {
    EXPECT_EQ(BottleButtonControl::isUpright(GetParam().x), GetParam().upright) << GetParam().x;
}

INSTANTIATE_TEST_SUITE_P(Bounds, LandingAngle,
                         ::testing::Values(AngleCase{"lower_bound", 269.9f, false},
                                           AngleCase{"just_above_lower", 269.91f, true},
                                           AngleCase{"upright", 270.0f, true},
                                           AngleCase{"leaning", 280.0f, true},
                                           AngleCase{"just_below_upper", 289.99f, true},
                                           AngleCase{"upper_bound", 290.0f, false},
                                           AngleCase{"lying", 0.0f, false},
                                           AngleCase{"far_lean", 300.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using BottleLanding = BottleFixture;

TEST_F(BottleLanding, UprightOnTheButtonFiresTheCatapult) {
    const engine::Quat catapultBefore = gate->catapult->localRotation();
    bottleOnButton(280);
    EXPECT_TRUE(button->triggered);
    EXPECT_FALSE(chair->isKinematic());
    EXPECT_EQ(m.attemptsLeft, 2);
    // Tipped 20 degrees about its own x.
    const engine::Quat turn = glm::inverse(catapultBefore) * gate->catapult->localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 20.0f, 0.01f);
    EXPECT_NEAR(std::abs(glm::axis(turn).x), 1.0f, 1e-4f);
    EXPECT_EQ(in.audioSource->lastOneShot(), button->bottleButtonSound->name());
    g.frames(3);
    EXPECT_GT(chair->velocity().y, 1.0f);  // the chair flies

    // Once the catapult fired, nothing more on the button counts.
    bottleOnButton(200);
    EXPECT_EQ(m.attemptsLeft, 2);
    EXPECT_TRUE(button->triggered);
}

struct BadLanding {
    const char* name;
    float x;
    bool otherCollider;  // the seat of the chair, not the bottle
    int attemptsBefore, attemptsAfter;
};

class BottleBadLanding : public BottleFixture, public ::testing::WithParamInterface<BadLanding> {};

TEST_P(BottleBadLanding, CostsAnAttemptResetsAndNeverEndsTheRun) {
    const BadLanding& c = GetParam();
    throwBottle();
    ASSERT_FALSE(in.touchAllowed);
    m.attemptsLeft = c.attemptsBefore;
    if (c.otherCollider) {
        bottle->setLocalEulerAngles({280, 0, 0});
        button->onTriggerEnter(seatCollider());
    } else {
        bottleOnButton(c.x);
    }
    EXPECT_FALSE(button->triggered);
    EXPECT_TRUE(chair->isKinematic());
    EXPECT_EQ(m.attemptsLeft, c.attemptsAfter);
    EXPECT_EQ(m.state, kInRun);
    EXPECT_FALSE(m.gameOverScreen->activeInHierarchy());
    // The next attempt is set up: the bottle back on the pivot, touch allowed.
    EXPECT_TRUE(in.touchAllowed);
    EXPECT_NEAR(glm::distance(bottle->localPosition(), kBottleStart), 0.0f, 1e-4f);
    EXPECT_EQ(in.bottlePivot->getComponent<engine::FixedJoint>()->connectedBody(), &bottleBody());
}

INSTANTIATE_TEST_SUITE_P(Cases, BottleBadLanding,
                         ::testing::Values(BadLanding{"leaning_back_30", 240.0f, false, 2, 1},
                                           BadLanding{"leaning_forward_25", 295.0f, false, 2, 1},
                                           BadLanding{"lying", 0.0f, false, 1, 0},
                                           BadLanding{"not_the_bottle", 280.0f, true, 2, 1},
                                           BadLanding{"no_attempt_left", 300.0f, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WaterCase {
    const char* name;
    int attemptsBefore;
    bool catapultFired;
    int attemptsAfter;
    bool gameOver;
    bool reset;
};

class BottleInWater : public BottleFixture, public ::testing::WithParamInterface<WaterCase> {};

TEST_P(BottleInWater, TakesAnAttemptOrEndsTheRun) {
    const WaterCase& c = GetParam();
    throwBottle();
    m.attemptsLeft = c.attemptsBefore;
    if (c.catapultFired) bottleOnButton(280);
    bottleInWater();
    EXPECT_EQ(m.attemptsLeft, c.attemptsAfter);
    EXPECT_EQ(m.state, c.gameOver ? kGameOver : kInRun);
    EXPECT_EQ(m.gameOverScreen->activeInHierarchy(), c.gameOver);
    EXPECT_EQ(in.touchAllowed, c.reset);
    // The filter outlives the fall only where no reset followed it.
    EXPECT_EQ(water->collided, c.gameOver);
}

INSTANTIATE_TEST_SUITE_P(Cases, BottleInWater,
                         ::testing::Values(WaterCase{"one_left", 1, false, 0, false, true},
                                           WaterCase{"two_left", 2, false, 1, false, true},
                                           WaterCase{"none_left", 0, false, 0, true, false},
                                           WaterCase{"after_the_catapult", 0, true, 0, false,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

using BottleWater = BottleFixture;

// A fall that ends the run leaves the bottle in the water: its splashes within half a second
// are the same fall.
TEST_F(BottleWater, ASecondSplashWithinHalfASecondIsTheSameFall) {
    throwBottle();
    m.attemptsLeft = 0;
    bottleInWater();
    ASSERT_EQ(m.state, kGameOver);
    g.frames(27);  // 0.45 s
    EXPECT_TRUE(water->collided);
    g.frames(4);  // past 0.5 s
    EXPECT_FALSE(water->collided);
}

// A player who throws again at once: each new throw's fall counts, however soon it follows
// the last, and the third ends the run.
TEST_F(BottleWater, EachQuickRethrowIntoTheWaterCountsOnce) {
    throwBottle();
    bottleInWater();
    ASSERT_EQ(m.attemptsLeft, 1);
    ASSERT_TRUE(in.touchAllowed);
    g.frames(6);  // 0.1 s
    throwBottle();
    bottleInWater();
    EXPECT_EQ(m.attemptsLeft, 0);
    EXPECT_TRUE(in.touchAllowed) << "reset for the next throw";
    g.frames(6);
    throwBottle();
    bottleInWater();
    EXPECT_EQ(m.state, kGameOver);
}

struct GateCase {
    const char* name;
    int attemptsBefore;
    int attemptsAfter;
    bool gameOver;
};

class GateHit : public BottleFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateHit, FlashesFourTimesThenTakesAnAttempt) {
    const GateCase& c = GetParam();
    throwBottle();
    bottleOnButton(280);
    m.attemptsLeft = c.attemptsBefore;
    auto* look = gate->object().getComponent<engine::MeshRenderer>();
    const engine::Color red(1, 0, 0, 1), white(1, 1, 1, 1);

    gateHit();
    EXPECT_TRUE(gate->collided);
    EXPECT_FALSE(gate->targetCollider->enabled());
    EXPECT_EQ(look->material().color, red);
    gateHit();  // the same contact, handled already
    // Red, white, red, white, each 0.15 s; the attempt goes at 0.6 s. A wait ends in the
    // first frame that reaches it, so each step may come up to a frame late: look between.
    const std::pair<int, engine::Color> expected[] = {{12, white}, {21, red}, {32, white}};
    int frame = 0;
    for (const auto& [at, colour] : expected) {
        g.frames(at - frame);
        frame = at;
        EXPECT_EQ(look->material().color, colour) << "frame " << at;
        EXPECT_EQ(m.attemptsLeft, c.attemptsBefore);
    }
    g.frames(40 - frame);
    EXPECT_EQ(m.attemptsLeft, c.attemptsAfter);
    EXPECT_EQ(m.state, c.gameOver ? kGameOver : kInRun);
    EXPECT_EQ(m.gameOverScreen->activeInHierarchy(), c.gameOver);
    EXPECT_EQ(catapultBlock()->enabled(), c.gameOver);
    // A reset reopens the target and the gate; the game over leaves them as they were.
    EXPECT_EQ(gate->collided, c.gameOver);
    EXPECT_EQ(gate->targetCollider->enabled(), !c.gameOver);
    EXPECT_EQ(in.touchAllowed, !c.gameOver);
    // Other objects with the gate's material do not flash with it.
    EXPECT_EQ(look->sharedMaterial()->color, white);
}

INSTANTIATE_TEST_SUITE_P(Cases, GateHit,
                         ::testing::Values(GateCase{"one_left", 1, 0, false},
                                           GateCase{"none_left", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

using BottleTarget = BottleFixture;

TEST_F(BottleTarget, TheSeatInFlightScoresDabsAndMovesThePlatform) {
    throwBottle();
    bottleOnButton(280);
    m.attemptsLeft = 1;
    auto* dab = chair->object().getComponent<engine::Animator>();
    auto* onDabEnd = chair->object().getComponent<OnDabEnd>();
    ASSERT_FALSE(dab->enabled());
    ASSERT_FALSE(onDabEnd->enabled());

    // Only the seat counts, and only while the chair flies.
    target->onTriggerEnter(bottleCollider());
    EXPECT_EQ(m.currentScore, 0);
    target->onTriggerEnter(seatCollider());
    EXPECT_EQ(m.currentScore, 1);
    EXPECT_EQ(m.attemptsLeft, 2);
    EXPECT_TRUE(chair->isKinematic());
    EXPECT_TRUE(dab->enabled());
    EXPECT_EQ(dab->currentStateName(), "dabbing_chair");
    EXPECT_EQ(target->conveyorAnimator->currentStateName(), "conveyor");
    EXPECT_NEAR(glm::angle(gate->catapult->rotation()), 0.0f, 1e-4f);  // tipped back
    target->onTriggerEnter(seatCollider());
    EXPECT_EQ(m.currentScore, 1);

    // The dab ends: the next attempt, at one of the four places with its angular drag.
    g.frames(95);
    EXPECT_FALSE(in.touchAllowed);
    g.frames(10);
    EXPECT_TRUE(in.touchAllowed);
    EXPECT_FALSE(dab->enabled());
    EXPECT_FALSE(onDabEnd->enabled());
    EXPECT_TRUE(chair->isKinematic());
    const PlatformDistance* d = platformAtZ(platform->localPosition().z);
    ASSERT_NE(d, nullptr) << platform->localPosition().z;
    EXPECT_EQ(platform->localPosition(), platformPosition(*d));
    EXPECT_FLOAT_EQ(bottleBody().angularDrag(), d->bottleAngularDrag);
}

TEST_F(BottleTarget, TheEndOfTheDabDrawsEveryDistanceInTime) {
    auto* dab = chair->object().getComponent<engine::Animator>();
    auto* onDabEnd = chair->object().getComponent<OnDabEnd>();
    std::set<float> seen;
    for (int i = 0; i < 40; ++i) {
        dab->setEnabled(true);
        onDabEnd->setEnabled(true);
        g.frames(1);
        const PlatformDistance* d = platformAtZ(platform->localPosition().z);
        ASSERT_NE(d, nullptr);
        EXPECT_FLOAT_EQ(bottleBody().angularDrag(), d->bottleAngularDrag);
        seen.insert(d->z);
    }
    EXPECT_EQ(seen.size(), 4u);
}

struct ImpulseCase {
    const char* name;
    float z;
    Vec3 impulse;
};

class ReleasePush : public BottleFixture, public ::testing::WithParamInterface<ImpulseCase> {};

// The same hold at every place: the bottle leaves with the swing's velocity plus the push.
TEST_P(ReleasePush, MatchesThePlatformsPlace) {
    const ImpulseCase& c = GetParam();
    auto velocityAfterRelease = [&](float z) {
        GateSensor& gs = *gate;
        gs.resetMode(false);
        platform->setLocalPosition({-1, -0.1f, z});
        g.frames(1);
        press();
        g.frames(12);
        release();
        g.frames(1);
        const Vec3 v = bottleBody().velocity();
        gs.resetMode(false);
        // 18 frames a throw: the next press falls at the same point between physics steps.
        g.frames(3);
        return v;
    };
    const Vec3 swing = velocityAfterRelease(-3.7f);
    const Vec3 pushed = velocityAfterRelease(c.z);
    const Vec3 expected = c.impulse / bottleBody().mass();
    EXPECT_NEAR(glm::distance(pushed - swing, expected), 0.0f, 0.02f)
        << "dv " << (pushed - swing).y << ", " << (pushed - swing).z;
}

INSTANTIATE_TEST_SUITE_P(Places, ReleasePush,
                         ::testing::Values(ImpulseCase{"near", -3.7f, {0, 0, 0}},
                                           ImpulseCase{"second", -4.7f, {0, 1, -1}},
                                           ImpulseCase{"third", -5.7f, {0, 1.5f, -1.5f}},
                                           ImpulseCase{"far", -6.7f, {0, 2, -2}},
                                           ImpulseCase{"between_places", -4.2f, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ColourCase {
    const char* name;
    int watchColors;
    bool gameOver;
    bool recoloured;
};

class RestartColour : public BottleFixture, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(RestartColour, IsRandomAtFullSaturationOnceEveryColourVideoWasWatched) {
    const ColourCase& c = GetParam();
    m.watchColors = c.watchColors;
    auto* figure =
        chair->object().find(paths::kDabbingFigure)->getComponent<engine::MeshRenderer>();
    const engine::Color before = figure->sharedMaterial()->color;
    gate->resetMode(c.gameOver);
    const engine::Color after = figure->sharedMaterial()->color;
    if (!c.recoloured) {
        EXPECT_EQ(after, before);
        return;
    }
    EXPECT_NE(after, before);
    const float hi = std::max({after.r, after.g, after.b});
    const float lo = std::min({after.r, after.g, after.b});
    EXPECT_NEAR(lo, 0.0f, 1e-5f) << "saturation 1";
    EXPECT_GE(hi, 0.5f - 1e-5f);
    EXPECT_LE(hi, 1.0f + 1e-5f);
    EXPECT_FLOAT_EQ(after.a, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestartColour,
                         ::testing::Values(ColourCase{"all_five_watched", 5, true, true},
                                           ColourCase{"four_watched", 4, true, false},
                                           ColourCase{"not_a_restart", 5, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OfferCase {
    const char* name;
    int score;
    bool offered;
};

class BottleGameOverOffer : public BottleFixture,
                            public ::testing::WithParamInterface<OfferCase> {};

// The bottle run's end offers extra attempts from a score of 2, with a video ready.
TEST_P(BottleGameOverOffer, NeedsAScoreAboveOne) {
    const OfferCase& c = GetParam();
    g.runtime().ads().setVideoReady(true);
    m.bestScoreBottle = 1;
    m.currentScore = c.score;
    throwBottle();
    m.attemptsLeft = 0;
    bottleInWater();
    ASSERT_EQ(m.state, kGameOver);
    EXPECT_EQ(m.gameOverScreen->find(paths::kExtraAttemptsButton)->activeSelf(), c.offered);
    EXPECT_EQ(m.bestScoreBottle, std::max(1, c.score));
    EXPECT_EQ(in.bestScoreText->text,
              c.score > 1 ? "New Best Score!\nPrevious Best: 1" : "Best: 1");
}

INSTANTIATE_TEST_SUITE_P(Scores, BottleGameOverOffer,
                         ::testing::Values(OfferCase{"one", 1, false}, OfferCase{"two", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

using BottleRestart = BottleFixture;

TEST_F(BottleRestart, FromTheGameOverScreenSetsTheAttemptUpAgain) {
    throwBottle();
    m.attemptsLeft = 0;
    bottleInWater();
    ASSERT_EQ(m.state, kGameOver);
    EXPECT_EQ(in.bestScoreText->text, "Best: 0");
    ASSERT_EQ(g.play(std::string("tap Canvas/GameOverScreen/") + paths::kRetryButton), 0);
    EXPECT_EQ(m.state, kIdle);
    EXPECT_EQ(m.attemptsLeft, 2);
    EXPECT_TRUE(in.touchAllowed);
    EXPECT_TRUE(chair->isKinematic());
    // Held by the pivot again, it sags no more than the joint gives.
    EXPECT_NEAR(glm::distance(bottle->localPosition(), kBottleStart), 0.0f, 0.01f);
    EXPECT_EQ(in.bottlePivot->getComponent<engine::FixedJoint>()->connectedBody(), &bottleBody());
}

}  // namespace
}  // namespace tumbleseat::test

namespace tumbleseat {
namespace {

// The bottle's trail tilts with it only for a player who has shared the game.
class BottleTrail : public test::BottleFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(BottleTrail, APressSwitchesTheTiltOnOnlyOnceTheGameWasShared) {
    m.userSharedGame = GetParam();
    auto* tilt = bottle->getComponent<BottleParticlesManager>();
    ASSERT_NE(tilt, nullptr);
    EXPECT_FALSE(tilt->enabled());
    press();
    g.frames(1);
    EXPECT_EQ(tilt->enabled(), GetParam());
    EXPECT_EQ(bottle->getComponent<engine::ParticleSystem>()->isEmitting(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(SharedOrNot, BottleTrail, ::testing::Bool());

}  // namespace
}  // namespace tumbleseat::test
