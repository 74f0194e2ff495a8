// Ray casts: every hit, nearest first, filtered by collider layer.
#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

class Raycast : public PhysicsTest {
protected:
    ColliderId near0, trig9, mid9, far9;

    // Builds a static unit cube centred on `at`, so a ray along x meets its near face half a unit
    // before the centre. The layer is set on the shape, not on the body, and that is the layer the
    // mask tests below filter by.
    ColliderId place(glm::vec3 at, std::uint32_t layer, bool isTrigger = false) {
        BodyId b = physics->createStatic(StaticDef{Pose{at, {}}});
        ShapeDef s = box({1, 1, 1});
        s.layer = layer;
        s.isTrigger = isTrigger;
        return physics->addCollider(b, s);
    }

    void SetUp() override {
        PhysicsTest::SetUp();
        // Made out of order, so that sorting by distance is what puts them in order.
        far9 = place({8, 0, 0}, 9);
        near0 = place({2, 0, 0}, 0);
        mid9 = place({5, 0, 0}, 9);
        trig9 = place({3.5f, 0, 0}, 9, /*isTrigger=*/true);
    }
};

TEST_F(Raycast, ReturnsEveryHitNearestFirstTriggersIncluded) {
    // The direction has length 2 on purpose: the expected distances are in world units, not
    // multiples of the direction's length. The cube centred at x = 2 is entered at 1.5, and the
    // one at x = 8 at 7.5.
    const auto hits = physics->raycastAll({0, 0, 0}, {2, 0, 0}, 100.0f);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider, near0);
    EXPECT_EQ(hits[1].collider, trig9);
    EXPECT_EQ(hits[2].collider, mid9);
    EXPECT_EQ(hits[3].collider, far9);
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hits[3].distance, 7.5f, 1e-3f);
    // The hit point lies on the face the ray enters, 5 - 0.5 = 4.5, and the normal points back
    // towards the ray's origin.
    EXPECT_NEAR(glm::distance(hits[2].point, glm::vec3(4.5f, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(hits[2].normal, glm::vec3(-1, 0, 0)), 0.0f, 1e-3f);
}

struct MaskCase {
    const char* name;
    std::uint32_t mask;
    float maxDistance;
    std::size_t expectedHits;
};

// Deriving from Raycast gives each case the same four colliders from SetUp.
class RaycastMask : public Raycast, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMask, FiltersByLayerAndDistance) {
    const auto hits =
        physics->raycastAll({0, 0, 0}, {1, 0, 0}, GetParam().maxDistance, GetParam().mask);
    EXPECT_EQ(hits.size(), GetParam().expectedHits);
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    for (const RayHit& h : hits) {
        // Bit n of the mask admits layer n, so 512 = 1 << 9 admits layer 9 and 1 admits layer 0.
        EXPECT_NE(GetParam().mask & (1u << physics->colliderDef(h.collider).layer), 0u);
        EXPECT_LE(h.distance, GetParam().maxDistance);
    }
}

// Along x the near faces stand at 1.5 (layer 0), 3.0, 4.5 and 7.5 (all layer 9). Mask 512
// therefore finds three, and the 4.0 ray stops after the first two. An infinite length must be
// accepted and give the same hits as a long finite one.
INSTANTIATE_TEST_SUITE_P(Masks, RaycastMask,
                         ::testing::Values(MaskCase{"layer9Only", 512u, 100.0f, 3},
                                           MaskCase{"layer0Only", 1u, 100.0f, 1},
                                           MaskCase{"noLayer", 0u, 100.0f, 0},
                                           MaskCase{"everything", ~0u, 100.0f, 4},
                                           MaskCase{"shortRay", ~0u, 4.0f, 2},
                                           MaskCase{"infiniteRay", 512u, INFINITY, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Raycast, TellsTheCompoundChildAndItsLayer) {
    BodyDef def = freeBody();
    def.useGravity = false;
    BodyId b = body({0, 10, 0}, def);
    // The two children cover x from -1.5 to -0.5 and from 0.5 to 1.5, so a vertical ray at x = -1
    // or x = 1 can meet only one of them. Their tops are at y = 10.5, which a ray from y = 20
    // reaches after 9.5.
    ShapeDef left = box({1, 1, 1}, {-1, 0, 0});
    ShapeDef right = box({1, 1, 1}, {1, 0, 0});
    right.layer = 9;
    ColliderId l = physics->addCollider(b, left);
    ColliderId r = physics->addCollider(b, right);
    auto down = [&](float x, std::uint32_t mask) {
        return physics->raycastAll({x, 20, 0}, {0, -1, 0}, 15.0f, mask);
    };
    ASSERT_EQ(down(-1, ~0u).size(), 1u);
    EXPECT_EQ(down(-1, ~0u)[0].collider, l);
    ASSERT_EQ(down(1, ~0u).size(), 1u);
    EXPECT_EQ(down(1, ~0u)[0].collider, r);
    EXPECT_TRUE(down(-1, 512u).empty());
    EXPECT_EQ(down(1, 512u).size(), 1u);
    EXPECT_NEAR(down(1, 512u)[0].distance, 9.5f, 1e-3f);
}

TEST_F(Raycast, SeesATeleportedBodyAtOnce) {
    BodyId b = boxBody({0, 30, 0});
    ColliderId c = physics->colliders(b).at(0);
    // No step runs between the move and the cast, so the query itself must see the new pose. The
    // cube's near face is then at z = 19.5, which is 9.5 from the ray's start.
    physics->setPose(b, Pose{{0, 0, 20}, {}});
    const auto hits = physics->raycastAll({0, 0, 10}, {0, 0, 1}, 20.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, c);
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-3f);
}

TEST_F(Raycast, ZeroDirectionIsRefused) {
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(physics->raycastAll({0, 0, 0}, {0, 0, 0}, 10.0f).empty());
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("zero direction"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
