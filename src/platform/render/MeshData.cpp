#include "platform/render/MeshData.h"

#include <cassert>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 12;     // pole to pole on spheres

std::uint16_t index(std::size_t i) {
    assert(i <= 0xffff);
    return static_cast<std::uint16_t>(i);
}

// Adds the quad a-b-c-d (counter-clockwise seen from the front) as two triangles.
void addQuad(MeshData& m, std::size_t a, std::size_t b, std::size_t c, std::size_t d) {
    m.indices.insert(m.indices.end(), {index(a), index(b), index(c), index(a), index(c), index(d)});
}

MeshData box() {
    MeshData m;
    // Each face: normal and two in-plane axes u, v with u x v = normal.
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        const glm::vec3 u =
            std::abs(n.y) > 0.5f ? glm::vec3(0, 0, n.y > 0 ? -1 : 1) : glm::vec3(-n.z, 0, n.x);
        const glm::vec3 v = glm::cross(n, u);
        const std::size_t base = m.vertices.size();
        for (const glm::vec2 c :
             {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            // u x v == n, so walking (-u-v) -> (+u-v) -> (+u+v) is counter-clockwise.
            m.vertices.push_back({0.5f * (n + c.x * glm::cross(v, n) + c.y * v), n});
        }
        addQuad(m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

MeshData plane() {
    MeshData m;
    const glm::vec3 up(0, 1, 0);
    m.vertices = {{{-5, 0, 5}, up}, {{5, 0, 5}, up}, {{5, 0, -5}, up}, {{-5, 0, -5}, up}};
    addQuad(m, 0, 1, 2, 3);
    return m;
}

// A ring of vertices at height y with the given radius and normals.
void addRing(MeshData& m, float y, float radius, float normalY, float normalRadial) {
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
        const glm::vec3 radial(std::cos(a), 0, -std::sin(a));
        const glm::vec3 n = glm::normalize(radial * normalRadial + glm::vec3(0, normalY, 0));
        m.vertices.push_back({radial * radius + glm::vec3(0, y, 0), n});
    }
}

// Joins consecutive rings, first ring on top; angle grows counter-clockwise seen from +y.
void stitchRings(MeshData& m, std::size_t firstRing, int ringCount) {
    const std::size_t stride = kSegments + 1;
    for (int r = 0; r + 1 < ringCount; ++r) {
        const std::size_t top = firstRing + static_cast<std::size_t>(r) * stride;
        const std::size_t bottom = top + stride;
        for (std::size_t s = 0; s < kSegments; ++s) {
            addQuad(m, top + s, bottom + s, bottom + s + 1, top + s + 1);
        }
    }
}

void addCap(MeshData& m, float y, bool up) {
    const std::size_t centre = m.vertices.size();
    const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    m.vertices.push_back({{0, y, 0}, n});
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
        m.vertices.push_back({{0.5f * std::cos(a), y, -0.5f * std::sin(a)}, n});
    }
    for (std::size_t s = 0; s < kSegments; ++s) {
        const std::size_t a = centre + 1 + s;
        if (up) {
            m.indices.insert(m.indices.end(), {index(centre), index(a), index(a + 1)});
        } else {
            m.indices.insert(m.indices.end(), {index(centre), index(a + 1), index(a)});
        }
    }
}

MeshData cylinder() {
    MeshData m;
    addRing(m, 1.0f, 0.5f, 0, 1);
    addRing(m, -1.0f, 0.5f, 0, 1);
    stitchRings(m, 0, 2);
    addCap(m, 1.0f, true);
    addCap(m, -1.0f, false);
    return m;
}

// Sphere of radius 0.5 whose upper half is raised by `stretch` and lower half lowered by it;
// stretch 0 is the sphere, 0.5 the capsule (the duplicated equator forms its straight side).
MeshData roundedShape(float stretch) {
    MeshData m;
    const int half = kRings / 2;
    int ringCount = 0;
    for (int r = 0; r <= kRings; ++r) {
        const float lat = kPi * 0.5f - kPi * static_cast<float>(r) / kRings;
        const float c = std::cos(lat);
        const float s = std::sin(lat);
        if (r == half && stretch > 0) {
            addRing(m, stretch, 0.5f, 0, 1);
            ++ringCount;
            addRing(m, -stretch, 0.5f, 0, 1);
        } else {
            addRing(m, 0.5f * s + (r < half ? stretch : -stretch), 0.5f * c, s, c);
        }
        ++ringCount;
    }
    stitchRings(m, 0, ringCount);
    return m;
}

}  // namespace

MeshData generateMesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return box();
        case MeshKind::Cylinder:
            return cylinder();
        case MeshKind::Sphere:
            return roundedShape(0.0f);
        case MeshKind::Capsule:
            return roundedShape(0.5f);
        case MeshKind::Plane:
            return plane();
    }
    assert(false && "unknown mesh kind");
    return {};
}

float meshBoundingRadius(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return std::sqrt(3.0f) * 0.5f;
        case MeshKind::Cylinder:
            return std::sqrt(1.25f);
        case MeshKind::Sphere:
            return 0.5f;
        case MeshKind::Capsule:
            return 1.0f;
        case MeshKind::Plane:
            return std::sqrt(50.0f);
    }
    return 1.0f;
}

}  // namespace engine
