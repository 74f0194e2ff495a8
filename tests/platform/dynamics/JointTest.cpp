// Fixed joints between scene bodies: the chair hanging from a driven pivot, letting go,
// connecting another body, and connecting right after game code moved the bodies.
#include <glm/gtc/constants.hpp>

#include "DynamicsFixture.h"

namespace engine::test {
namespace {

const Vec3 kPivotAt{0, 4, 0};
const Vec3 kHang{0, -1.5f, 0};  // the chair below the pivot
constexpr float kSpin = 3.0f;   // rad/s about x

/// The pivot and the chair it holds: a heavy kinematic pivot frozen in position, with a fixed
/// joint whose connected body is the dynamic chair.
class JointTest : public DynamicsTest {
protected:
    RigidBody* pivot = nullptr;
    RigidBody* chair = nullptr;
    FixedJoint* joint = nullptr;
    bool driving = false;

    RigidBody& makeChair(World& w, const std::string& name, const Vec3& at) {
        GameObject& o = w.createObject(name);
        o.setPosition(at);
        o.addComponent<Collider>(Collider::box({0.6f, 0.2f, 0.6f}));
        o.addComponent<Collider>(Collider::box({0.6f, 0.6f, 0.1f}, {0, 0.4f, -0.25f}));
        RigidBody& rb = o.addComponent<RigidBody>(1.0f);
        rb.setAngularDrag(0.0f);
        return rb;
    }
    void makePivot(World& w) {
        GameObject& o = w.createObject("Pivot");
        o.setPosition(kPivotAt);
        // Heavy and without colliders (inertia 100 about every axis), so that the chair
        // hardly slows it down.
        pivot = &o.addComponent<RigidBody>(100.0f);
        pivot->setKinematic(true);
        pivot->setUseGravity(false);
        pivot->setConstraints({glm::bvec3(true), glm::bvec3(false)});
        // Like the game's pivot sequence: the angular velocity is set again every step.
        o.addComponent<StepHook>([this] {
            if (driving) pivot->setAngularVelocity({kSpin, 0, 0});
        });
    }
    void build(bool chairFirst) {
        load([&](World& w) {
            if (chairFirst) chair = &makeChair(w, "Chair", kPivotAt + kHang);
            makePivot(w);
            if (!chairFirst) chair = &makeChair(w, "Chair", kPivotAt + kHang);
            joint = &pivot->object().addComponent<FixedJoint>(chair);
        });
    }
    void startSwing() {
        pivot->setKinematic(false);
        driving = true;
    }
    void letGo() {
        driving = false;
        joint->setConnectedBody(nullptr);
        pivot->setKinematic(true);
    }
    /// Where the chair stands in the pivot's frame.
    Vec3 chairInPivotFrame(const RigidBody& c) const {
        const GameObject& p = pivot->object();
        return glm::inverse(p.rotation()) * (c.object().position() - p.position());
    }
};

class SceneOrder : public JointTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SceneOrder, ChairHangsStillFromTheKinematicPivotAndSwingsWithItOnceDriven) {
    build(GetParam());
    ASSERT_EQ(joint->connectedBody(), chair);
    steps(25);
    EXPECT_NEAR(glm::distance(chair->object().position(), kPivotAt + kHang), 0.0f, 0.01f);

    startSwing();
    steps(25);
    EXPECT_NEAR(glm::distance(pivot->object().position(), kPivotAt), 0.0f, 1e-4f);
    const Quat turned = pivot->object().rotation();
    EXPECT_GT(2.0f * std::acos(std::abs(turned.w)), 1.0f);  // the pivot really turned
    EXPECT_NEAR(glm::distance(chairInPivotFrame(*chair), kHang), 0.0f, 0.03f);
    EXPECT_GT(std::abs(glm::dot(chair->object().rotation(), turned)), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneOrder, ::testing::Values(true, false), [](const auto& info) {
    return std::string(info.param ? "ChairMadeFirst" : "PivotMadeFirst");
});

TEST_F(JointTest, LettingGoFreesTheChairWithTheSwingsVelocity) {
    build(true);
    startSwing();
    steps(20);
    // The chair spins as it flies, so its centre of mass is what follows the parabola.
    const Vec3 releaseAt = physics.server().centerOfMass(chair->handle());
    const Vec3 releaseVelocity = chair->velocity();
    const Vec3 releaseSpin = chair->angularVelocity();
    // The chair moves on its circle: about spin * radius.
    ASSERT_NEAR(glm::length(releaseVelocity), kSpin * glm::length(kHang), 0.5f);

    letGo();
    EXPECT_EQ(joint->connectedBody(), nullptr);
    const Quat pivotHeld = pivot->object().rotation();
    steps(20);
    const float t = 20 * kStep;
    const Vec3 ballistic = releaseAt + releaseVelocity * t + Vec3(0, -0.5f * kGravity * t * t, 0);
    EXPECT_NEAR(glm::distance(physics.server().centerOfMass(chair->handle()), ballistic), 0.0f,
                0.5f * kGravity * kStep * t + 0.01f);
    EXPECT_NEAR(glm::distance(chair->angularVelocity(), releaseSpin), 0.0f, 0.05f);
    // The pivot stops where it was.
    EXPECT_EQ(pivot->object().position(), kPivotAt);
    EXPECT_GT(std::abs(glm::dot(pivot->object().rotation(), pivotHeld)), 0.99999f);
}

TEST_F(JointTest, ReconnectingHoldsTheNewBodyAndLeavesTheOldOneFree) {
    RigidBody* next = nullptr;
    load([&](World& w) {
        makePivot(w);
        chair = &makeChair(w, "Chair", kPivotAt + kHang);
        // Beside the first chair along the spin axis, so that their paths never cross.
        next = &makeChair(w, "Next", kPivotAt + Vec3(1, -1.5f, 0));
        next->setKinematic(true);  // waits on the side, like the next chair of the stack
        joint = &pivot->object().addComponent<FixedJoint>(chair);
    });
    steps(5);
    joint->setConnectedBody(next);
    next->setKinematic(false);
    EXPECT_EQ(joint->connectedBody(), next);
    const Vec3 nextHang = chairInPivotFrame(*next);
    steps(25);
    EXPECT_LT(chair->object().position().y, kPivotAt.y + kHang.y - 1.0f);  // the old one fell
    EXPECT_NEAR(glm::distance(chairInPivotFrame(*next), nextHang), 0.0f, 0.01f);

    startSwing();
    steps(20);
    EXPECT_NEAR(glm::distance(chairInPivotFrame(*next), nextHang), 0.0f, 0.05f);
    EXPECT_GT(glm::length(next->velocity()), 0.8f * kSpin * 1.5f);
}

TEST_F(JointTest, ConnectingLocksThePosesTheGameJustSet) {
    build(true);
    steps(5);
    letGo();
    steps(30);  // the chair is falling away from the pivot
    ASSERT_LT(chair->object().position().y, 1.0f);

    // The next throw: stop the chair, put it and the pivot somewhere new, connect, release.
    chair->setKinematic(true);
    const Vec3 newPivot(2, 6, -1.3f);
    const Vec3 newChair = newPivot + Vec3(0, -1.2f, 0.3f);
    const Quat newTurn = engine::eulerToQuat({0, 180, 0});
    pivot->object().setPosition(newPivot);
    chair->object().setPositionAndRotation(newChair, newTurn);
    joint->setConnectedBody(chair);
    chair->setVelocity(Vec3(0));
    chair->setAngularVelocity(Vec3(0));
    chair->setKinematic(false);
    steps(25);
    EXPECT_NEAR(glm::distance(chair->object().position(), newChair), 0.0f, 0.01f);
    EXPECT_GT(std::abs(glm::dot(chair->object().rotation(), newTurn)), 0.9999f);

    startSwing();
    steps(15);
    EXPECT_NEAR(glm::distance(pivot->object().position(), newPivot), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(chairInPivotFrame(*chair), newChair - newPivot), 0.0f, 0.05f);
}

TEST_F(JointTest, DeactivatedJointLetsGoAndReactivatedOneHoldsAgain) {
    build(true);
    steps(5);
    joint->object().setActive(false);  // takes the pivot's body with it; the chair drops
    steps(20);
    const float dropped = chair->object().position().y;
    EXPECT_LT(dropped, kPivotAt.y + kHang.y - 0.5f);

    chair->setKinematic(true);
    chair->object().setPosition(kPivotAt + kHang);
    joint->object().setActive(true);
    chair->setKinematic(false);
    steps(20);
    EXPECT_NEAR(glm::distance(chair->object().position(), kPivotAt + kHang), 0.0f, 0.01f);
}

TEST_F(JointTest, DestroyedConnectedBodyLeavesTheJointHoldingItsBodyToTheWorld) {
    build(true);
    startSwing();
    steps(10);
    world.destroy(*chair);
    steps(1);
    EXPECT_EQ(joint->connectedBody(), nullptr);
    const Vec3 heldAt = pivot->object().position();
    const Quat heldTurn = pivot->object().rotation();
    driving = false;
    steps(10);
    EXPECT_EQ(pivot->object().position(), heldAt);
    EXPECT_GT(std::abs(glm::dot(pivot->object().rotation(), heldTurn)), 0.9999f);
    // Switching the joint off and on again builds it from what is left, without the old body.
    joint->object().setActive(false);
    joint->object().setActive(true);
    steps(5);
    EXPECT_EQ(joint->connectedBody(), nullptr);
}

}  // namespace
}  // namespace engine::test
