#include "gl/MeshData.h"

#include <algorithm>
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

// A box's six faces by their normals; each face is spanned by u = faceU(n) and v = n x u.
const glm::vec3 kFaceNormals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                   {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};

glm::vec3 faceU(const glm::vec3& n) {
    return std::abs(n.y) > 0.5f ? glm::vec3(0, 0, n.y > 0 ? -1 : 1) : glm::vec3(-n.z, 0, n.x);
}

MeshData box() {
    MeshData m;
    for (const glm::vec3& n : kFaceNormals) {
        const glm::vec3 u = faceU(n);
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

// The rounded box as the vertex shader expects it: each vertex's position is the corner of
// the unit box its patch belongs to (so with no rounding it is exactly the box) and its normal
// is the direction of the rounded surface there. The shader moves every vertex in by the
// rounding radius (in metres) and back out along that normal, so the radius does not stretch
// with the part's scale. Each face is a 3 x 3 patch: a flat middle, half-bevels at the edges,
// quarter corners; faces meet on shared points.
MeshData roundedBox() {
    MeshData m;
    for (const glm::vec3& n : kFaceNormals) {
        const glm::vec3 u = faceU(n);
        const glm::vec3 v = glm::cross(n, u);
        const glm::vec3 right = glm::cross(v, n);  // (right, v, n) is right-handed
        const std::size_t base = m.vertices.size();
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                const float cu = i < 2 ? -1.0f : 1.0f;
                const float cv = j < 2 ? -1.0f : 1.0f;
                const float eu = i == 0 ? -1.0f : i == 3 ? 1.0f : 0.0f;
                const float ev = j == 0 ? -1.0f : j == 3 ? 1.0f : 0.0f;
                const glm::vec3 corner = 0.5f * (n + cu * right + cv * v);
                const glm::vec3 dir = glm::normalize(n + eu * right + ev * v);
                m.vertices.push_back({corner, dir});
            }
        }
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                const std::size_t a = base + static_cast<std::size_t>(j * 4 + i);
                addQuad(m, a, a + 1, a + 5, a + 4);
            }
        }
    }
    return m;
}

// Flat-shaded triangle: its own three vertices with the face normal.
void addFacet(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const std::size_t base = m.vertices.size();
    m.vertices.push_back({a, n});
    m.vertices.push_back({b, n});
    m.vertices.push_back({c, n});
    m.indices.insert(m.indices.end(), {index(base), index(base + 1), index(base + 2)});
}

MeshData cone() {
    MeshData m;
    constexpr int kSides = 9;  // few facets: the low-poly tree's crown
    const glm::vec3 apex(0, 0.5f, 0);
    const glm::vec3 centre(0, -0.5f, 0);
    for (int s = 0; s < kSides; ++s) {
        const float a0 = 2.0f * kPi * static_cast<float>(s) / kSides;
        const float a1 = 2.0f * kPi * static_cast<float>(s + 1) / kSides;
        const glm::vec3 p0(0.5f * std::cos(a0), -0.5f, -0.5f * std::sin(a0));
        const glm::vec3 p1(0.5f * std::cos(a1), -0.5f, -0.5f * std::sin(a1));
        addFacet(m, p0, p1, apex);
        addFacet(m, centre, p1, p0);
    }
    return m;
}

// An icosahedron with its corners pulled in and out by fixed amounts: a stone, faceted.
MeshData rock() {
    MeshData m;
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    glm::vec3 p[12] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                       {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    const float pull[12] = {0.92f, 1.0f, 0.8f,  0.86f, 0.95f, 0.78f,
                            1.0f,  0.9f, 0.84f, 1.0f,  0.88f, 0.97f};
    for (int i = 0; i < 12; ++i) {
        p[i] = glm::normalize(p[i]) * 0.5f * pull[i];
        p[i].y *= 0.75f;  // stones sit flatter than they are wide
    }
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (const auto& f : faces) addFacet(m, p[f[0]], p[f[1]], p[f[2]]);
    return m;
}

// The plane in 16 x 16 cells, for the vertex swell: few cells, since a software rasteriser
// pays for every triangle it bins and the shading draws the small waves.
MeshData grid() {
    MeshData m;
    constexpr int kCells = 16;
    const glm::vec3 up(0, 1, 0);
    for (int j = 0; j <= kCells; ++j) {
        for (int i = 0; i <= kCells; ++i) {
            const float x = -5.0f + 10.0f * static_cast<float>(i) / kCells;
            const float z = 5.0f - 10.0f * static_cast<float>(j) / kCells;
            m.vertices.push_back({{x, 0, z}, up});
        }
    }
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            const std::size_t a = static_cast<std::size_t>(j * (kCells + 1) + i);
            addQuad(m, a, a + 1, a + kCells + 2, a + kCells + 1);
        }
    }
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
        case MeshKind::RoundedBox:
            return roundedBox();
        case MeshKind::Cone:
            return cone();
        case MeshKind::Rock:
            return rock();
        case MeshKind::Grid:
            return grid();
    }
    assert(false && "unknown mesh kind");
    return {};
}

float roundingRadius(const glm::vec3& size) {
    return std::min(std::min(size.x, std::min(size.y, size.z)) * 0.25f, 0.15f);
}

glm::vec3 placeRoundedVertex(const MeshVertex& v, const glm::vec3& size) {
    const float r = roundingRadius(size);
    return v.position * size + r * (v.normal - glm::sign(v.position));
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
        case MeshKind::Grid:
            return std::sqrt(50.0f);
        case MeshKind::RoundedBox:
            return std::sqrt(3.0f) * 0.5f;
        case MeshKind::Cone:
            return std::sqrt(0.5f);
        case MeshKind::Rock:
            return 0.5f;
    }
    return 1.0f;
}

}  // namespace engine
