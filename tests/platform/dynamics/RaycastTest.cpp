// Ray casts in scene terms: every collider a ray meets within a distance whose object's layer
// is in the mask, nearest first, with the scene's Collider.
#include "DynamicsFixture.h"

namespace engine::test {
namespace {

constexpr int kLayer = 3;

/// Along +x from the origin: a static box at x = 2 (layer 0), a kinematic body's child box at
/// x = 5 and a dynamic body at x = 8 (both on layer 3), a trigger at x = 11 (layer 3). Made in
/// scrambled order so that the hits' order must come from their distance.
class Raycasts : public DynamicsTest {
protected:
    Collider* near = nullptr;
    Collider* middle = nullptr;
    Collider* far = nullptr;
    Collider* trigger = nullptr;

    void SetUp() override {
        load([&](World& w) {
            GameObject& f = w.createObject("Far");
            f.setLayer(kLayer);
            f.setPosition({8, 0, 0});
            far = &f.addComponent<Collider>(Collider::box(Vec3(1)));
            f.addComponent<RigidBody>().setUseGravity(false);

            GameObject& t = w.createObject("Trigger");
            t.setLayer(kLayer);
            t.setPosition({11, 0, 0});
            trigger = &t.addComponent<Collider>(Collider::box(Vec3(1)));
            trigger->setTrigger(true);

            GameObject& carrier = w.createObject("Carrier");
            carrier.setPosition({5, 3, 0});
            carrier.addComponent<RigidBody>().setKinematic(true);
            GameObject& m = w.createObject("Middle", &carrier);
            m.setLayer(kLayer);
            m.setLocalPosition({0, -3, 0});
            middle = &m.addComponent<Collider>(Collider::box(Vec3(1)));

            GameObject& n = w.createObject("Near");
            n.setPosition({2, 0, 0});
            near = &n.addComponent<Collider>(Collider::box(Vec3(1)));
        });
    }
};

struct RayCase {
    const char* name;
    float maxDistance;
    std::uint32_t mask;
    std::vector<std::string> hits;  // nearest first
};

class RaycastTable : public Raycasts, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTable, ReturnsEveryHitInRangeOnTheMaskNearestFirst) {
    const RayCase& c = GetParam();
    const auto hits = physics.raycastAll({0, 0, 0}, {1, 0, 0}, c.maxDistance, c.mask);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->object().name());
    EXPECT_EQ(names, c.hits);
    for (const auto& h : hits) {
        // Each box's near face is half a metre before its centre.
        const float expected = h.collider->object().position().x - 0.5f;
        EXPECT_NEAR(h.distance, expected, 1e-3f) << h.collider->object().name();
        EXPECT_NEAR(glm::distance(h.point, Vec3(expected, 0, 0)), 0.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTable,
    ::testing::Values(
        RayCase{"AllLayers", 10.0f, 0xffffffffu, {"Near", "Middle", "Far"}},
        RayCase{"TriggersIncluded", 20.0f, 0xffffffffu, {"Near", "Middle", "Far", "Trigger"}},
        RayCase{"OneLayer", 20.0f, 1u << kLayer, {"Middle", "Far", "Trigger"}},
        RayCase{"DefaultLayerOnly", 20.0f, 1u, {"Near"}},
        RayCase{"ShortRay", 4.0f, 1u << kLayer, {}},
        RayCase{"EndsInsideTheMiddleBox", 4.6f, 0xffffffffu, {"Near", "Middle"}},
        RayCase{"NoLayer", 20.0f, 1u << 9, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Raycasts, HitsCarryTheSceneCollider) {
    const auto hits = physics.raycastAll({0, 0, 0}, {2, 0, 0}, 20.0f);  // not unit length
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, middle);
    EXPECT_EQ(hits[1].collider->attachedRigidbody(),
              middle->object().parent()->getComponent<RigidBody>());
    EXPECT_EQ(hits[2].collider, far);
    EXPECT_EQ(hits[3].collider, trigger);
}

TEST_F(Raycasts, LayerSetAfterTheColliderIsMadeCounts) {
    GameObject& late = world.createObject("Late");
    late.setPosition({0, 0, 4});
    late.addComponent<Collider>(Collider::box(Vec3(1)));
    late.setLayer(9);  // game code often sets the layer last
    steps(1);
    const auto hits = physics.raycastAll({0, 0, 0}, {0, 0, 1}, 10.0f, 1u << 9);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0].collider->object(), &late);
}

TEST_F(Raycasts, DestroyedObjectsAreNoLongerHit) {
    world.destroy(near->object());
    world.destroy(*far);  // the collider alone; its body stays
    steps(1);
    std::vector<std::string> names;
    for (const auto& h : physics.raycastAll({0, 0, 0}, {1, 0, 0}, 20.0f))
        names.push_back(h.collider->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Middle", "Trigger"}));
}

}  // namespace
}  // namespace engine::test
