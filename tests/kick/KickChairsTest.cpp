// The thirty-one kick chairs: built as the kick mode expects, and each one playable.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "KickFixture.h"
#include "kick/StairSensor.h"
#include "platform/core/World.h"
#include "platform/dynamics/Collider.h"
#include "platform/dynamics/RigidBody.h"
#include "scene/chairs/ChairCatalogue.h"

namespace tumbleseat::test {
namespace {

using engine::GameObject;

TEST(ChairCatalogue, ThirtyDesignsOfDistinctNamesInEveryStyle) {
    std::set<std::string> names;
    std::set<int> styles;
    for (const ChairDesign& d : chairDesigns()) {
        names.insert(d.name);
        styles.insert(int(d.style));
        const auto parts = chairParts(d);
        EXPECT_GE(parts.size(), 3u) << d.name;
        for (const ChairPart& p : parts) {
            EXPECT_GT(p.size.x, 0) << d.name;
            EXPECT_GT(p.size.y, 0) << d.name;
            EXPECT_GT(p.size.z, 0) << d.name;
            EXPECT_GE(p.centre.y - p.size.y / 2, -1e-4f) << d.name << ": below the floor";
        }
    }
    EXPECT_EQ(names.size(), 30u);
    EXPECT_EQ(styles.size(), 18u);
}

// What the kick mode relies on: the tag, a body of unit mass (the kick's impulse is its
// launch velocity), and every collider two levels below the root, tagged for the sensors.
TEST(KickChairs, EveryTemplateIsBuiltAsTheKickModeExpects) {
    test::GameFixture g;
    const auto& prefabs = g.input().chairPrefabs;
    for (std::size_t i = 0; i < prefabs.size(); ++i) {
        SCOPED_TRACE(i);
        GameObject* chair = prefabs[i];
        ASSERT_NE(chair, nullptr);
        EXPECT_EQ(chair->tag(), "chair");
        auto* body = chair->getComponent<engine::RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->mass(), 1.0f);
        EXPECT_TRUE(body->isKinematic());
        int colliders = 0;
        chair->visit([&](GameObject& o) {
            for (engine::Collider* c : o.getComponents<engine::Collider>()) {
                ++colliders;
                EXPECT_FALSE(c->isTrigger()) << o.path();
                ASSERT_NE(o.parent(), nullptr);
                EXPECT_EQ(o.parent()->parent(), chair) << o.path();
                EXPECT_EQ(o.tag(), "chair") << o.path();
            }
        });
        EXPECT_GE(colliders, 3);
    }
}

// Each chair, made as the kick chair and set down loose on the first platform, stands. One case
// a chair model, each in a game of its own.
class KickChairModel : public ::testing::TestWithParam<int> {};

TEST_P(KickChairModel, StandsUprightOnAPlatform) {
    const int model = GetParam();
    test::KickFixture g;
    g.enterKickMode();
    g.input().chairModel = model;
    g.input().xTarget = -3.0f * float(model);
    g.game().lastUnlockedChair = model;
    g.tap();
    KickModeManager& k = g.kick();
    auto* body = k.kickChair->getComponent<engine::RigidBody>();
    k.kickChair->setPosition(k.kickChair->position() + engine::Vec3(0, 0.05f, 0));
    body->setKinematic(false);
    g.frames(90);
    EXPECT_TRUE(
        StairSensor::landed(k.kickChair->eulerAngles().x, k.kickChair->position().y, 0.65f, true));
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(EveryChair, KickChairModel, ::testing::Range(0, 31));

// With the trail on, the first chair's kick chair is also the chair the colour offers paint.
// Another chair chosen on the carousel replaces the kick chair; the next restart paints what
// is left, not the chair that went.
TEST(KickChairs, AChairChosenAfterTheFirstLeavesNothingPointingAtTheOldOne) {
    test::KickFixture g;
    main& m = g.game();
    InputControl& in = g.input();
    m.userSharedGame = true;
    m.lastUnlockedChair = 1;
    g.enterKickMode();
    g.tap();  // the first chair, 0, is shown: the press starts the kick run with it
    const std::uint64_t first = g.kick().kickChair->id();
    ASSERT_EQ(static_cast<GameObject*>(in.chairTransform),
              static_cast<GameObject*>(g.kick().kickChair));

    m.restartGame();
    in.xTarget = -3.0f;  // the carousel shows chair 1
    g.tap();
    g.frames(2);
    ASSERT_EQ(in.chairModel, 1);
    ASSERT_EQ(g.world().objectById(first), nullptr) << "the first kick chair is gone";
    EXPECT_EQ(static_cast<GameObject*>(in.chairTransform), nullptr);
    m.restartGame();  // paints the chair of the colour offers
    g.frames(2);
    EXPECT_EQ(m.state, kIdle);
}

// The carousel's touch area follows the carousel's activation; the reload that takes both away
// disables the carousel while its area still exists.
TEST(KickChairs, TheSceneReloadsWithTheCarouselShown) {
    test::KickFixture g;
    g.enterKickMode();
    ASSERT_TRUE(g.input().unlockableChairs->activeInHierarchy());
    g.game().restartScene();
    g.frames(30);
    EXPECT_EQ(g.game().mode, kStack) << "the scene started again";
}

}  // namespace
}  // namespace tumbleseat::test
