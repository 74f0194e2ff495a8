#include "app/window/SystemLeaks.h"

#include <dlfcn.h>
#include <link.h>

#include <cstddef>

// D-Bus (which SDL opens for screen savers and input methods) and Mesa keep allocations for the
// life of the process and are unloaded at exit; LeakSanitizer reports them. They are matched
// here by library name only, so a leak whose stack stays in our own code still fails a
// sanitizer run. The render tests carry the same GL list.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libEGL_mesa\nleak:libGLX_mesa\n"
           "leak:libglapi\nleak:libdrm\nleak:libEGL.so\nleak:libGLX.so\nleak:libGLdispatch\n"
           "leak:libGL.so\nleak:libX11.so\nleak:libxcb\n";
}

namespace tumbleseat {

namespace {
int pinOne(dl_phdr_info* info, std::size_t, void*) {
    if (info->dlpi_name && info->dlpi_name[0] != '\0') {
        // RTLD_NOLOAD only takes another reference; RTLD_NODELETE makes it stay at exit.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}
}  // namespace

void pinLoadedLibraries() { dl_iterate_phdr(pinOne, nullptr); }

}  // namespace tumbleseat
