#pragma once

#include <array>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "GlApi.h"
#include "gl/GlProgram.h"
#include "platform/render/RenderFrame.h"

namespace engine {

/// Lighting inputs of the lit mesh pass.
struct MeshLighting {
    glm::mat4 viewProj{1.0f};
    glm::mat4 lightViewProj{1.0f};
    glm::vec3 toLight{0, 1, 0};
    glm::vec3 lightColour{1.0f};  ///< colour times intensity
    glm::vec3 ambientSky{0.3f};
    glm::vec3 ambientGround{0.1f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 fogColour{1.0f};
    glm::vec2 fogRange{30.0f, 120.0f};
    glm::vec3 skyZenith{0.4f, 0.6f, 0.9f};  ///< what water and rims reflect
    glm::vec3 skyHorizon{0.8f, 0.9f, 0.95f};
    float time = 0.0f;  ///< seconds, for the waves
    /// Island footprints on the water, (centre x, centre z, half width, half depth): foam.
    std::vector<glm::vec4> foam;
    GLuint shadowMap = 0;         ///< depth texture with compare mode
    float shadowStrength = 0.0f;  ///< 0 when there is no shadow this frame
    float shadowTexel = 0.0f;     ///< 1 / map size
    float normalOffset = 0.0f;    ///< metres, about 1.5 shadow texels
};

/// The primitive meshes and their instances: one instanced draw per mesh kind and surface, for
/// the shadow map and for the lit scene. The surface is a per-draw uniform, so a software
/// rasteriser runs only that surface's shading. Needs a current GL context for its whole life.
class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    /// Most island footprints the water's foam follows.
    static constexpr int kMaxFoam = 8;

    /// Builds the meshes and programs; false (with a message) if a shader fails. With
    /// `surfaces` off every surface is shaded plain (the low quality setting).
    bool init(bool surfaces);
    /// Groups the frame's instances by kind, shadow casters first, and uploads them.
    void upload(const std::vector<MeshInstance>& instances);
    /// Number of instances that cast a shadow in the last upload.
    int casterCount() const;
    /// Whether the last upload's casters stand exactly as in the one before (same meshes,
    /// poses and order; colours aside): a shadow map drawn for those still holds.
    bool castersUnchanged() const { return castersUnchanged_; }
    /// Draws the casters into the bound depth target; returns the draw calls made.
    int drawDepth(const glm::mat4& lightViewProj);
    /// What a lit draw covers: the water goes after the rest, so that what stands in it hides
    /// its costly pixels from the rasteriser.
    enum class Layer : std::uint8_t { Solid, Water };
    /// Whether the last upload put anything in the layer.
    bool has(Layer layer) const;
    /// Draws the layer's instances lit and shadowed; returns the draw calls made.
    int drawLit(const MeshLighting& lighting, Layer layer);

private:
    struct Mesh {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    static constexpr int kSurfaceCount = 8;
    // Instances of one mesh kind and one surface, contiguous in the instance buffer.
    struct Batch {
        int first = 0;  // first instance in the instance buffer
        int count = 0;
        int casters = 0;  // the first `casters` of them cast shadows
    };
    struct InstanceData {
        float model[16];
        float normal[9];
        float colour[4];
        float style[3];  // reserved, rounded (0 or 1), reserved
    };
    void bindInstances(const Mesh& mesh, int first);
    static std::size_t programFor(int surface);
    void setLighting(const GlProgram& program, const MeshLighting& lighting);

    std::array<Mesh, kMeshKindCount> meshes_{};
    std::array<Batch, kMeshKindCount * kSurfaceCount> batches_{};
    GLuint instanceBuffer_ = 0;
    std::vector<InstanceData> staging_;
    // The casters' poses of the upload before, in buffer order, with their batch.
    std::vector<std::pair<std::size_t, InstanceData>> lastCasters_;
    std::vector<std::pair<std::size_t, InstanceData>> casters_;
    bool castersUnchanged_ = false;
    // Lit programs: the other surfaces, water, terrain (only the first with surfaces off).
    std::array<GlProgram, 3> lit_;
    GlProgram depth_;
    bool surfaces_ = true;
};

}  // namespace engine
