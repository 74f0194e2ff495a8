#pragma once

#include <glm/glm.hpp>

#include "GlApi.h"
#include "gl/GlProgram.h"
#include "gl/UiBatch.h"

namespace engine {

/// Draws UiBatch quads: the interface with a pixel matrix, world texts with the camera's.
/// Needs a current GL context for its whole life.
class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool init();
    /// Draws the batch with the current blend and depth state; returns draw calls made.
    int draw(const UiBatch& batch, const glm::mat4& matrix);

private:
    GlProgram program_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace engine
