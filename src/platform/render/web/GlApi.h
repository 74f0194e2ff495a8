// The renderer's GL entry points in the browser: WebGL 2, which is OpenGL ES 3.0, bound by the
// compiler's own GL library; there is nothing to load.
#pragma once
#define GL_GLEXT_PROTOTYPES
#include <GLES3/gl3.h>
// After gl3.h, whose types it uses.
#include <GLES2/gl2ext.h>

// Browsers keep WebGL's timer queries off (they would time other pages' work): glHasExtension
// says so and no pass is timed; these names only have to exist for the code that would time them.
inline constexpr GLenum GL_TIME_ELAPSED = GL_TIME_ELAPSED_EXT;
inline void glGetQueryObjectui64v(GLuint id, GLenum name, GLuint64* value) {
    glGetQueryObjectui64vEXT(id, name, value);
}

namespace engine {

inline bool glIsDesktop() { return false; }
/// The context's version times ten.
inline int glVersion() { return 30; }
inline bool glHasExtension(const char*) { return false; }

}  // namespace engine
