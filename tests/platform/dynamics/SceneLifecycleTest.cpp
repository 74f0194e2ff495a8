// Bodies through the scene's life: the same run twice gives the same poses, template copies get
// bodies of their own, and a scene reload leaves nothing of the old physics behind.
#include <cstring>
#include <memory>

#include "DynamicsFixture.h"

namespace engine::test {
namespace {

/// Every body's pose after every step, as raw floats (compared bit for bit).
using Trace = std::vector<float>;

void appendPoses(const World& world, Trace& out) {
    for (const auto& root : world.roots())
        root->visit([&](GameObject& o) {
            if (!o.getComponent<RigidBody>()) return;
            const Vec3 p = o.position();
            const Quat q = o.rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        });
}

bool bitIdentical(const Trace& a, const Trace& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

/// A busy little scene: a leaning tower of boxes, balls thrown at it, a chair swinging on a
/// pivot and let go, a trigger that switches what enters it to kinematic.
void busyScene(World& w) {
    GameObject& g = w.createObject("Ground");
    g.setPosition({0, -0.5f, 0});
    g.addComponent<Collider>(Collider::box({40, 1, 40}));
    for (int i = 0; i < 5; ++i) {
        GameObject& b = w.createObject("Box" + std::to_string(i));
        b.setPositionAndRotation({0.07f * i, 0.5f + i * 1.01f, 0},
                                 engine::eulerToQuat({0, 9.0f * i, 2}));
        b.addComponent<Collider>(Collider::box(Vec3(1)));
        b.addComponent<RigidBody>(1.0f + i);
    }
    for (int i = 0; i < 3; ++i) {
        GameObject& ball = w.createObject("Ball" + std::to_string(i));
        ball.setPosition({-6.0f - i, 1.0f + i, 0.3f * i});
        ball.addComponent<Collider>(Collider::sphere(0.3f));
        ball.addComponent<RigidBody>(2.0f);
    }
    GameObject& chair = w.createObject("Chair");
    chair.setPosition({5, 2.5f, 0});
    chair.addComponent<Collider>(Collider::box({0.6f, 0.2f, 0.6f}));
    auto& chairBody = chair.addComponent<RigidBody>(1.0f);
    GameObject& pivot = w.createObject("Pivot");
    pivot.setPosition({5, 4, 0});
    auto& pivotBody = pivot.addComponent<RigidBody>(100.0f);
    pivotBody.setKinematic(true);
    pivotBody.setUseGravity(false);
    pivotBody.setConstraints({glm::bvec3(true), glm::bvec3(false)});
    pivot.addComponent<FixedJoint>(&chairBody);
    GameObject& zone = w.createObject("Zone");
    zone.setPosition({-2, 0.5f, 0});
    zone.addComponent<Collider>(Collider::box({0.5f, 1, 2})).setTrigger(true);
    zone.addComponent<ContactLog>().onTrigger = [](Collider& other) {
        if (RigidBody* rb = other.attachedRigidbody()) rb->setKinematic(true);
    };
}

/// Game inputs by step number: throws, the swing and its release, a torque.
void drive(World& w, int step) {
    auto body = [&](const char* name) { return w.find(name)->getComponent<RigidBody>(); };
    if (step == 5)
        for (int i = 0; i < 3; ++i)
            body(("Ball" + std::to_string(i)).c_str())
                ->addForce({14.0f + i, 3, 0}, ForceMode::Impulse);
    if (step == 10) body("Pivot")->setKinematic(false);
    if (step >= 10 && step < 60) body("Pivot")->setAngularVelocity({4, 0, 0});
    if (step == 60) {
        w.find("Pivot")->getComponent<FixedJoint>()->setConnectedBody(nullptr);
        body("Pivot")->setKinematic(true);
    }
    if (step == 70) body("Box4")->addTorque({0, 3, 0}, ForceMode::Impulse);
}

Trace runBusyScene(int steps) {
    World world;
    PhysicsSystem physics(world);
    world.provide<PhysicsSystem>(&physics);
    world.addSystem(physics);
    world.setSceneBuilder(busyScene);
    world.loadScene();
    Trace trace;
    for (int i = 0; i < steps; ++i) {
        drive(world, i);
        world.runFrame(kStep);
        appendPoses(world, trace);
    }
    return trace;
}

TEST(Determinism, SameSceneAndInputsGiveBitIdenticalPoses) {
    const Trace first = runBusyScene(150);
    const Trace second = runBusyScene(150);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(bitIdentical(first, second));
    // The run did something: the tower and the chair moved.
    const Trace start(first.begin(), first.begin() + first.size() / 150);
    const Trace end(first.end() - first.size() / 150, first.end());
    EXPECT_FALSE(bitIdentical(start, end));
}

using SceneLifecycle = DynamicsTest;

/// A chair template: the body and seat on the root, a trigger sensor on a child.
GameObject& chairTemplate(World& w) {
    GameObject& t = w.createTemplate("ChairTemplate");
    t.addComponent<Collider>(Collider::box({1, 0.2f, 1}));
    auto& rb = t.addComponent<RigidBody>(2.0f);
    rb.setDrag(0.1f);
    GameObject& sensor = w.createTemplate("Sensor", &t);
    sensor.setLocalPosition({0, -0.1f, 0});
    sensor.addComponent<Collider>(Collider::sphere(0.3f)).setTrigger(true);
    sensor.addComponent<ContactLog>();
    return t;
}

TEST_F(SceneLifecycle, TemplateCopiesGetBodiesOfTheirOwn) {
    GameObject* tmpl = nullptr;
    load([&](World& w) {
        ground(w);
        tmpl = &chairTemplate(w);
    });
    GameObject& a = world.instantiate(*tmpl, {-3, 2, 0}, Quat(1, 0, 0, 0));
    GameObject& b = world.instantiate(*tmpl, {3, 4, 0}, Quat(1, 0, 0, 0));
    RigidBody* ra = a.getComponent<RigidBody>();
    RigidBody* rb = b.getComponent<RigidBody>();
    ASSERT_TRUE(ra && rb);
    EXPECT_FALSE(tmpl->getComponent<RigidBody>()->handle());  // templates are never simulated
    EXPECT_TRUE(ra->handle());
    EXPECT_TRUE(rb->handle());
    EXPECT_NE(ra->handle(), rb->handle());
    EXPECT_EQ(ra->mass(), 2.0f);
    EXPECT_EQ(rb->drag(), 0.1f);
    EXPECT_EQ(a.find("Sensor")->getComponent<Collider>()->attachedRigidbody(), ra);
    EXPECT_EQ(b.find("Sensor")->getComponent<Collider>()->attachedRigidbody(), rb);

    rb->addForce({0, 0, 3}, ForceMode::VelocityChange);  // only the second copy is pushed
    seconds(3.0);
    EXPECT_NEAR(a.position().y, 0.1f, 0.02f);
    EXPECT_NEAR(b.position().y, 0.1f, 0.02f);
    EXPECT_NEAR(a.position().z, 0.0f, 1e-3f);
    EXPECT_GT(b.position().z, 1.0f);
    // Each copy's sensor reports the ground once, to its own behaviour.
    EXPECT_EQ(a.find("Sensor")->getComponent<ContactLog>()->triggerNames(),
              std::vector<std::string>{"Ground"});
    EXPECT_EQ(b.find("Sensor")->getComponent<ContactLog>()->triggerNames(),
              std::vector<std::string>{"Ground"});
    EXPECT_TRUE(tmpl->find("Sensor")->getComponent<ContactLog>()->triggers.empty());
}

TEST_F(SceneLifecycle, CopyOfALiveObjectMovesExactlyLikeTheOriginal) {
    GameObject* original = nullptr;
    load([&](World& w) {
        ground(w);
        original = &w.instantiate(chairTemplate(w), {-3, 2, 0}, engine::eulerToQuat({10, 0, 5}));
    });
    // The copy is made where the original is, then moved aside before the first step.
    GameObject& copy = world.instantiate(*original);
    copy.setPosition(original->position() + Vec3(6, 0, 0));
    for (int i = 0; i < 100; ++i) {
        steps(1);
        const Vec3 offset = copy.position() - original->position();
        ASSERT_NEAR(glm::distance(offset, Vec3(6, 0, 0)), 0.0f, 1e-3f) << "step " << i;
        ASSERT_GT(std::abs(glm::dot(copy.rotation(), original->rotation())), 0.99999f)
            << "step " << i;
    }
    EXPECT_LT(original->position().y, 0.5f);  // it fell and landed
}

/// The scene a reload rebuilds: ground with a log, a ball, a pivot holding a chair.
void reloadableScene(World& w) {
    GameObject& g = w.createObject("Ground");
    g.setPosition({0, -0.5f, 0});
    g.addComponent<Collider>(Collider::box({40, 1, 40}));
    g.addComponent<ContactLog>();
    GameObject& ball = w.createObject("Ball");
    ball.setPosition({0, 3, 0});
    ball.addComponent<Collider>(Collider::sphere(0.5f));
    ball.addComponent<RigidBody>(1.0f);
    GameObject& chair = w.createObject("Chair");
    chair.setPosition({5, 2, 0});
    chair.addComponent<Collider>(Collider::box(Vec3(0.5f)));
    auto& chairBody = chair.addComponent<RigidBody>(1.0f);
    GameObject& pivot = w.createObject("Pivot");
    pivot.setPosition({5, 3, 0});
    pivot.addComponent<RigidBody>(100.0f).setKinematic(true);
    pivot.addComponent<FixedJoint>(&chairBody);
}

TEST_F(SceneLifecycle, ReloadRebuildsThePhysicsWithNothingStale) {
    load(reloadableScene);
    Trace before, after;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        appendPoses(world, before);
    }
    // Leave things behind that the rebuilt scene must not meet: a moved ball and an extra body.
    world.find("Ball")->setPosition({10, 0.5f, 0});
    boxBody(world, {-10, 0.5f, 0}, "Extra");
    steps(1);
    world.reloadScene();
    steps(1);  // the reload happens at the end of this frame
    ASSERT_EQ(world.find("Extra"), nullptr);
    ASSERT_NE(world.find("Ball"), nullptr);
    for (int i = 0; i < 60; ++i) {
        steps(1);
        appendPoses(world, after);
    }
    EXPECT_TRUE(bitIdentical(before, after));
    for (float x : {10.0f, -10.0f}) {
        const auto hits = physics.raycastAll({x, 10, 0}, {0, -1, 0}, 20.0f);
        ASSERT_EQ(hits.size(), 1u) << "x " << x;
        EXPECT_EQ(hits[0].collider->object().name(), "Ground");
    }
    // The chair still hangs from its pivot, and the ground met the new ball once.
    EXPECT_NEAR(world.find("Chair")->position().y, 2.0f, 0.01f);
    EXPECT_EQ(world.find("Ground")->getComponent<ContactLog>()->collisionNames(),
              std::vector<std::string>{"Ball"});
}

}  // namespace
}  // namespace engine::test
