/*
 * Turns a pair of GLSL sources into a linked program and owns the resulting GL name. Building
 * compiles each stage with the header for the current context in front, links them, and only then
 * replaces the program held so far. An id of 0 means no program, which is how moves and failed
 * first builds leave an object.
 */
#include "gl/GlProgram.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

GLuint compile(const char* name, GLenum stage, const char* source) {
    const std::string header = shaderHeader();
    // GL joins the two strings in order, which keeps #version first, where GLSL demands it.
    const char* parts[2] = {header.c_str(), source};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminating null and may be 0, so at least one byte is
        // kept and the log always prints as a string.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        std::fprintf(stderr, "render: %s %s shader does not compile:\n%s\n", name,
                     stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::string shaderHeader() {
    const bool es = !glIsDesktop();
    return std::string(es ? "#version 300 es\n" : "#version 330 core\n") +
           "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this check a self-move would delete the very program it is meant to keep.
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    // Skipped when the vertex stage failed, so only the first broken stage is reported.
    const GLuint fs = vs ? compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion: detached, the driver frees its
    // compiled form now instead of keeping it as long as the program.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        std::fprintf(stderr, "render: %s program does not link:\n%s\n", name, log);
        glDeleteProgram(program);
        return false;
    }
    // Reached only after a successful link, so a failed rebuild leaves the earlier program usable.
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace engine
