// How bodies move: gravity, drag, spin cap, freezing, impulses, forces, kinematic switching.
#include <glm/gtx/norm.hpp>

#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

using BodyMotion = PhysicsTest;

// Gravity is the only force here, so after 50 steps of 0.02 s the position can be compared with an
// exact sum.
TEST_F(BodyMotion, FreeFlightFollowsTheFixedStepBallisticPath) {
    const glm::vec3 start(0, 20, 0), v0(3, 5, -1), g(0, -9.81f, 0);
    BodyId b = boxBody(start);
    physics->setLinearVelocity(b, v0);
    const int n = 50;
    simulate(n * kStep);
    // Semi-implicit Euler: the velocity gains g*dt before each position update.
    const float t = n * kStep;
    // Step k moves the body by k gains of g*dt, so the fall is g*dt² times 1 + 2 + ... + n. For n
    // = 50 that is 9.81 * 0.0004 * 1275 = 5.003 m.
    const glm::vec3 predicted = start + v0 * t + g * (kStep * kStep * n * (n + 1) / 2.0f);
    EXPECT_NEAR(glm::distance(physics->pose(b).position, predicted), 0.0f, 1e-3f);
    // ... which stays within half a step of the continuous parabola.
    const glm::vec3 parabola = start + v0 * t + 0.5f * g * t * t;
    // The parabola falls 4.905 m, so the two paths differ by 0.0981 m, which is exactly 0.5 * g *
    // dt * t. The extra millimetre is therefore needed for rounding.
    EXPECT_LT(glm::distance(physics->pose(b).position, parabola), 0.5f * 9.81f * kStep * t + 1e-3f);
    EXPECT_NEAR(physics->linearVelocity(b).y, v0.y + g.y * t, 1e-3f);
}

struct RestCase {
    const char* name;
    ShapeDef shape;
    // Negative when the shape sits wholly above the origin: a 1 m box centred at 0.7 has its
    // underside at 0.2, so the origin ends 0.2 below the ground.
    float restHeight;  // of the body's origin above the ground
};

class RestingPlace : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestingPlace, DroppedShapeSettlesOnTheGround) {
    ground();
    BodyId b = body({0, 3, 0});
    physics->addCollider(b, GetParam().shape);
    // Three seconds cover the fall from 3 m and the settling, so both the height and the near-zero
    // speed are read at rest.
    simulate(3.0f);
    EXPECT_NEAR(physics->pose(b).position.y, GetParam().restHeight, 0.03f);
    EXPECT_LT(glm::length(physics->linearVelocity(b)), 0.05f);
}

// Works on its own copy, so calls can be nested around the other shape helpers.
ShapeDef scaled(ShapeDef s, glm::vec3 scale) {
    s.scale = scale;
    return s;
}
ShapeDef standing(ShapeType type, float radius, float height) {
    ShapeDef s;
    s.type = type;
    s.radius = radius;
    s.height = height;
    return s;
}
// Turns the collider inside the body, not the body itself. A quarter turn about z lays the shape's
// y axis along x, so a capsule of radius 0.25 rests with its origin at 0.25.
ShapeDef lying(ShapeDef s) {
    s.localPose.rotation = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RestingPlace,
    ::testing::Values(RestCase{"box", box({1, 0.4f, 1}), 0.2f},
                      RestCase{"scaledBox", scaled(box({1, 1, 1}), {2, 0.5f, 2}), 0.25f},
                      RestCase{"offsetBox", box({1, 1, 1}, {0, 0.7f, 0}), -0.2f},
                      RestCase{"lyingCapsule", lying(standing(ShapeType::Capsule, 0.25f, 1.2f)),
                               0.25f},
                      RestCase{"cylinder", standing(ShapeType::Cylinder, 0.5f, 0.3f), 0.15f},
                      RestCase{"scaledCylinder",
                               scaled(standing(ShapeType::Cylinder, 0.5f, 0.3f), {1, 2, 1}), 0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

struct DragCase {
    float drag;
    // Equals 1 - drag * step, held at zero: 5 * 0.02 takes off a tenth, leaving 0.9.
    float expectedFactorPerStep;
};

class Drag : public PhysicsTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drag, LinearVelocityDecaysByTheCommonLaw) {
    BodyDef def = freeBody();
    def.useGravity = false;
    def.linearDrag = GetParam().drag;
    BodyId b = boxBody({0, 0, 0}, glm::vec3(1), def);
    physics->setLinearVelocity(b, {4, 0, 0});
    // Ten steps compound the factor: 4 * 0.9^10 is about 1.395. An exponential decay would leave 4
    // / e, about 1.472, so the tolerance tells the two laws apart.
    for (int i = 0; i < 10; ++i) physics->step(kStep);
    EXPECT_NEAR(physics->linearVelocity(b).x, 4.0f * std::pow(GetParam().expectedFactorPerStep, 10),
                1e-4f);
}

TEST_P(Drag, AngularVelocityDecaysByTheSameLaw) {
    BodyDef def = freeBody();
    def.useGravity = false;
    def.angularDrag = GetParam().drag;
    BodyId b = body({0, 0, 0}, def);
    // A sphere has the same inertia about every axis, so drag is the only thing that can change
    // the spin.
    physics->addCollider(b, sphere(0.5f));
    physics->setAngularVelocity(b, {0, 3, 0});
    for (int i = 0; i < 10; ++i) physics->step(kStep);
    EXPECT_NEAR(physics->angularVelocity(b).y,
                3.0f * std::pow(GetParam().expectedFactorPerStep, 10), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rates, Drag,
                         ::testing::Values(DragCase{0.0f, 1.0f}, DragCase{0.3f, 0.994f},
                                           DragCase{5.0f, 0.9f},
                                           // 1 - 60 * 0.02 < 0: stops dead, never reverses.
                                           DragCase{60.0f, 0.0f}));

// Uses a bare BodyDef, not freeBody(), because the default values are what is checked. The
// starting spin of 5 stays below the default cap of 7, so the cap cannot disturb the drag figure:
// 5 * (1 - 0.001) = 4.995.
TEST_F(BodyMotion, DefaultAngularDragIsFivePercentPerSecond) {
    BodyDef def;  // the defaults
    def.useGravity = false;
    BodyId b = body({0, 0, 0}, def);
    physics->addCollider(b, sphere(0.5f));
    physics->setAngularVelocity(b, {0, 5, 0});
    physics->step(kStep);
    EXPECT_NEAR(physics->angularVelocity(b).y, 5.0f * (1 - 0.05f * kStep), 1e-5f);
    EXPECT_FLOAT_EQ(physics->maxAngularVelocity(b), 7.0f);
}

struct ClampCase {
    float maxAngularVelocity;
    float spin;
    // The smaller of cap and spin. A cap of 0 means no spin at all, not an unlimited one.
    float expected;
};

class AngularClamp : public PhysicsTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(AngularClamp, SpinIsCappedEachStep) {
    BodyDef def = freeBody();
    def.useGravity = false;
    def.maxAngularVelocity = GetParam().maxAngularVelocity;
    BodyId b = body({0, 0, 0}, def);
    physics->addCollider(b, sphere(0.5f));
    // A slanted axis shows that the cap shortens the whole vector. Capping each component at 7
    // would turn a spin of 50 into (7, 7, -7), with a length of about 12.1 and another direction.
    const glm::vec3 axis = glm::normalize(glm::vec3(1, 2, -1));
    physics->setAngularVelocity(b, axis * GetParam().spin);
    physics->step(kStep);
    const glm::vec3 w = physics->angularVelocity(b);
    EXPECT_NEAR(glm::length(w), GetParam().expected, 1e-3f);
    // A zero vector cannot be normalized, so the direction is compared only when some spin is
    // left.
    if (GetParam().expected > 0) {
        EXPECT_NEAR(glm::dot(glm::normalize(w), axis), 1.0f, 1e-5f);  // direction kept
    }
}

INSTANTIATE_TEST_SUITE_P(Caps, AngularClamp,
                         ::testing::Values(ClampCase{7, 50, 7}, ClampCase{100, 50, 50},
                                           ClampCase{7, 3, 3}, ClampCase{0, 3, 0}));

TEST_F(BodyMotion, PivotFrozenInPositionSpinsInPlace) {
    BodyDef def = freeBody();
    def.freeze.position = glm::bvec3(true);
    const glm::vec3 at(1, 4, 2);
    BodyId pivot = boxBody(at, {0.2f, 0.2f, 2.0f}, def);
    physics->setAngularVelocity(pivot, {0, 0, 5});
    // The impulse would move a free body; with all three position axes frozen it must leave no
    // trace, and the spin must stay as it was.
    physics->addImpulse(pivot, {3, 3, 3});
    simulate(1.0f);
    EXPECT_EQ(physics->pose(pivot).position, at);  // not even gravity moves it
    EXPECT_NEAR(physics->angularVelocity(pivot).z, 5.0f, 1e-4f);
    // 5 rad/s for 1 s about z.
    const glm::vec3 arm = physics->pose(pivot).rotation * glm::vec3(1, 0, 0);
    EXPECT_NEAR(glm::distance(arm, glm::vec3(std::cos(5.0f), std::sin(5.0f), 0)), 0.0f, 1e-3f);
}

TEST_F(BodyMotion, FrozenAxesAreHeldIndependently) {
    BodyDef def = freeBody();
    def.freeze.position = glm::bvec3(false, true, false);  // no falling
    def.freeze.rotation = glm::bvec3(true, true, false);   // may only turn about z
    BodyId b = boxBody({0, 5, 0}, glm::vec3(1), def);
    // Starts with speed on the frozen y axis too, so the step has to remove existing motion and
    // not merely hold back gravity.
    physics->setLinearVelocity(b, {1, 1, 1});
    // Equal torque on all axes: only z may answer, since x and y rotation are frozen.
    physics->addTorque(b, {10, 10, 10});
    physics->step(kStep);
    const glm::vec3 v = physics->linearVelocity(b), w = physics->angularVelocity(b);
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(w.x, 0.0f);
    EXPECT_FLOAT_EQ(w.y, 0.0f);
    EXPECT_GT(w.z, 0.0f);
    EXPECT_FLOAT_EQ(physics->pose(b).position.y, 5.0f);

    // A default AxisFreeze holds no axis, so this releases position and rotation together on a
    // live body.
    physics->setFreeze(b, AxisFreeze{});
    physics->step(kStep);
    EXPECT_LT(physics->linearVelocity(b).y, 0.0f);  // released: gravity acts again
}

struct ImpulseCase {
    float mass;
    glm::vec3 impulse;
};

class Impulse : public PhysicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

// No step is run between the impulse and the check, so the velocity must change at once and
// gravity has no chance to act. With 2.5 kg, an impulse of (5, 0, -2) adds (2, 0, -0.8), giving
// (3, 0, -0.8).
TEST_P(Impulse, ChangesVelocityByImpulseOverMass) {
    BodyDef def = freeBody();
    def.mass = GetParam().mass;
    BodyId b = boxBody({0, 10, 0}, glm::vec3(1), def);
    physics->setLinearVelocity(b, {1, 0, 0});
    physics->addImpulse(b, GetParam().impulse);
    const glm::vec3 expected = glm::vec3(1, 0, 0) + GetParam().impulse / GetParam().mass;
    EXPECT_LT(glm::distance(physics->linearVelocity(b), expected), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Masses, Impulse,
                         ::testing::Values(ImpulseCase{1, {0, 5, 0}}, ImpulseCase{2.5f, {5, 0, -2}},
                                           ImpulseCase{0.2f, {-1, 1, 1}}));

TEST_F(BodyMotion, AngularImpulseUsesTheInertia) {
    BodyDef def = freeBody();
    def.mass = 2.0f;
    def.useGravity = false;
    BodyId b = body({0, 0, 0}, def);
    physics->addCollider(b, sphere(0.5f));
    physics->addAngularImpulse(b, {0, 0.4f, 0});
    const float inertia = 0.4f * 2.0f * 0.25f;  // 2/5 m r^2
    // The inertia is 0.2, so 0.4 / 0.2 gives 2 rad/s, again without a step.
    EXPECT_NEAR(physics->angularVelocity(b).y, 0.4f / inertia, 1e-4f);
}

TEST_F(BodyMotion, ForceActsForOneStepOnly) {
    BodyDef def = freeBody();
    def.useGravity = false;
    def.mass = 2.0f;
    BodyId b = boxBody({0, 0, 0}, glm::vec3(1), def);
    physics->addForce(b, {10, 0, 0});
    physics->step(kStep);
    EXPECT_NEAR(physics->linearVelocity(b).x, 10.0f / 2.0f * kStep, 1e-6f);
    // A second step without a new call: the speed must stay at 0.1 m/s. A force that was not
    // cleared would double it to 0.2.
    physics->step(kStep);
    EXPECT_NEAR(physics->linearVelocity(b).x, 10.0f / 2.0f * kStep, 1e-6f);
}

TEST_F(BodyMotion, TorqueActsForOneStepOnly) {
    BodyDef def = freeBody();
    def.useGravity = false;
    BodyId b = body({0, 0, 0}, def);
    physics->addCollider(b, sphere(0.5f));
    physics->addTorque(b, {0, 1, 0});
    physics->step(kStep);
    // Inertia of the 0.5 m sphere at a mass of 1, which makes 0.1. One step of unit torque then
    // gives 0.02 / 0.1 = 0.2 rad/s.
    const float inertia = 0.4f * 0.25f;
    EXPECT_NEAR(physics->angularVelocity(b).y, kStep / inertia, 1e-4f);
    physics->step(kStep);
    EXPECT_NEAR(physics->angularVelocity(b).y, kStep / inertia, 1e-4f);
}

TEST_F(BodyMotion, ForceAtAPointAlsoSpinsTheBody) {
    BodyDef def = freeBody();
    def.useGravity = false;
    BodyId b = body({0, 0, 0}, def);
    physics->addCollider(b, sphere(0.5f));
    // Pushing +z at a point 0.2 above the centre turns the body about +x (r x F).
    physics->addForceAtPosition(b, {0, 0, 10}, {0, 0.2f, 0});
    physics->step(kStep);
    const float inertia = 0.4f * 0.25f;
    // The centre gains the same speed as under a central push, 0.2 m/s; the offset only adds spin.
    // The torque is 0.2 * 10 = 2, so the spin is 2 * 0.02 / 0.1 = 0.4 rad/s.
    EXPECT_NEAR(physics->linearVelocity(b).z, 10.0f * kStep, 1e-5f);
    EXPECT_NEAR(physics->angularVelocity(b).x, 0.2f * 10.0f * kStep / inertia, 1e-4f);
    EXPECT_NEAR(physics->angularVelocity(b).y, 0.0f, 1e-6f);
}

TEST_F(BodyMotion, KinematicBodyHoldsStillAndResumesFromRest) {
    BodyId b = boxBody({0, 10, 0});
    simulate(0.5f);
    // Makes sure the body is really falling, about 4.9 m/s after half a second, so that the later
    // zero velocity means something.
    ASSERT_LT(physics->linearVelocity(b).y, -4.0f);

    physics->setKinematic(b, true);
    EXPECT_TRUE(physics->isKinematic(b));
    EXPECT_EQ(physics->kind(b), ActorKind::Kinematic);
    const glm::vec3 held = physics->pose(b).position;
    physics->addForce(b, {0, 1000, 0});  // ignored
    simulate(3.0f);
    EXPECT_EQ(physics->pose(b).position, held);
    EXPECT_EQ(physics->linearVelocity(b), glm::vec3(0));
    // The 3 s hold is longer than the default sleep delay of 2 s, yet a kinematic body must not be
    // reported as asleep.
    EXPECT_FALSE(physics->isSleeping(b));

    physics->setKinematic(b, false);
    EXPECT_EQ(physics->kind(b), ActorKind::Dynamic);
    physics->step(kStep);
    // Exactly one step of gravity from rest, about -0.196 m/s. Neither the fall from before the
    // switch nor the force added while kinematic may come back.
    EXPECT_NEAR(physics->linearVelocity(b).y, -9.81f * kStep, 1e-5f);
}

TEST_F(BodyMotion, KinematicMovePushesWhatIsInTheWayTeleportDoesNot) {
    ground();
    BodyDef kin = freeBody();
    kin.kinematic = true;
    BodyId pusher = boxBody({-2, 0.5f, 0}, glm::vec3(1), kin);
    BodyId crate = boxBody({0, 0.5f, 0});
    simulate(0.5f);
    // Sweep the pusher through the crate's place at 2 m/s.
    for (int i = 0; i < 50; ++i) {
        // Each target is worked out from the start, not from the last pose: 0.04 m per step,
        // reaching x = 0 after 50 steps. The body gets its speed of 2 m/s from these moves.
        physics->moveKinematic(pusher, Pose{{-2 + 2.0f * kStep * (i + 1), 0.5f, 0}, {}});
        physics->step(kStep);
    }
    EXPECT_NEAR(physics->linearVelocity(pusher).x, 2.0f, 1e-3f);
    // The pusher's front face ends at x = 0.5, so a crate of half width 0.5 must have been pushed
    // to about 1.0; 0.9 leaves some slack.
    EXPECT_GT(physics->pose(crate).position.x, 0.9f);
}

TEST_F(BodyMotion, TeleportKeepsDynamicMotionAndWakesTheBody) {
    ground();
    BodyId b = boxBody({0, 0.5f, 0});
    // Long enough to pass the default sleep delay of 2 s, so the body is asleep before it is
    // moved.
    simulate(4.0f);
    ASSERT_TRUE(physics->isSleeping(b));
    physics->setPose(b, Pose{{5, 3, 0}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0))});
    EXPECT_FALSE(physics->isSleeping(b));
    EXPECT_NEAR(glm::distance(physics->pose(b).position, glm::vec3(5, 3, 0)), 0.0f, 1e-5f);
    // A body left asleep would hang at 3 m. Awake, it falls 2.5 m in about 0.7 s and has time to
    // settle.
    simulate(2.0f);
    EXPECT_NEAR(physics->pose(b).position.y, 0.5f, 0.03f);
}

// The two boxes stand 3 m apart, so neither can wake the other and each call is tested on its own.
TEST_F(BodyMotion, VelocitySetterAndImpulseWakeASleepingBody) {
    ground();
    BodyId a = boxBody({0, 0.5f, 0});
    BodyId b = boxBody({3, 0.5f, 0});
    simulate(4.0f);
    ASSERT_TRUE(physics->isSleeping(a));
    ASSERT_TRUE(physics->isSleeping(b));
    physics->setLinearVelocity(a, {0, 3, 0});
    physics->addImpulse(b, {0, 3, 0});
    physics->step(kStep);
    // At 3 m/s less one step of gravity the box rises about 0.056 m in a step, to roughly 0.556. A
    // sleeping body would stay near 0.5.
    EXPECT_GT(physics->pose(a).position.y, 0.53f);
    EXPECT_GT(physics->pose(b).position.y, 0.53f);
}

// Seconds of stepping until the body sleeps; past `limit`, a value over it.
float secondsUntilAsleep(PhysicsServer& physics, BodyId b, float limit = 5.0f) {
    float t = 0;
    // A body already asleep returns 0 without a step. The limit stops the loop for a body that
    // never sleeps, and the result then fails the caller's upper bound.
    while (!physics.isSleeping(b) && t <= limit) {
        physics.step(kStep);
        t += kStep;
    }
    return t;
}

struct SleepCase {
    const char* name;
    // A negative value means the default only when viaSetter is false; with the setter it is
    // passed on as it is and must end up as 0.
    float asked;     ///< s; negative: left at the default
    bool viaSetter;  ///< set after the body was made, not in its definition
    float kept;      ///< s, what the server holds
};

class SleepDelay : public PhysicsTest, public ::testing::WithParamInterface<SleepCase> {};

// The kept value is the asked one held between 0 and 2 s: -3 becomes 0 and 5 becomes 2.
INSTANTIATE_TEST_SUITE_P(BodyMotion, SleepDelay,
                         ::testing::Values(SleepCase{"DefaultIsTwoSeconds", -1, false, 2.0f},
                                           SleepCase{"ShortInTheDefinition", 0.4f, false, 0.4f},
                                           SleepCase{"ShortBySetter", 1.0f, true, 1.0f},
                                           SleepCase{"NoneSleepsAtOnce", 0.0f, true, 0.0f},
                                           SleepCase{"NegativeMeansNone", -3.0f, true, 0.0f},
                                           SleepCase{"LongerThanTheLongestIsCut", 5.0f, false,
                                                     2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SleepDelay, ABodyAtRestSleepsOnceItHasBeenSlowThatLong) {
    const SleepCase& c = GetParam();
    ground();
    BodyDef def = freeBody();
    if (c.asked >= 0 && !c.viaSetter) def.sleepDelay = c.asked;
    // Placed exactly on the ground, so the body is slow from the first step and the measured time
    // is the delay itself, with at most 0.1 s more.
    BodyId resting = boxBody({0, 0.5f, 0}, glm::vec3(1), def);
    if (c.viaSetter) physics->setSleepDelay(resting, c.asked);
    EXPECT_FLOAT_EQ(physics->sleepDelay(resting), c.kept);
    const float first = secondsUntilAsleep(*physics, resting);
    EXPECT_GE(first, c.kept);
    EXPECT_LE(first, c.kept + 0.1f);
    // Woken, it counts again from the start.
    physics->wakeUp(resting);
    // If waking did not reset the count, this second wait would be much shorter than the first for
    // the longer delays.
    EXPECT_NEAR(secondsUntilAsleep(*physics, resting), first, 2 * kStep);
}

TEST_F(BodyMotion, AShortSleepDelayWaitsForTheBodyToComeToRest) {
    ground();
    BodyDef def = freeBody();
    def.sleepDelay = 0.2f;
    // Dropped from 3 m: about 0.8 s of fall, then a bounce or two, before the delay counts.
    BodyId dropped = boxBody({0, 3.5f, 0}, glm::vec3(1), def);
    const float t = secondsUntilAsleep(*physics, dropped);
    EXPECT_GT(t, 0.8f);
    // Below the default delay of 2 s, so the body can only pass if its own 0.2 s was used.
    EXPECT_LT(t, 1.5f);
    EXPECT_NEAR(physics->pose(dropped).position.y, 0.5f, 0.03f);
}

TEST_F(BodyMotion, GravityCanBeTurnedOffPerBodyAndMassScalesInertia) {
    BodyDef def = freeBody();
    def.useGravity = false;
    BodyId floating = boxBody({0, 5, 0}, glm::vec3(1), def);
    // One second is shorter than the default sleep delay, so the body is still awake when gravity
    // is switched on.
    simulate(1.0f);
    EXPECT_EQ(physics->pose(floating).position, glm::vec3(0, 5, 0));
    physics->setUseGravity(floating, true);
    physics->step(kStep);
    EXPECT_LT(physics->linearVelocity(floating).y, 0.0f);

    BodyId heavy = body({10, 0, 0}, def);
    physics->addCollider(heavy, sphere(0.5f));
    // The mass is set after the collider was added, so the inertia has to be worked out again. It
    // becomes 0.4 and the spin 1 rad/s; the inertia for a mass of 1 would give 4 rad/s.
    physics->setMass(heavy, 4.0f);
    physics->addImpulse(heavy, {4, 0, 0});
    physics->addAngularImpulse(heavy, {0, 0.4f, 0});
    EXPECT_NEAR(physics->linearVelocity(heavy).x, 1.0f, 1e-5f);
    EXPECT_NEAR(physics->angularVelocity(heavy).y, 0.4f / (0.4f * 4.0f * 0.25f), 1e-4f);
}

}  // namespace
}  // namespace engine::testing
