#pragma once

#include <epoxy/gl.h>

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/GlProgram.h"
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
    GLuint shadowMap = 0;         ///< depth texture with compare mode
    float shadowStrength = 0.0f;  ///< 0 when there is no shadow this frame
    float shadowTexel = 0.0f;     ///< 1 / map size
    float normalOffset = 0.0f;    ///< metres, about 1.5 shadow texels
};

/// The primitive meshes and their instances: one instanced draw per mesh kind, for the
/// shadow map and for the lit scene. Needs a current GL context for its whole life.
class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    /// Builds the meshes and programs; false (with a message) if a shader fails.
    bool init();
    /// Groups the frame's instances by kind, shadow casters first, and uploads them.
    void upload(const std::vector<MeshInstance>& instances);
    /// Number of instances that cast a shadow in the last upload.
    int casterCount() const;
    /// Draws the casters into the bound depth target; returns the draw calls made.
    int drawDepth(const glm::mat4& lightViewProj);
    /// Draws every instance lit and shadowed; returns the draw calls made.
    int drawLit(const MeshLighting& lighting);

private:
    struct Mesh {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        int first = 0;    // first instance of this kind in the instance buffer
        int count = 0;    // instances of this kind
        int casters = 0;  // the first `casters` of them cast shadows
    };
    struct InstanceData {
        float model[16];
        float normal[9];
        float colour[4];
        float pad[3];
    };
    void bindInstances(const Mesh& mesh, int first);

    std::array<Mesh, kMeshKindCount> meshes_{};
    GLuint instanceBuffer_ = 0;
    std::vector<InstanceData> staging_;
    GlProgram lit_;
    GlProgram depth_;
};

}  // namespace engine
