#pragma once
#include "platform/core/Math.h"

namespace engine {

/// The screen the game is shown on, in pixels. Headless runs keep the portrait default.
struct Display {
    int width = 540;
    int height = 960;
    float aspect() const { return height > 0 ? float(width) / float(height) : 1.0f; }
};

}  // namespace engine
