#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"
#include "platform/window/Window.h"

namespace engine::test {

/// Opens a hidden window with a real GL context on SDL's offscreen driver (EGL on Mesa
/// llvmpipe) unless SDL_VIDEODRIVER already names another (for example x11 under xvfb-run).
/// Returns null and sets `why` if no context can be made.
std::unique_ptr<Window> openTestWindow(int width, int height, std::string& why);

/// Whether the tests run in CI, where a missing GL context is a failure, not a skip.
bool inCi();

/// Pixel (x right, y down) where a world point lands, using the renderer's projection.
glm::ivec2 worldToPixel(const CameraView& camera, int width, int height, const glm::vec3& world);

/// The pixel's RGB as 0..255 integers.
glm::ivec3 rgbAt(const Image& image, int x, int y);

/// Rec. 601 luma of the pixel, 0..255.
float lumaAt(const Image& image, int x, int y);

}  // namespace engine::test

/// Opens the shared context or ends the test: FAIL in CI, skip elsewhere.
#define REQUIRE_GL_WINDOW(windowPtr)                                                       \
    do {                                                                                   \
        if (!(windowPtr)) {                                                                \
            if (::engine::test::inCi()) {                                                  \
                FAIL() << "no OpenGL 3.3 context could be created (SDL_VIDEODRIVER="       \
                       << (std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") \
                                                          : "unset")                       \
                       << "); install libgl1-mesa-dri or run under xvfb-run -a";           \
            }                                                                              \
            GTEST_SKIP() << "no OpenGL context available";                                 \
        }                                                                                  \
    } while (0)
