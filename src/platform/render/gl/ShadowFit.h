#pragma once

#include <glm/glm.hpp>

#include "platform/render/RenderFrame.h"

namespace engine {

/// Where the sun's orthographic shadow camera looks this frame.
struct ShadowFit {
    bool valid = false;        ///< false: nothing casts, skip the shadow pass
    glm::mat4 viewProj{1.0f};  ///< world to the shadow map's clip space
    float texelWorld = 0.0f;   ///< metres covered by one shadow-map texel
};

/// Largest shadowed radius in metres when fitting automatically; beyond it the shadow
/// follows the camera so texels stay small.
inline constexpr float kMaxShadowRadius = 40.0f;

/// Fits the shadow camera around the frame's casters (or the light's explicit sphere) for a
/// square map of `mapSize` texels. The centre snaps to whole texels so shadows of still
/// objects do not shimmer while others move.
ShadowFit fitShadow(const RenderFrame& frame, int mapSize);

}  // namespace engine
