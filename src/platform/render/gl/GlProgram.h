#pragma once

#include <string>

#include "GlApi.h"

namespace engine {

/// A linked GLSL program. Sources carry no #version line: the header for the current
/// context (desktop 3.3 core or ES 3.0) is put in front, so one source serves both.
/// Needs a current GL context for its whole life.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; on failure prints the driver's log under `name` and returns false.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource);
    GLuint id() const { return id_; }
    /// Uniform location, -1 when the driver optimised it away (setting -1 is a no-op).
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

/// "#version 300 es" on OpenGL ES contexts, "#version 330 core" otherwise, plus precisions.
std::string shaderHeader();

}  // namespace engine
