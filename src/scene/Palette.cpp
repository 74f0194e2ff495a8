#include "scene/Palette.h"

#include "platform/core/Random.h"

namespace tumbleseat {

const std::array<engine::Color, 40>& chairPalette() {
    // Hues walk the wheel by the golden angle so neighbours differ; value and saturation
    // alternate a little so two chairs of near hue still read apart on the stack.
    static const std::array<engine::Color, 40> palette = [] {
        std::array<engine::Color, 40> p{};
        float hue = 0.02f;
        for (int i = 0; i < 40; ++i) {
            const float sat = (i % 3 == 0) ? 0.78f : (i % 3 == 1) ? 0.66f : 0.86f;
            const float val = (i % 2 == 0) ? 0.95f : 0.82f;
            p[std::size_t(i)] = engine::hsvToRgb(hue, sat, val);
            hue += 0.381966f;
            if (hue >= 1.0f) hue -= 1.0f;
        }
        return p;
    }();
    return palette;
}

}  // namespace tumbleseat
