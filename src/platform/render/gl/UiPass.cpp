/*
 * Copies a batch into one vertex buffer and draws its runs in order, so the number of runs is the
 * number of draw calls. init must succeed before draw, because it builds the program and records
 * the vertex layout in the vertex array that draw binds again.
 */
#include "gl/UiPass.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "gl/Shaders.h"

namespace engine {

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
}

bool UiPass::init() {
    if (!program_.build("interface", shaders::kUiVertex, shaders::kUiFragment)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(UiVertex);
    const struct {
        GLint size;
        std::size_t offset;
    } attributes[] = {{3, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)},
                      {4, offsetof(UiVertex, colour)},   {4, offsetof(UiVertex, shape)},
                      {4, offsetof(UiVertex, params)},   {4, offsetof(UiVertex, effectColour)}};
    // The index in the table is the attribute location, so its order must match the shader's
    // inputs. The pointer call captures the buffer bound at that moment, hence the bind above.
    for (GLuint a = 0; a < 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, attributes[a].size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(attributes[a].offset));
    }
    glBindVertexArray(0);
    return true;
}

int UiPass::draw(const UiBatch& batch, const glm::mat4& matrix) {
    if (batch.runs().empty()) return 0;
    glUseProgram(program_.id());
    glUniformMatrix4fv(program_.uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform1i(program_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Respecifying the whole store lets the driver supply fresh memory instead of waiting for
    // earlier draws that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(UiVertex)),
                 batch.vertices().data(), GL_STREAM_DRAW);
    int calls = 0;
    for (const UiRun& run : batch.runs()) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
