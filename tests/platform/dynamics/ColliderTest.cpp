// Colliders on objects: they follow their object's world pose and scale, belong to the nearest
// body up the hierarchy, outlive a destroyed body as static ones, and come and go with their
// object's activity.
#include "DynamicsFixture.h"

namespace engine::test {
namespace {

using Colliders = DynamicsTest;

/// Distance from y = 10 straight down to the first collider over (x, z); -1 when none.
float dropDistance(const PhysicsSystem& physics, float x, float z, const Collider* only = nullptr) {
    for (const auto& h : physics.raycastAll({x, 10, z}, {0, -1, 0}, 20.0f))
        if (!only || h.collider == only) return h.distance;
    return -1.0f;
}

struct FollowCase {
    const char* name;
    std::function<void(GameObject& root, GameObject& holder)> change;
    Vec3 probe;      // where to look from above (y ignored)
    float topAfter;  // height of the collider's top face there after the change
    Vec3 oldProbe;   // a place the collider covered before and no longer does
};

class StaticColliderFollows : public DynamicsTest,
                              public ::testing::WithParamInterface<FollowCase> {};

TEST_P(StaticColliderFollows, ItsObjectsWorldPoseAndScale) {
    const FollowCase& c = GetParam();
    GameObject* root = nullptr;
    GameObject* holder = nullptr;
    Collider* collider = nullptr;
    load([&](World& w) {
        // A unit box on a child, so that changes to either object must reach it.
        root = &w.createObject("Root");
        holder = &w.createObject("Holder", root);
        collider = &holder->addComponent<Collider>(Collider::box(Vec3(1)));
    });
    steps(1);
    ASSERT_NEAR(dropDistance(physics, 0, 0), 9.5f, 1e-3f);
    c.change(*root, *holder);
    steps(1);
    EXPECT_NEAR(dropDistance(physics, c.probe.x, c.probe.z, collider), 10.0f - c.topAfter, 1e-3f);
    EXPECT_EQ(dropDistance(physics, c.oldProbe.x, c.oldProbe.z), -1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaticColliderFollows,
    ::testing::Values(FollowCase{"ObjectMoved",
                                 [](GameObject&, GameObject& h) {
                                     h.setPosition({5, 1, 0});
                                 },
                                 {5, 0, 0},
                                 1.5f,
                                 {0, 0, 0}},
                      FollowCase{"ParentMoved",
                                 [](GameObject& r, GameObject&) {
                                     r.setPosition({0, -2, 4});
                                 },
                                 {0, 0, 4},
                                 -1.5f,
                                 {0, 0, 0}},
                      FollowCase{"ObjectScaled",
                                 [](GameObject&, GameObject& h) {
                                     h.setLocalScale({0.2f, 6, 1});
                                 },
                                 {0, 0, 0},
                                 3.0f,
                                 {0.3f, 0, 0}},
                      FollowCase{"ParentScaled",
                                 [](GameObject& r, GameObject&) { r.setLocalScale(Vec3(4)); },
                                 {1.9f, 0, 1.9f},
                                 2.0f,
                                 {2.1f, 0, 0}},
                      FollowCase{"ParentTurned",
                                 [](GameObject& r, GameObject& h) {
                                     h.setLocalPosition({3, 0, 0});
                                     r.setEulerAngles({0, 90, 0});  // +x turns to -z
                                 },
                                 {0, 0, -3},
                                 0.5f,
                                 {3, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Colliders, CentreOffsetIsScaledWithTheObject) {
    GameObject* o = nullptr;
    load([&](World& w) {
        o = &w.createObject("Offset");
        o->addComponent<Collider>(Collider::box(Vec3(1), {2, 0, 0}));
    });
    steps(1);
    EXPECT_NEAR(dropDistance(physics, 2, 0), 9.5f, 1e-3f);
    o->setLocalScale(Vec3(2));
    steps(1);
    EXPECT_NEAR(dropDistance(physics, 4, 0), 9.0f, 1e-3f);
    EXPECT_NEAR(dropDistance(physics, 3.1f, 0), 9.0f, 1e-3f);
    EXPECT_EQ(dropDistance(physics, 2.8f, 0), -1.0f);
}

/// A chair-like body: the body on the root, its seat and back colliders on children, and a
/// grandchild carrying a body of its own.
class ChildColliders : public DynamicsTest {
protected:
    RigidBody* chair = nullptr;
    RigidBody* ownBody = nullptr;
    Collider* seat = nullptr;
    Collider* back = nullptr;
    Collider* separate = nullptr;

    void build(bool withGround) {
        load([&](World& w) {
            if (withGround) ground(w);
            GameObject& root = w.createObject("Chair");
            root.setPosition({0, 3, 0});
            chair = &root.addComponent<RigidBody>(1.0f);
            GameObject& s = w.createObject("Seat", &root);
            seat = &s.addComponent<Collider>(Collider::box({1, 0.2f, 1}));
            GameObject& b = w.createObject("Back", &root);
            b.setLocalPosition({0, 0.6f, -0.4f});
            back = &b.addComponent<Collider>(Collider::box({1, 1, 0.2f}));
            GameObject& own = w.createObject("Own", &b);
            own.setLocalPosition({4, 0, 0});
            separate = &own.addComponent<Collider>(Collider::sphere(0.25f));
            ownBody = &own.addComponent<RigidBody>(1.0f);
            ownBody->setKinematic(true);
        });
    }
};

TEST_F(ChildColliders, BelongToTheNearestAncestorsBody) {
    build(false);
    EXPECT_EQ(seat->attachedRigidbody(), chair);
    EXPECT_EQ(back->attachedRigidbody(), chair);
    EXPECT_EQ(separate->attachedRigidbody(), ownBody);
    // Equal volumes: the centre of mass lies halfway between seat and back.
    const Vec3 com = physics.server().centerOfMass(chair->handle());
    EXPECT_NEAR(glm::distance(com, Vec3(0, 3.3f, -0.2f)), 0.0f, 1e-4f);
    EXPECT_EQ(physics.server().colliders(chair->handle()).size(), 2u);
}

TEST_F(ChildColliders, MoveWithTheBodyAndRestOnTheirOwnShapes) {
    build(true);
    seconds(3.0);
    // The seat's underside touches the ground: the whole compound fell as one body.
    EXPECT_NEAR(chair->object().position().y, 0.1f, 0.02f);
    EXPECT_NEAR(dropDistance(physics, 0, -0.4f, back), 10.0f - 1.2f, 0.03f);
    EXPECT_NEAR(dropDistance(physics, 0, 0.3f, seat), 10.0f - 0.2f, 0.03f);
    // The kinematic grandchild body is carried by its parent object, and the simulation
    // sees it where its object went.
    const Vec3 carried = chair->object().position() + Vec3(4, 0.6f, -0.4f);
    EXPECT_NEAR(glm::distance(ownBody->object().position(), carried), 0.0f, 0.02f);
    EXPECT_NEAR(glm::distance(physics.server().pose(ownBody->handle()).position,
                              ownBody->object().position()),
                0.0f, 1e-4f);
}

TEST_F(ChildColliders, DeactivatedChildTakesItsColliderOffTheBody) {
    build(false);
    chair->setKinematic(true);
    back->object().setActive(false);
    steps(1);
    EXPECT_EQ(physics.server().colliders(chair->handle()).size(), 1u);
    EXPECT_EQ(dropDistance(physics, 0, -0.45f), 10.0f - 3.1f);  // the seat, not the back
    EXPECT_NEAR(physics.server().centerOfMass(chair->handle()).y, 3.0f, 1e-4f);

    back->object().setActive(true);
    steps(1);
    EXPECT_EQ(back->attachedRigidbody(), chair);
    EXPECT_NEAR(dropDistance(physics, 0, -0.45f), 10.0f - 4.1f, 1e-3f);
    EXPECT_NEAR(physics.server().centerOfMass(chair->handle()).y, 3.3f, 1e-4f);
}

TEST_F(Colliders, ReparentingMovesAColliderBetweenStaticAndABody) {
    RigidBody* carrier = nullptr;
    GameObject* part = nullptr;
    load([&](World& w) {
        carrier = &boxBody(w, {0, 5, 0}, "Carrier");
        carrier->setKinematic(true);
        part = &w.createObject("Part");
        part->setPosition({3, 5, 0});
        part->addComponent<Collider>(Collider::box(Vec3(1)));
    });
    Collider* c = part->getComponent<Collider>();
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    part->setParent(&carrier->object());
    EXPECT_EQ(c->attachedRigidbody(), carrier);
    EXPECT_EQ(physics.server().colliders(carrier->handle()).size(), 2u);
    carrier->setKinematic(false);
    seconds(0.5);
    EXPECT_LT(part->position().y, 4.0f);  // fell with its new body

    part->setParent(nullptr);
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    const Vec3 left = part->position();
    seconds(0.5);
    EXPECT_EQ(part->position(), left);  // static again: stays where it was let go
    EXPECT_NEAR(dropDistance(physics, left.x, left.z, c), 10.0f - (left.y + 0.5f), 1e-3f);
}

TEST_F(Colliders, BodyAddedAtRunTimeTakesOverTheStaticColliders) {
    GameObject* o = nullptr;
    load([&](World& w) {
        o = &w.createObject("Crate");
        o->setPosition({0, 5, 0});
        o->addComponent<Collider>(Collider::box(Vec3(1)));
        GameObject& lid = w.createObject("Lid", o);
        lid.setLocalPosition({0, 0.6f, 0});
        lid.addComponent<Collider>(Collider::box({1, 0.2f, 1}));
    });
    seconds(0.5);
    EXPECT_EQ(o->position().y, 5.0f);
    RigidBody& rb = o->addComponent<RigidBody>(1.0f);
    EXPECT_EQ(o->getComponent<Collider>()->attachedRigidbody(), &rb);
    EXPECT_EQ(o->find("Lid")->getComponent<Collider>()->attachedRigidbody(), &rb);
    seconds(0.5);
    EXPECT_LT(o->position().y, 4.5f);
    // Nothing static is left behind where the crate was.
    EXPECT_NEAR(dropDistance(physics, 0, 0), 10.0f - (o->position().y + 0.7f), 0.02f);
}

TEST_F(Colliders, DestroyedBodyLeavesItsCollidersInPlaceAsStaticOnes) {
    RigidBody* box = nullptr;
    Collider* boxCollider = nullptr;
    load([&](World& w) {
        ground(w);
        box = &boxBody(w, {0, 0.5f, 0});
        boxCollider = box->object().getComponent<Collider>();
    });
    seconds(0.5);
    world.destroy(*box);
    steps(1);  // destruction happens at the end of the frame
    ASSERT_EQ(boxCollider->object().getComponent<RigidBody>(), nullptr);
    EXPECT_EQ(boxCollider->attachedRigidbody(), nullptr);

    RigidBody* ball = nullptr;
    ball = &ballBody(world, {0.1f, 3, 0});
    seconds(2.0);
    EXPECT_NEAR(ball->object().position().y, 1.5f, 0.03f);  // on top of the box
    EXPECT_NEAR(boxCollider->object().position().y, 0.5f, 0.01f);
}

TEST_F(Colliders, CollidersLeftByADestroyedBodyFollowTheirObjectLikeAnyStaticOne) {
    RigidBody* box = nullptr;
    Collider* boxCollider = nullptr;
    load([&](World& w) {
        box = &boxBody(w, {0, 0.5f, 0});
        box->setKinematic(true);
        boxCollider = box->object().getComponent<Collider>();
    });
    world.destroy(*box);
    steps(1);
    boxCollider->object().setPosition({6, 0.5f, 0});
    steps(1);
    EXPECT_NEAR(dropDistance(physics, 6, 0, boxCollider), 9.0f, 1e-3f);
    EXPECT_EQ(dropDistance(physics, 0, 0), -1.0f);

    // Destroying the object afterwards takes the collider away for good.
    world.destroy(boxCollider->object());
    steps(1);
    EXPECT_EQ(dropDistance(physics, 6, 0), -1.0f);
}

TEST_F(Colliders, DeactivatedBodyIsGoneUntilReactivated) {
    RigidBody* shelf = nullptr;
    RigidBody* ball = nullptr;
    load([&](World& w) {
        ground(w);
        shelf = &boxBody(w, {0, 2, 0}, "Shelf");
        shelf->setKinematic(true);
    });
    shelf->object().setActive(false);
    EXPECT_FALSE(shelf->handle());
    steps(1);
    EXPECT_NEAR(dropDistance(physics, 0, 0), 10.0f, 1e-3f);  // straight to the ground
    ball = &ballBody(world, {0, 4, 0});
    seconds(2.0);
    EXPECT_NEAR(ball->object().position().y, 0.5f, 0.03f);  // fell through where the shelf was

    shelf->object().setActive(true);
    EXPECT_TRUE(shelf->handle());
    steps(1);
    EXPECT_NEAR(dropDistance(physics, 0.4f, 0, shelf->object().getComponent<Collider>()), 7.5f,
                1e-3f);
    // Made again as it was set up: kinematic, so it stays up.
    seconds(0.5);
    EXPECT_EQ(shelf->object().position(), Vec3(0, 2, 0));
    shelf->setKinematic(false);
    seconds(1.0);
    EXPECT_LT(shelf->object().position().y, 1.6f);  // now it falls onto the ball
}

TEST_F(Colliders, ADisabledColliderLeavesThePhysicsAndComesBackWhereItsObjectIs) {
    Collider* c = nullptr;
    Collider* onBody = nullptr;
    RigidBody* body = nullptr;
    load([&](World& w) {
        GameObject& wall = w.createObject("Wall");
        wall.setPosition({0, 1, 0});
        c = &wall.addComponent<Collider>(Collider::box(Vec3(1)));
        body = &boxBody(w, {3, 5, 0}, "Crate");
        body->setKinematic(true);
        onBody = body->object().getComponent<Collider>();
    });
    c->setEnabled(false);
    onBody->setEnabled(false);
    EXPECT_EQ(dropDistance(physics, 0, 0, c), -1.0f);
    EXPECT_EQ(physics.server().colliders(body->handle()).size(), 0u);

    // Moved while disabled: enabling it puts it where its object stands now.
    c->object().setPosition({0, 2, 0});
    c->setEnabled(true);
    onBody->setEnabled(true);
    steps(1);
    EXPECT_NEAR(dropDistance(physics, 0, 0, c), 10.0f - 2.5f, 1e-3f);
    EXPECT_EQ(onBody->attachedRigidbody(), body);

    // A disabled collider stays out when its object comes back to life.
    c->setEnabled(false);
    c->object().setActive(false);
    c->object().setActive(true);
    EXPECT_EQ(dropDistance(physics, 0, 0, c), -1.0f);
}

}  // namespace
// Static colliders of one object share one actor in the server: each still answers for itself,
// follows the object, and the rest stay when one of them goes.
TEST_F(Colliders, StaticCollidersOfOneObjectMoveTogetherAndGoOneByOne) {
    GameObject* holder = nullptr;
    Collider* left = nullptr;
    Collider* right = nullptr;
    load([&](World& w) {
        holder = &w.createObject("Holder");
        left = &holder->addComponent<Collider>(Collider::box(Vec3(1), {-2, 0, 0}));
        right = &holder->addComponent<Collider>(Collider::box(Vec3(1), {2, 0, 0}));
    });
    steps(1);
    EXPECT_EQ(physics.server().colliderActor(left->handle()),
              physics.server().colliderActor(right->handle()));
    EXPECT_NEAR(dropDistance(physics, -2, 0, left), 9.5f, 1e-3f);
    EXPECT_NEAR(dropDistance(physics, 2, 0, right), 9.5f, 1e-3f);

    holder->setPosition({0, 3, 5});
    steps(1);
    EXPECT_NEAR(dropDistance(physics, -2, 5, left), 6.5f, 1e-3f);
    EXPECT_NEAR(dropDistance(physics, 2, 5, right), 6.5f, 1e-3f);
    EXPECT_LT(dropDistance(physics, 2, 0), 0.0f) << "still hit where it was";

    world.destroy(*left);
    steps(1);
    EXPECT_LT(dropDistance(physics, -2, 5), 0.0f);
    EXPECT_NEAR(dropDistance(physics, 2, 5, right), 6.5f, 1e-3f);
    holder->setPosition({0, 1, 0});
    steps(1);
    EXPECT_NEAR(dropDistance(physics, 2, 0, right), 8.5f, 1e-3f);
}

}  // namespace engine::test
