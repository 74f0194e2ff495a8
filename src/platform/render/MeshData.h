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

}  // namespace engine
