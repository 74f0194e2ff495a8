#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "GlApi.h"
#include "gl/GlProgram.h"
#include "platform/render/RenderFrame.h"

namespace engine {

/// Camera-facing particle quads in one instanced draw, blended back to front.
/// Needs a current GL context for its whole life.
class ParticlePass {
public:
    ParticlePass() = default;
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    bool init();
    /// Draws the particles with the current blend and depth state; returns draw calls made.
    int draw(const std::vector<Particle>& particles, const glm::mat4& view,
             const glm::mat4& projection);

private:
    struct InstanceData {
        float positionSize[4];
        float colour[4];
        float rotationShape[2];
    };
    GlProgram program_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    std::vector<InstanceData> staging_;
    std::vector<std::pair<float, std::size_t>> order_;
};

}  // namespace engine
