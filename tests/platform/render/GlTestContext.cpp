#include "GlTestContext.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

// Mesa keeps a few allocations for the life of the process and unloads its driver at exit,
// which leaves LeakSanitizer with anonymous frames. Pinning every loaded library (see
// pinLoadedLibraries) keeps their names, so these suppressions can match them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libEGL_mesa\nleak:libGLX_mesa\n"
           "leak:libglapi\nleak:libdrm\nleak:libEGL.so\nleak:libGLdispatch\n";
}

namespace engine::test {
namespace {

int pinOne(dl_phdr_info* info, std::size_t, void*) {
    if (info->dlpi_name && info->dlpi_name[0] != '\0') {
        // RTLD_NOLOAD only takes another reference; RTLD_NODELETE makes it stay at exit.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

void pinLoadedLibraries() { dl_iterate_phdr(pinOne, nullptr); }

}  // namespace

bool inCi() {
    const char* ci = std::getenv("CI");
    return ci && (std::strcmp(ci, "true") == 0 || std::strcmp(ci, "1") == 0);
}

std::unique_ptr<Window> openTestWindow(int width, int height, std::string& why) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WindowConfig config;
    config.title = "render test";
    config.width = width;
    config.height = height;
    config.hidden = true;
    config.vsync = false;
    config.msaaSamples = 0;  // exact pixel colours at edges
    auto window = Window::create(config, &why);
    if (window) pinLoadedLibraries();
    return window;
}

glm::ivec2 worldToPixel(const CameraView& camera, int width, int height, const glm::vec3& world) {
    const glm::mat4 projection = glm::perspective(
        glm::radians(camera.fovYDegrees), static_cast<float>(width) / static_cast<float>(height),
        camera.nearPlane, camera.farPlane);
    const glm::vec4 clip = projection * camera.view * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(width)),
            static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(height))};
}

glm::ivec3 rgbAt(const Image& image, int x, int y) {
    const std::uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2]};
}

float lumaAt(const Image& image, int x, int y) {
    const glm::ivec3 c = rgbAt(image, x, y);
    return 0.299f * static_cast<float>(c.r) + 0.587f * static_cast<float>(c.g) +
           0.114f * static_cast<float>(c.b);
}

}  // namespace engine::test
