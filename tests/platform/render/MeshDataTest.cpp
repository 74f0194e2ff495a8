/*
 * Checks the generated primitive meshes against known bounds and for consistent winding. Each mesh
 * kind comes with its expected minimum and maximum corner, and both parameterised tests generate
 * the mesh afresh from that kind. The first test looks at vertices alone, the second at the
 * triangles the indices form.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/MeshData.h"

namespace engine {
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
    // Starts inverted, so the first vertex replaces both corners.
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
        // The cross product follows the winding order, so swapping two indices flips its sign. Its
        // length is twice the triangle's area.
        const glm::vec3 geometric = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(geometric) < 1e-7f) continue;  // pole slivers
        // Only the sign of the dot product matters, so the sum needs no normalising.
        const glm::vec3 shading = a.normal + b.normal + c.normal;
        EXPECT_GT(glm::dot(geometric, shading), 0.0f) << "triangle " << i / 3;
        const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
        // The other shapes are convex around the origin, so an outward face points the same way as
        // its centre. The plane lies at y = 0 and contains the origin, which makes that product
        // zero.
        if (GetParam().kind != MeshKind::Plane) {
            EXPECT_GT(glm::dot(geometric, centre), 0.0f) << "triangle " << i / 3 << " faces in";
        }
        ++faces;
    }
    // Two is what the flat plane needs as a minimum; the check also fails if the sliver test
    // skipped every triangle.
    EXPECT_GE(faces, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshDataTest,
    ::testing::Values(Expected{MeshKind::Box, "box", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      Expected{MeshKind::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      Expected{MeshKind::Sphere, "sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
                      Expected{MeshKind::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      Expected{MeshKind::Plane, "plane", {-5, 0, -5}, {5, 0, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
