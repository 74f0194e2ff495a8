// How bodies on objects move: gravity, resting, the kinematic switch, velocities and their cap,
// drag, per-axis freezing, impulses, forces and torques. Poses are read from the objects, so
// every case also checks that the simulated pose reaches the scene.
#include <glm/gtc/constants.hpp>

#include "DynamicsFixture.h"

namespace engine::test {
namespace {

using BodyMotion = DynamicsTest;

/// Angle in radians of the rotation `q` about its own axis, in [0, pi].
float angleOf(const Quat& q) { return 2.0f * std::acos(std::min(1.0f, std::abs(q.w))); }

// One throw: where the body starts, the velocity it is given once live, and how many fixed steps
// it flies.
struct FallCase {
    const char* name;
    Vec3 start;
    Vec3 throwVelocity;
    int steps;
};

// The parameterised fixtures here join the shared physics world with one case struct. GoogleTest
// builds a new fixture for each case, so no body or setting carries over to the next.
class BallisticFall : public DynamicsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(BallisticFall, ObjectFollowsTheParabolaWithinTheStepError) {
    const FallCase& c = GetParam();
    RigidBody* rb = nullptr;
    // The builder runs inside load, so the body's address is handed out through rb and used once
    // the scene is up.
    load([&](World& w) { rb = &boxBody(w, c.start); });
    rb->setVelocity(c.throwVelocity);
    steps(c.steps);
    const float t = c.steps * kStep;
    const Vec3 parabola = c.start + c.throwVelocity * t + Vec3(0, -0.5f * kGravity * t * t, 0);
    // The fixed-step integrator runs ahead of the parabola by at most g * dt * t / 2.
    const float tolerance = 0.5f * kGravity * kStep * t + 1e-3f;
    const Vec3 at = rb->object().position();
    EXPECT_NEAR(at.x, parabola.x, 1e-3f);
    EXPECT_NEAR(at.z, parabola.z, 1e-3f);
    // If each step adds g * dt to the speed before moving, n steps fall g * dt * dt * n * (n + 1)
    // / 2. For 50 steps of 0.02 s that is 0.51 g, against 0.5 g for the parabola.
    EXPECT_NEAR(at.y, parabola.y, tolerance);
    // The one-step case needs this check: there the whole fall is g * dt * dt / 2, which is within
    // the tolerance, so a body that never moved would pass the line above.
    EXPECT_LT(at.y, c.start.y + c.throwVelocity.y * t);  // gravity did pull it down
    // Speed grows by the same amount in every step, so unlike the height it has no step error to
    // allow for.
    EXPECT_NEAR(rb->velocity().y, c.throwVelocity.y - kGravity * t, 1e-3f);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BallisticFall,
                         ::testing::Values(FallCase{"DroppedFromRest", {0, 30, 0}, {0, 0, 0}, 50},
                                           FallCase{
                                               "ThrownUpAndSideways", {2, 10, -1}, {3, 6, -2}, 75},
                                           FallCase{"OneStep", {0, 5, 0}, {0, 0, 0}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyMotion, SixtyHertzFramesGiveFiftyStepsASecond) {
    RigidBody* rb = nullptr;
    load([&](World& w) { rb = &boxBody(w, {0, 30, 0}); });
    seconds(1.0);
    // Speed counts the steps: 50 of 0.02 s give 1.0 g, while one step per 60 Hz frame would give
    // 1.2 g.
    EXPECT_NEAR(rb->velocity().y, -kGravity * 1.0f, 1e-3f);
}

// The rest height is the ground's top plus half the scaled size: 2 + 0.5 = 2.5 for the ball on the
// slab, and 0 + 0.5 * 2 = 1 for the doubled box.
struct RestCase {
    const char* name;
    float groundTop;
    bool sphere;
    float scale;       // uniform scale of the falling object
    float restHeight;  // of its origin
};

class RestingPlace : public DynamicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestingPlace, DroppedBodyComesToRestOnAStaticBox) {
    const RestCase& c = GetParam();
    RigidBody* rb = nullptr;
    load([&](World& w) {
        ground(w, c.groundTop);
        GameObject& o = w.createObject("Falling");
        o.setPosition({0.3f, c.groundTop + 3.0f, -0.2f});
        o.setLocalScale(Vec3(c.scale));
        // Both shapes reach 0.5 from their centre before scaling, because the sphere takes a
        // radius and the box its full size. That is why one height formula serves both.
        o.addComponent<Collider>(c.sphere ? Collider::sphere(0.5f) : Collider::box(Vec3(1)));
        rb = &o.addComponent<RigidBody>(1.0f);
    });
    seconds(3.0);
    EXPECT_NEAR(rb->object().position().y, c.restHeight, 0.03f);
    // The drop is off the ground's centre, so a push sideways on landing would show here.
    EXPECT_NEAR(rb->object().position().x, 0.3f, 0.01f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestingPlace,
                         ::testing::Values(RestCase{"BoxOnFloor", 0.0f, false, 1.0f, 0.5f},
                                           RestCase{"BallOnRaisedSlab", 2.0f, true, 1.0f, 2.5f},
                                           RestCase{"ScaledBoxOnFloor", 0.0f, false, 2.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyMotion, KinematicSwitchStopsTheBodyAndReleasesItAtRest) {
    RigidBody* rb = nullptr;
    load([&](World& w) { rb = &boxBody(w, {0, 50, 0}); });
    steps(20);
    // The body must be falling fast before the switch, or losing its speed would prove nothing.
    ASSERT_LT(rb->velocity().y, -3.0f);

    rb->setKinematic(true);
    EXPECT_TRUE(rb->isKinematic());
    // Read after the switch, so the height compared is the one at which the body was caught.
    const float heldAt = rb->object().position().y;
    steps(20);
    // Compared exactly, since no step may write a pose to a kinematic body.
    EXPECT_EQ(rb->object().position().y, heldAt);
    EXPECT_EQ(rb->velocity(), Vec3(0));

    // Game code moves a kinematic body by its object.
    rb->object().setPosition({1, 40, 0});
    steps(5);
    EXPECT_EQ(rb->object().position(), Vec3(1, 40, 0));

    rb->setKinematic(false);
    EXPECT_FALSE(rb->isKinematic());
    steps(25);
    // 25 steps are 0.5 s, so the final speed is 0.5 g. Had the 20 steps of the first fall been
    // kept, it would be 0.9 g.
    const float t = 25 * kStep;
    EXPECT_NEAR(rb->object().position().y, 40.0f - 0.5f * kGravity * t * t,
                0.5f * kGravity * kStep * t + 1e-3f);
    EXPECT_NEAR(rb->velocity().y, -kGravity * t, 1e-3f);  // started at rest
    EXPECT_NEAR(rb->object().position().x, 1.0f, 1e-4f);
}

TEST_F(BodyMotion, BodyMadeKinematicInTheSceneWaitsUntilSwitched) {
    RigidBody* rb = nullptr;
    load([&](World& w) {
        rb = &boxBody(w, {0, 10, 0});
        // Set inside the builder, before any step has run, so the body has to enter the simulation
        // already kinematic.
        rb->setKinematic(true);
    });
    steps(30);
    EXPECT_EQ(rb->object().position().y, 10.0f);
    rb->setKinematic(false);
    steps(10);
    // Ten steps last 0.2 s, in which a free body falls about 0.2 m; half of that is enough to show
    // the release.
    EXPECT_LT(rb->object().position().y, 10.0f - 0.1f);
}

TEST_F(BodyMotion, VelocitySettersMoveAndTurnTheObject) {
    RigidBody* rb = nullptr;
    load([&](World& w) {
        rb = &boxBody(w, {0, 10, 0});
        rb->setUseGravity(false);
    });
    rb->setVelocity({3, -1, 2});
    rb->setAngularVelocity({0, 2, 0});
    // The getters have to give the new values at once, before any step has run.
    EXPECT_EQ(rb->velocity(), Vec3(3, -1, 2));
    EXPECT_EQ(rb->angularVelocity(), Vec3(0, 2, 0));
    steps(50);
    const Vec3 at = rb->object().position();
    // 50 steps are one second, so the object has moved by the velocity itself: (0, 10, 0) + (3,
    // -1, 2) = (3, 9, 2).
    EXPECT_NEAR(glm::distance(at, Vec3(3, 9, 2)), 0.0f, 1e-3f);
    const Quat q = rb->object().rotation();
    // The turn is kept below pi, because angleOf folds larger angles back into its range.
    EXPECT_NEAR(angleOf(q), 2.0f, 1e-3f);
    // q and -q are the same rotation, so the sign of q.y alone says nothing. The product is the
    // same for both and positive for a turn of less than pi about +y.
    EXPECT_GT(q.y * q.w, 0.0f);  // about +y
    EXPECT_NEAR(rb->angularVelocity().y, 2.0f, 1e-4f);
}

TEST_F(BodyMotion, SettersBeforeTheBodyIsLiveAreKeptAndGettersReadZero) {
    // A body in a template is not simulated: its settings wait for the copy.
    GameObject& t = world.createTemplate("Template");
    RigidBody& rb = t.addComponent<RigidBody>(2.0f);
    rb.setDrag(0.5f);
    rb.setMaxAngularVelocity(30.0f);
    rb.setVelocity({1, 2, 3});
    EXPECT_FALSE(rb.handle());
    // Velocity is a state of the simulated body, so without one it reads zero even after the
    // setter, while the settings below read back from the component.
    EXPECT_EQ(rb.velocity(), Vec3(0));
    EXPECT_EQ(rb.drag(), 0.5f);
    EXPECT_EQ(rb.maxAngularVelocity(), 30.0f);
    EXPECT_EQ(rb.mass(), 2.0f);
}

// The cases lie on both sides of the cap, so they show that slow spins are kept as well as that
// fast ones are cut.
struct SpinCapCase {
    const char* name;
    float maxAngularVelocity;  // 0: leave the default
    float requested;
    float expected;
};

class SpinCap : public DynamicsTest, public ::testing::WithParamInterface<SpinCapCase> {};

TEST_P(SpinCap, AngularSpeedIsClampedToTheBodysMaximum) {
    const SpinCapCase& c = GetParam();
    RigidBody* rb = nullptr;
    load([&](World& w) {
        rb = &boxBody(w, {0, 10, 0});
        rb->setUseGravity(false);
        if (c.maxAngularVelocity > 0) rb->setMaxAngularVelocity(c.maxAngularVelocity);
    });
    if (c.maxAngularVelocity == 0) {
        EXPECT_EQ(rb->maxAngularVelocity(), 7.0f);
    }
    // The diagonal axis shows that the length is clamped and not each component: 20 rad/s is about
    // 14.1 on x and on z, and cutting each to 7 would leave a length of 9.9.
    rb->setAngularVelocity(glm::normalize(Vec3(1, 0, 1)) * c.requested);
    steps(3);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), c.expected, 1e-3f * c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpinCap,
                         ::testing::Values(SpinCapCase{"DefaultSevenClamps", 0, 20, 7},
                                           SpinCapCase{"DefaultKeepsSlowSpin", 0, 5, 5},
                                           SpinCapCase{"RaisedToHundredKeeps", 100, 20, 20},
                                           SpinCapCase{"RaisedToHundredClamps", 100, 150, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyMotion, MaximumRaisedWhileLiveTakesEffect) {
    RigidBody* rb = nullptr;
    load([&](World& w) {
        rb = &boxBody(w, {0, 10, 0});
        rb->setUseGravity(false);
    });
    // The body is already live with the default of 7, so without this change reaching the
    // simulation the 30 below would be cut to 7.
    rb->setMaxAngularVelocity(100.0f);
    rb->setAngularVelocity({0, 0, 30});
    steps(2);
    EXPECT_NEAR(rb->angularVelocity().z, 30.0f, 0.03f);
}

struct DragCase {
    const char* name;
    float linearDrag, angularDrag;
    Vec3 v0, w0;
    int steps;
};

class Drag : public DynamicsTest, public ::testing::WithParamInterface<DragCase> {};

// Drag 1 over 50 steps leaves 0.98 to the power 50, about 0.364, so 10 becomes 3.64. Continuous
// decay would give 3.68, which the tolerance rules out.
TEST_P(Drag, EachStepScalesVelocityByOneMinusDragTimesStep) {
    const DragCase& c = GetParam();
    RigidBody* rb = nullptr;
    load([&](World& w) {
        rb = &boxBody(w, {0, 10, 0});
        rb->setUseGravity(false);
    });
    rb->setDrag(c.linearDrag);
    rb->setAngularDrag(c.angularDrag);
    rb->setVelocity(c.v0);
    // The starting spins stay under the default cap of 7, the longest being (3, 3, 3) at about
    // 5.2, so only drag changes them.
    rb->setAngularVelocity(c.w0);
    steps(c.steps);
    auto factor = [&](float drag) {
        // The floor at zero matters for large drag: 60 * 0.02 = 1.2 would give a factor of -0.2
        // and turn the motion round instead of stopping it.
        return std::pow(std::max(0.0f, 1.0f - drag * kStep), float(c.steps));
    };
    const Vec3 v = rb->velocity(), w = rb->angularVelocity();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(v[i], c.v0[i] * factor(c.linearDrag), 1e-3f) << "axis " << i;
        EXPECT_NEAR(w[i], c.w0[i] * factor(c.angularDrag), 1e-3f) << "axis " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Drag,
    ::testing::Values(DragCase{"LinearOnly", 1.0f, 0.0f, {10, 0, -4}, {0, 3, 0}, 50},
                      DragCase{"AngularOnly", 0.0f, 2.0f, {1, 0, 0}, {0, 0, 5}, 50},
                      DragCase{"BothAtOnce", 0.5f, 0.5f, {0, 8, 0}, {4, 0, 0}, 30},
                      DragCase{"HugeDragStopsInOneStep", 60.0f, 80.0f, {5, 5, 5}, {3, 3, 3}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyMotion, PivotFrozenInPositionSpinsInPlaceWhenDrivenEachStep) {
    RigidBody* pivot = nullptr;
    load([&](World& w) {
        GameObject& o = w.createObject("Pivot");
        o.setPosition({1, 3, -2});
        o.addComponent<Collider>(Collider::box({0.2f, 0.2f, 0.2f}));
        pivot = &o.addComponent<RigidBody>(1.0f);
        pivot->setKinematic(true);
        // The first vector freezes position per axis and the second rotation, so here the pivot
        // cannot move but can turn freely.
        pivot->setConstraints({glm::bvec3(true), glm::bvec3(false)});
        o.addComponent<StepHook>([&] { pivot->setAngularVelocity({3, 0, 0}); });
    });
    pivot->setKinematic(false);  // the press: gravity acts now, the freeze holds it
    steps(25);
    EXPECT_EQ(pivot->object().position(), Vec3(1, 3, -2));
    const Quat q = pivot->object().rotation();
    // 3 rad/s over 25 steps of 0.02 s is 1.5 rad. The spin must already act in the first step,
    // since 24 steps would give only 1.44.
    EXPECT_NEAR(angleOf(q), 3.0f * 25 * kStep, 2e-3f);
    // A quaternion's x is the axis' x times the sine of half the angle, so sin(0.75) means that
    // the whole axis lies on x.
    EXPECT_NEAR(std::abs(q.x), std::sin(0.5f * 3.0f * 25 * kStep), 2e-3f);  // about x only
    EXPECT_NEAR(q.y, 0.0f, 1e-4f);
    EXPECT_NEAR(q.z, 0.0f, 1e-4f);
}

TEST_F(BodyMotion, FreezingOneAxisLeavesTheOthersFree) {
    RigidBody* rb = nullptr;
    load([&](World& w) { rb = &boxBody(w, {0, 10, 0}); });
    // Position is frozen on y, rotation on x and z. What stays free is sliding on x and z and
    // turning about y.
    rb->setConstraints({glm::bvec3(false, true, false), glm::bvec3(true, false, true)});
    rb->setVelocity({2, 0, 0});
    // The kick goes to all three axes, so that the two frozen ones have something to hold back.
    // The free one gets about 6 rad/s.
    rb->addTorque({1, 1, 1}, ForceMode::Impulse);
    steps(50);
    const Vec3 at = rb->object().position();
    EXPECT_NEAR(at.y, 10.0f, 1e-4f);  // gravity cannot pull it down
    EXPECT_NEAR(at.x, 2.0f, 1e-3f);
    const Vec3 w = rb->angularVelocity();
    EXPECT_NEAR(w.x, 0.0f, 1e-5f);
    EXPECT_NEAR(w.z, 0.0f, 1e-5f);
    EXPECT_GT(w.y, 1.0f);
}

// The expected velocity is the change alone; the test adds the velocity the body already had.
struct ImpulseCase {
    const char* name;
    ForceMode mode;
    float mass;
    Vec3 amount;
    Vec3 expectedVelocity;  // after one step, no gravity
};

class Impulses : public DynamicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(Impulses, ChangeVelocityByTheModesLaw) {
    const ImpulseCase& c = GetParam();
    RigidBody* rb = nullptr;
    load([&](World& w) {
        rb = &boxBody(w, {0, 10, 0}, "Box", c.mass);
        rb->setUseGravity(false);
    });
    // The starting velocity shows that the kick is added to the motion and does not replace it.
    rb->setVelocity({0, 1, 0});
    rb->addForce(c.amount, c.mode);
    steps(1);
    const Vec3 expected = Vec3(0, 1, 0) + c.expectedVelocity;
    EXPECT_NEAR(glm::distance(rb->velocity(), expected), 0.0f, 1e-4f);
    // A force lasts one step; impulses were a single kick anyway.
    steps(3);
    EXPECT_NEAR(glm::distance(rb->velocity(), expected), 0.0f, 1e-4f);
}

// Worked out: an impulse of 4 on 2 kg gives 2 m/s, a velocity change of 4 gives 4 whatever the
// mass, and a force of 100 on 4 kg for 0.02 s gives 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Impulses,
    ::testing::Values(
        ImpulseCase{"ImpulseDividesByMass", ForceMode::Impulse, 2.0f, {0, 0, 4}, {0, 0, 2}},
        ImpulseCase{
            "VelocityChangeIgnoresMass", ForceMode::VelocityChange, 2.0f, {0, 0, 4}, {0, 0, 4}},
        ImpulseCase{"ForceActsForOneStep",
                    ForceMode::Force,
                    4.0f,
                    {100, 0, 0},
                    {100 / 4.0f * kStep, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyMotion, ImpulseWakesABodyAsleepOnTheGround) {
    RigidBody* rb = nullptr;
    load([&](World& w) {
        ground(w);
        // The box starts exactly at its resting height, so it has no fall to settle from before it
        // goes to sleep.
        rb = &boxBody(w, {0, 0.5f, 0});
    });
    seconds(4.0);
    // The test means nothing unless the body sleeps, so it ends here if it does not.
    ASSERT_TRUE(physics.server().isSleeping(rb->handle()));
    rb->addForce({0, 5, 0}, ForceMode::Impulse);
    steps(5);
    // At 5 m/s for 0.1 s, less the pull of gravity, the box rises about 0.44 m to 0.94; a body
    // left asleep would still read 0.5.
    EXPECT_GT(rb->object().position().y, 0.9f);
}

TEST_F(BodyMotion, ForceOffTheCentreTurnsTheBody) {
    RigidBody* rb = nullptr;
    load([&](World& w) {
        rb = &boxBody(w, {0, 10, 0});
        rb->setUseGravity(false);
    });
    // Pushing the top face forward tips the box about +x (r x F = (0,0.5,0) x (0,0,10)).
    rb->addForceAtPosition({0, 0, 10}, rb->object().position() + Vec3(0, 0.5f, 0));
    steps(1);
    // The centre gains the same speed as from a push through it: 10 N on 1 kg for 0.02 s is 0.2
    // m/s.
    EXPECT_NEAR(rb->velocity().z, 10.0f * kStep, 1e-4f);
    const Vec3 w = rb->angularVelocity();
    EXPECT_GT(w.x, 0.1f);
    EXPECT_NEAR(w.y, 0.0f, 1e-5f);
    EXPECT_NEAR(w.z, 0.0f, 1e-5f);
    // The force is gone after the first step, but the spin of about 0.6 rad/s carries on and adds
    // up to roughly 0.13 rad.
    steps(10);
    EXPECT_GT(angleOf(rb->object().rotation()), 0.1f);
}

struct TorqueCase {
    const char* name;
    ForceMode mode;
    Vec3 amount;
};

class Torques : public DynamicsTest, public ::testing::WithParamInterface<TorqueCase> {};

TEST_P(Torques, SpinUpByTheInverseInertia) {
    const TorqueCase& c = GetParam();
    RigidBody* rb = nullptr;
    load([&](World& w) {
        rb = &boxBody(w, {0, 10, 0});
        rb->setUseGravity(false);
    });
    rb->addTorque(c.amount, c.mode);
    steps(1);
    // A 1 kg, 1 m cube has inertia 1/6 about every axis.
    const float duration = c.mode == ForceMode::Force ? kStep : 1.0f;
    // Inverse inertia is 6, so a torque of 5 gives 5 * 6 * 0.02 = 0.6 rad/s and the impulse gives
    // (1.2, 0, 3). Both stay below the default cap of 7, which would otherwise hide the law.
    const Vec3 expected = c.amount * 6.0f * duration;
    EXPECT_NEAR(glm::distance(rb->angularVelocity(), expected), 0.0f, 1e-3f);
    // A pure torque must leave the centre exactly still.
    EXPECT_EQ(rb->velocity(), Vec3(0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Torques,
    ::testing::Values(TorqueCase{"TorqueForOneStep", ForceMode::Force, {0, 5, 0}},
                      TorqueCase{"AngularImpulse", ForceMode::Impulse, {0.2f, 0, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
