#pragma once

#include "platform/render/RenderFrame.h"

namespace engine::demo {

/// A stand-in for the game's scene: chairs stacked on a floating platform over calm water,
/// a particle trail, a world text and a portrait interface. `seconds` animates it;
/// `thumbnail` (may be kNoTexture) is shown in a share-panel card; `skyTint` is "_SkyTint".
RenderFrame buildDemoFrame(float seconds, int screenWidth, int screenHeight, TextureId thumbnail,
                           glm::vec4 skyTint = {0.5f, 0.5f, 0.5f, 1.0f});

}  // namespace engine::demo
