#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace engine {

/// Vertex of a generated primitive: position in metres (unit-sized primitive), unit normal.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

/// Triangle list with counter-clockwise front faces pointing outwards.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

/// Builds the unit primitive of `kind` (sizes documented at MeshKind). Low-poly on purpose:
/// enough segments to read as round, few enough for software rendering.
MeshData generateMesh(MeshKind kind);

/// Radius of the sphere around the origin that contains the unit primitive, metres.
float meshBoundingRadius(MeshKind kind);

/// Rounding radius of a rounded box of this size (metres per axis): a quarter of its smallest
/// side, at most 15 cm. The mesh shader applies the same rule.
float roundingRadius(const glm::vec3& size);

/// Where a rounded box's vertex lands for a box of `size` metres centred on the origin, as the
/// mesh shader places it: in by the rounding radius, out along the vertex's normal.
glm::vec3 placeRoundedVertex(const MeshVertex& v, const glm::vec3& size);

}  // namespace engine
