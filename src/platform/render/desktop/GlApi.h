// The renderer's GL entry points on the desktop: libepoxy loads them from the driver, whichever
// of OpenGL and OpenGL ES the context is.
#pragma once
#include <epoxy/gl.h>

namespace engine {

inline bool glIsDesktop() { return epoxy_is_desktop_gl(); }
/// The context's version times ten (33 for 3.3).
inline int glVersion() { return epoxy_gl_version(); }
inline bool glHasExtension(const char* name) { return epoxy_has_gl_extension(name); }

}  // namespace engine
