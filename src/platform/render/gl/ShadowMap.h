#pragma once

#include "GlApi.h"

namespace engine {

/// The sun's depth texture and its framebuffer. Needs a current GL context for its life.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Allocates a size x size depth map (texels); false, with a message, if incomplete.
    bool init(int size);
    /// Binds the map as the draw target, clears it and sets up depth-only state.
    void begin();
    /// Restores the state begin() changed (the caller rebinds its own framebuffer).
    void end();
    GLuint texture() const { return texture_; }
    int size() const { return size_; }

private:
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    int size_ = 0;
};

}  // namespace engine
