#pragma once
#include "platform/render/RenderFrame.h"

namespace engine {

class World;
struct Display;

/// What the renderer draws for the scene as it stands: the main camera's view, the sky and
/// its lighting, every visible renderer's primitives, particles, 3D texts and the interface.
void buildRenderFrame(World& world, const Display& display, RenderFrame& frame);

}  // namespace engine
