// The renderer's GL entry points in the browser: WebGL 2, which is OpenGL ES 3.0, bound by the
// compiler's own GL library; there is nothing to load.
#pragma once
#include <GLES3/gl3.h>

namespace engine {

inline bool glIsDesktop() { return false; }
/// The context's version times ten.
inline int glVersion() { return 30; }

}  // namespace engine
