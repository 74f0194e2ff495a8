#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "gl/MeshData.h"

namespace engine::test {
namespace {

struct Expected {
    MeshKind kind;
    const char* name;
    glm::vec3 min;
    glm::vec3 max;
};

class MeshDataTest : public ::testing::TestWithParam<Expected> {};

TEST_P(MeshDataTest, SizeMatchesTheCommonPrimitives) {
    const MeshData m = generateMesh(GetParam().kind);
    ASSERT_FALSE(m.vertices.empty());
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_LE(glm::length(v.position), meshBoundingRadius(GetParam().kind) + 1e-4f);
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(lo[a], GetParam().min[a], 1e-4f) << "axis " << a;
        EXPECT_NEAR(hi[a], GetParam().max[a], 1e-4f) << "axis " << a;
    }
}

// Back faces are culled: a triangle wound the wrong way would make a hole in the mesh.
TEST_P(MeshDataTest, TrianglesFaceOutwards) {
    const MeshData m = generateMesh(GetParam().kind);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    int faces = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        const glm::vec3 geometric = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(geometric) < 1e-7f) continue;  // pole slivers
        const glm::vec3 shading = a.normal + b.normal + c.normal;
        EXPECT_GT(glm::dot(geometric, shading), 0.0f) << "triangle " << i / 3;
        const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
        if (GetParam().kind != MeshKind::Plane && GetParam().kind != MeshKind::Grid) {
            EXPECT_GT(glm::dot(geometric, centre), 0.0f) << "triangle " << i / 3 << " faces in";
        }
        ++faces;
    }
    EXPECT_GE(faces, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshDataTest,
    ::testing::Values(Expected{MeshKind::Box, "box", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      Expected{MeshKind::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      Expected{MeshKind::Sphere, "sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      Expected{MeshKind::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      Expected{MeshKind::Plane, "plane", {-5, 0, -5}, {5, 0, 5}},
                      Expected{MeshKind::Grid, "grid", {-5, 0, -5}, {5, 0, 5}},
                      // Unrounded, the rounded box is the box (the shader rounds it).
                      Expected{MeshKind::RoundedBox, "roundedbox", glm::vec3(-0.5f),
                               glm::vec3(0.5f)},
                      // Nine facets: the widest points are at 0 and 80 degrees round y.
                      Expected{MeshKind::Cone,
                               "cone",
                               {0.5f * std::cos(160.0f * 0.0174533f), -0.5f,
                                -0.5f * std::sin(80.0f * 0.0174533f)},
                               {0.5f, 0.5f, 0.5f * std::sin(80.0f * 0.0174533f)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The rounded box as the shader places it, for a long, flat slab: every vertex on the rounded
// surface (at the rounding radius from the box shrunk by that radius), its normal pointing
// away from that inner box, the flat faces on the box's own faces, and no triangle turned in.
TEST(RoundedBox, PlacedVerticesLieOnTheRoundedSurface) {
    const glm::vec3 size(2.6f, 0.7f, 5.6f);
    const float r = roundingRadius(size);
    EXPECT_FLOAT_EQ(r, 0.15f);
    EXPECT_FLOAT_EQ(roundingRadius({0.46f, 0.05f, 0.46f}), 0.0125f);
    const MeshData m = generateMesh(MeshKind::RoundedBox);
    const glm::vec3 inner = size * 0.5f - r;
    int onFace = 0;
    for (const MeshVertex& v : m.vertices) {
        const glm::vec3 p = placeRoundedVertex(v, size);
        const glm::vec3 nearest = glm::clamp(p, -inner, inner);
        EXPECT_NEAR(glm::length(p - nearest), r, 1e-4f);
        EXPECT_GT(glm::dot(p - nearest, v.normal), 0.99f * r);
        for (int a = 0; a < 3; ++a) EXPECT_LE(std::abs(p[a]), size[a] * 0.5f + 1e-4f);
        if (std::abs(std::abs(p.y) - size.y * 0.5f) < 1e-5f) ++onFace;
    }
    EXPECT_EQ(onFace, 8) << "the four flat corners of the top and of the bottom";
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const glm::vec3 a = placeRoundedVertex(m.vertices[m.indices[i]], size);
        const glm::vec3 b = placeRoundedVertex(m.vertices[m.indices[i + 1]], size);
        const glm::vec3 c = placeRoundedVertex(m.vertices[m.indices[i + 2]], size);
        const glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-9f) continue;  // the corner patches meet in one point
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f) << "triangle " << i / 3 << " faces in";
    }
}

// A rock is a closed faceted lump: every edge is shared by exactly two facets.
TEST(Rock, IsClosedAndWithinItsRadius) {
    const MeshData m = generateMesh(MeshKind::Rock);
    std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int>
        edges;
    auto key = [](const glm::vec3& p) { return std::make_tuple(p.x, p.y, p.z); };
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        for (int e = 0; e < 3; ++e) {
            auto a = key(m.vertices[m.indices[i + e]].position);
            auto b = key(m.vertices[m.indices[i + (e + 1) % 3]].position);
            ++edges[a < b ? std::make_pair(a, b) : std::make_pair(b, a)];
        }
    }
    EXPECT_EQ(edges.size(), 30u);
    for (const auto& [edge, count] : edges) EXPECT_EQ(count, 2);
    for (const MeshVertex& v : m.vertices)
        EXPECT_LE(glm::length(v.position), meshBoundingRadius(MeshKind::Rock) + 1e-5f);
}

}  // namespace
}  // namespace engine::test
