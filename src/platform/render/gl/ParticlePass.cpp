/*
 * Turns the frame's particles into one instanced draw of camera-facing quads. draw() relies on
 * init() having succeeded: it sorts indices by view depth, packs the particles in that order into
 * staging_, uploads them and draws. Both vectors are cleared rather than freed, so later frames
 * reuse their memory. Blend and depth state stay the caller's.
 */
#include "gl/ParticlePass.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "gl/Shaders.h"

namespace engine {

// OpenGL ignores the name 0, so this also holds when init() never ran or its shader failed.
ParticlePass::~ParticlePass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
}

bool ParticlePass::init() {
    if (!program_.build("particle", shaders::kParticleVertex, shaders::kParticleFragment)) {
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(InstanceData);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(InstanceData, positionSize)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(InstanceData, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(InstanceData, rotationShape)));
    // Each attribute steps once per quad; the shader derives the four corners from gl_VertexID, so
    // no corner buffer exists.
    for (GLuint a = 0; a < 3; ++a) glVertexAttribDivisor(a, 1);
    glBindVertexArray(0);
    return true;
}

int ParticlePass::draw(const std::vector<Particle>& particles, const glm::mat4& view,
                       const glm::mat4& projection) {
    if (particles.empty()) return 0;
    // Far ones first so alpha blending layers correctly.
    order_.clear();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        // View space looks down -z, so ascending z is far to near: -20 is drawn before -5.
        order_.emplace_back((view * glm::vec4(particles[i].position, 1.0f)).z, i);
    }
    // Stable, so particles at equal depth keep their input order and do not swap from frame to
    // frame.
    std::stable_sort(order_.begin(), order_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    staging_.clear();
    for (const auto& [depth, i] : order_) {
        const Particle& p = particles[i];
        staging_.push_back({{p.position.x, p.position.y, p.position.z, p.size},
                            {p.colour.r, p.colour.g, p.colour.b, p.colour.a},
                            {p.rotation, p.shape == ParticleShape::Square ? 1.0f : 0.0f}});
    }
    glUseProgram(program_.id());
    glUniformMatrix4fv(program_.uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(program_.uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Respecifying the whole store lets the driver hand out new memory instead of waiting for an
    // earlier draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(InstanceData)),
                 staging_.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(staging_.size()));
    glBindVertexArray(0);
    return 1;
}

}  // namespace engine
