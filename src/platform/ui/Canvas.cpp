/*
 * Works out how a canvas's reference pixels map to the real display, from the two side ratios.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include <cmath>
#include <cstdio>

#include "platform/core/World.h"
#include "platform/graphics/Display.h"

namespace engine {

void Canvas::describe(Fields& f) { f.add("sortOrder", sortOrder); }

float Canvas::scaleFactor(const Display& display) const {
    // Written as !(x > 0) so that NaN is refused as well as zero and negatives.
    if (display.width <= 0 || display.height <= 0 || !(referenceResolution.x > 0) ||
        !(referenceResolution.y > 0)) {
        std::fprintf(stderr, "Canvas: empty display (%dx%d) or reference resolution (%gx%g)\n",
                     display.width, display.height, referenceResolution.x, referenceResolution.y);
        // A scale of 1 keeps the division in size valid.
        return 1.0f;
    }
    const float ratioW = float(display.width) / referenceResolution.x;
    const float ratioH = float(display.height) / referenceResolution.y;
    if (fitWithin) return std::min(ratioW, ratioH);
    // Blending logarithms weighs doubling and halving equally. A 2160 x 1920 display against 1080
    // x 1920 has ratios 2 and 1, so logs 1 and 0; t = 0.5 gives 2^0.5, about 1.41.
    const float logW = std::log2(float(display.width) / referenceResolution.x);
    const float logH = std::log2(float(display.height) / referenceResolution.y);
    const float t = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * t);
}

Vec2 Canvas::size(const Display& display) const {
    return Vec2(float(display.width), float(display.height)) / scaleFactor(display);
}

const Display& uiDisplay(const World& world) {
    static const Display kHeadless{};
    const Display* d = world.service<Display>();
    return d ? *d : kHeadless;
}

}  // namespace engine
