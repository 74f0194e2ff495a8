// The object tree: names, positions, paths, activity, and poses under moving parents.
#include <algorithm>
#include <glm/gtc/epsilon.hpp>

#include "CoreFixture.h"

using namespace engine;
using coretest::CoreTest;

namespace engine::test {
namespace {

void expectNear(const Vec3& actual, const Vec3& expected, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, eps)))
        << "got (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

/// Same rotation (a quaternion and its negation are one rotation).
void expectSameRotation(const Quat& a, const Quat& b, float eps = 1e-4f) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, eps);
}

class TreeTest : public CoreTest {
protected:
    // a ─┬─ x
    //    ├─ y
    //    └─ z ─┬─ b ── leaf
    //          └─ c
    void SetUp() override {
        build([this](World& w) {
            a = &w.createObject("a");
            x = &w.createObject("x", a);
            y = &w.createObject("y", a);
            z = &w.createObject("z", a);
            b = &w.createObject("b", z);
            c = &w.createObject("c", z);
            leaf = &w.createObject("leaf", b);
            w.createObject("other");
        });
    }
    GameObject *a{}, *x{}, *y{}, *z{}, *b{}, *c{}, *leaf{};
};

TEST_F(TreeTest, ChildrenKeepCreationOrder) {
    ASSERT_EQ(a->childCount(), 3u);
    EXPECT_EQ(a->child(0), x);
    EXPECT_EQ(a->child(1), y);
    EXPECT_EQ(a->child(2), z);
    EXPECT_EQ(a->child(3), nullptr);  // out of range: a message, not a crash
    EXPECT_EQ(z->siblingIndex(), 2u);
    EXPECT_EQ(c->siblingIndex(), 1u);
    EXPECT_EQ(leaf->parent(), b);
    EXPECT_EQ(leaf->path(), "a/z/b/leaf");
}

TEST_F(TreeTest, PathsMixNamesAndPositions) {
    const struct {
        const char* path;
        GameObject* expected;
    } cases[] = {
        {"a", a},
        {"a/2/b", b},
        {"a/z/b", b},
        {"a/2/0/0", leaf},
        {"a/z/1", c},
        {"a/0", x},
        {"a/3", nullptr},
        {"a/q", nullptr},
        {"nope", nullptr},
        {"a/2/b/0/0", nullptr},
        {"a/2/-1", nullptr},
    };
    for (const auto& tc : cases) EXPECT_EQ(world.find(tc.path), tc.expected) << tc.path;
    // Relative look-ups from an object.
    EXPECT_EQ(z->find("0/leaf"), leaf);
    EXPECT_EQ(z->find("1"), c);
    EXPECT_EQ(z->find("leaf"), nullptr);  // only children, not grandchildren, by name
}

// Copies are named like their template: "Name[n]" picks the n-th of a name, among children
// and among roots, and every object's unique path finds that very object again.
TEST_F(CoreTest, CopiesOfOneNameAreFoundByNameAndPosition) {
    GameObject *root{}, *first{}, *second{}, *third{}, *literal{}, *rootCopy{}, *deep{};
    build([&](World& w) {
        root = &w.createObject("stack");
        first = &w.createObject("Chair", root);
        w.createObject("Other", root);
        second = &w.createObject("Chair", root);
        literal = &w.createObject("Chair[1]", root);
        third = &w.createObject("Chair", root);
        w.createObject("stack");
        rootCopy = &w.createObject("stack");
        deep = &w.createObject("Chair", rootCopy);
    });
    const struct {
        const char* path;
        GameObject* expected;
    } cases[] = {
        {"stack/Chair", first},      {"stack/Chair[0]", first},    {"stack/Chair[2]", third},
        {"stack/Chair[1]", literal},  // a child of that very name comes first
        {"stack/Chair[3]", nullptr}, {"stack/Chair[-1]", nullptr}, {"stack/Chair[x]", nullptr},
        {"stack/Chair[]", nullptr},  {"stack[2]/Chair", deep},     {"stack[2]/Chair[0]", deep},
        {"stack[1]/Chair", nullptr}, {"stack[3]", nullptr},
    };
    for (const auto& tc : cases) EXPECT_EQ(world.find(tc.path), tc.expected) << tc.path;
    for (GameObject* o : {root, first, second, third, literal, rootCopy, deep})
        EXPECT_EQ(world.find(o->uniquePath()), o) << o->uniquePath();
    EXPECT_EQ(third->uniquePath(), "stack/Chair[2]");
    EXPECT_EQ(second->uniquePath(), "stack/2");  // "Chair[1]" would find the literal name
    EXPECT_EQ(deep->uniquePath(), "stack[2]/Chair");
}

TEST_F(TreeTest, TagAndLayer) {
    EXPECT_EQ(b->tag(), "Untagged");
    c->setTag("Goal");
    EXPECT_EQ(world.findWithTag("Goal"), c);
    c->setActive(false);
    EXPECT_EQ(world.findWithTag("Goal"), nullptr) << "inactive objects are not found by tag";

    b->setLayer(9);
    EXPECT_EQ(b->layer(), 9);
    b->setLayer(32);  // misuse: refused with a message
    b->setLayer(-1);
    EXPECT_EQ(b->layer(), 9);
}

TEST_F(TreeTest, ChildOfInactiveParentIsInactiveInHierarchy) {
    y->setActive(false);  // own flag off: stays off whatever its parent does
    z->setActive(false);
    EXPECT_FALSE(z->activeSelf());
    for (GameObject* o : {b, c, leaf}) {
        EXPECT_TRUE(o->activeSelf()) << o->path();
        EXPECT_FALSE(o->activeInHierarchy()) << o->path();
    }
    // Switching a child on under an inactive parent does not make it active.
    c->setActive(false);
    c->setActive(true);
    EXPECT_FALSE(c->activeInHierarchy());

    a->setActive(false);
    a->setActive(true);
    EXPECT_TRUE(x->activeInHierarchy());
    EXPECT_FALSE(y->activeInHierarchy());
    EXPECT_FALSE(b->activeInHierarchy()) << "z itself is still off";

    z->setActive(true);
    for (GameObject* o : {z, b, c, leaf}) EXPECT_TRUE(o->activeInHierarchy()) << o->path();
    EXPECT_FALSE(y->activeInHierarchy());
}

TEST_F(TreeTest, SceneBuiltInactiveStartsInactive) {
    World w2;
    GameObject* child = nullptr;
    w2.setSceneBuilder([&](World& w) {
        GameObject& root = w.createObject("root");
        root.setActive(false);
        child = &w.createObject("child", &root);
    });
    w2.loadScene();
    EXPECT_FALSE(child->activeInHierarchy());
    w2.find("root")->setActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

// Parent at (1, 2, 3), turned 90 degrees about y, scaled 2: its local x axis points to world -z
// and one local unit is two metres.
class PoseTest : public CoreTest {
protected:
    void SetUp() override {
        build([this](World& w) {
            parent = &w.createObject("parent");
            parent->setLocalPosition({1, 2, 3});
            parent->setLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
            parent->setLocalScale(Vec3(2.0f));
            child = &w.createObject("child", parent);
            loose = &w.createObject("loose");
        });
    }
    GameObject *parent{}, *child{}, *loose{};
};

TEST_F(PoseTest, WorldPoseFromLocalUnderRotatedScaledParent) {
    const struct {
        Vec3 local, world;
    } cases[] = {
        {{0, 0, 0}, {1, 2, 3}}, {{1, 0, 0}, {1, 2, 1}},  // local x -> world -z, doubled
        {{0, 0, 1}, {3, 2, 3}},                          // local z -> world +x
        {{0, 1, 0}, {1, 4, 3}},                          // y unchanged by the turn
        {{1, 1, 1}, {3, 4, 1}},
    };
    for (const auto& tc : cases) {
        child->setLocalPosition(tc.local);
        expectNear(child->position(), tc.world);
    }
    child->setLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)));
    expectSameRotation(child->rotation(), glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)) *
                                              glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)));
    // Child's own forward (local +z) turned about x becomes -y, then the parent's turn leaves y.
    expectNear(child->forward(), {0, -1, 0});
    child->setLocalScale({1, 3, 1});
    expectNear(child->lossyScale(), {2, 6, 2});
}

TEST_F(PoseTest, SettingWorldPoseSolvesForLocal) {
    child->setPosition({3, 4, 1});
    expectNear(child->localPosition(), {1, 1, 1});
    expectNear(child->position(), {3, 4, 1});

    const Quat target = glm::angleAxis(glm::radians(30.0f), glm::normalize(Vec3(1, 1, 0)));
    child->setRotation(target);
    expectSameRotation(child->rotation(), target);
    expectSameRotation(parent->rotation() * child->localRotation(), target);

    // A grandchild follows both parents.
    GameObject& grand = world.createObject("grand", child);
    grand.setLocalPosition({0, 0, 0});
    expectNear(grand.position(), {3, 4, 1});
}

TEST_F(PoseTest, ReparentingKeepsWorldPoseUnlessAskedNot) {
    loose->setLocalPosition({5, 0, -2});
    loose->setLocalEulerAngles({0, 45, 0});
    loose->setLocalScale(Vec3(4.0f));
    const Vec3 pos = loose->position();
    const Quat rot = loose->rotation();

    loose->setParent(child);
    EXPECT_EQ(loose->parent(), child);
    EXPECT_EQ(child->child(child->childCount() - 1), loose) << "joins as the last child";
    expectNear(loose->position(), pos);
    expectSameRotation(loose->rotation(), rot);
    expectNear(loose->lossyScale(), Vec3(4.0f));
    expectNear(loose->localScale(), Vec3(2.0f));
    EXPECT_EQ(world.find("loose"), nullptr) << "no longer a root";

    loose->setParent(nullptr);
    expectNear(loose->localPosition(), pos);
    expectNear(loose->localScale(), Vec3(4.0f));
    EXPECT_EQ(world.find("loose"), loose);

    loose->setParent(parent, /*keepWorldPose=*/false);
    expectNear(loose->localPosition(), pos);
    expectNear(loose->position(), {1 - 4, 2, 3 - 10});  // local (5,0,-2): x->-z, z->x, doubled
}

TEST_F(PoseTest, ReparentingRefusesCyclesAndFollowsNewParentActivity) {
    parent->setParent(child);  // would become its own descendant
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(child->parent(), parent);

    parent->setActive(false);
    loose->setParent(child);
    EXPECT_TRUE(loose->activeSelf());
    EXPECT_FALSE(loose->activeInHierarchy());
    loose->setParent(nullptr);
    EXPECT_TRUE(loose->activeInHierarchy());
}

// World poses are cached: the cache must follow every change above the object, and the
// version tells a reader whether to read again.
TEST_F(PoseTest, CachedWorldPoseFollowsAncestorsAndReparenting) {
    GameObject& grandchild = world.createObject("grandchild", child);
    grandchild.setLocalPosition({0, 0, 1});
    expectNear(grandchild.position(), {3, 2, 3});
    const auto version = grandchild.worldPoseVersion();
    grandchild.position();
    EXPECT_EQ(grandchild.worldPoseVersion(), version) << "reading changed the version";

    parent->setLocalPosition({1, 12, 3});  // two levels up
    EXPECT_NE(grandchild.worldPoseVersion(), version);
    expectNear(grandchild.position(), {3, 12, 3});
    parent->setLocalScale(Vec3(1.0f));
    expectNear(grandchild.position(), {2, 12, 3});
    expectNear(grandchild.lossyScale(), Vec3(1.0f));

    child->setParent(loose, false);  // the local pose is kept, the parent is another
    expectNear(grandchild.position(), {0, 0, 1});
    expectSameRotation(grandchild.rotation(), Quat(1, 0, 0, 0));
    EXPECT_EQ(grandchild.localToWorld()[3], Vec4(0, 0, 1, 1));
}

TEST_F(PoseTest, WatchedObjectsReportMovesFromAboveAndNewLayers) {
    child->watchChanges();
    world.takeWatchedChanges();
    child->position();
    loose->setLocalPosition({5, 0, 0});
    EXPECT_TRUE(world.takeWatchedChanges().empty()) << "an unwatched object reported";

    parent->setLocalPosition({0, 1, 0});
    auto changes = world.takeWatchedChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], child->id());
    child->position();  // read, so the next change is reported again
    child->setLayer(3);
    child->setLocalRotation(glm::angleAxis(1.0f, Vec3(0, 1, 0)));
    changes = world.takeWatchedChanges();
    EXPECT_EQ(std::count(changes.begin(), changes.end(), child->id()), 2);
}

}  // namespace
}  // namespace engine::test
